/*
 * Holds one double and presents it as an object that can be compared, hashed, ordered and encoded.
 */
#pragma once
// A moment as seconds since 1970. Archives keep it exactly.

#include "platform/runtime/object.h"

namespace pf {

class Date final : public Object {
    PF_OBJECT(Date, Object)
public:
    Date() = default;
    static Ref<Date> now();
    static Ref<Date> withTimeIntervalSince1970(double seconds);
    double timeIntervalSince1970() const { return seconds_; }

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    int compare(const Object* other) const override;
    bool supportsCoding() const override { return true; }

private:
    // Fractions of a second are kept; a default-made date is the start of 1970 itself.
    double seconds_ = 0;
    static void describe(ClassBuilder<Date>& c);
};

}  // namespace pf
