#pragma once
// The one object that stands for "no object" inside collections and archives.

#include "platform/runtime/object.h"

namespace pf {

class Null final : public Object {
    PF_OBJECT(Null, Object)
public:
    Null() = default;
    static Null* null();
    std::string description() const override { return "<null>"; }
    bool supportsCoding() const override { return true; }
};

inline bool isNull(const Object* o) { return o == nullptr || o == Null::null(); }

}  // namespace pf
