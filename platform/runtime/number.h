#pragma once
// Boxed numbers. A number keeps its kind; numbers of any kinds are equal when their values are.

#include "platform/runtime/object.h"

namespace pf {

class Number final : public Object {
    PF_OBJECT(Number, Object)
public:
    enum class Kind { Bool, Int, Float, Double };

    Number() = default;
    static Ref<Number> withBool(bool b);
    static Ref<Number> withInt(long long i);
    static Ref<Number> withFloat(float f);
    static Ref<Number> withDouble(double d);

    Kind kind() const { return kind_; }
    const char* typeCode() const;  // "c", "i", "f" or "d"
    bool boolValue() const;
    int intValue() const;
    long long longValue() const;
    float floatValue() const;
    double doubleValue() const;

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    Ref<Object> copy() const override;
    int compare(const Object* other) const override;
    bool supportsCoding() const override { return true; }

private:
    bool isIntegral() const { return kind_ == Kind::Bool || kind_ == Kind::Int; }
    static Ref<Number> makeBool(bool b);
    static Ref<Number> makeInt(long long i);
    Kind kind_ = Kind::Int;
    long long i_ = 0;
    double d_ = 0;
    static void describe(ClassBuilder<Number>& c);
};

}  // namespace pf
