/*
 * Wraps a std::string as a value object: the bytes are moved in at construction and only read
 * afterwards.
 */
#pragma once
// An immutable byte buffer.

#include <string>

#include "platform/runtime/object.h"

namespace pf {

class Data final : public Object {
    PF_OBJECT(Data, Object)
public:
    Data() = default;
    explicit Data(std::string bytes) : bytes_(std::move(bytes)) {}
    static Ref<Data> withBytes(std::string bytes) { return pf::make<Data>(std::move(bytes)); }
    // Refers into this object, so the reference is valid only while the object lives.
    const std::string& bytes() const { return bytes_; }
    std::size_t length() const { return bytes_.size(); }

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    bool supportsCoding() const override { return true; }

private:
    std::string bytes_;
};

}  // namespace pf
