#pragma once
// Unordered collections of distinct objects (by isEqual:/hash); iteration follows insertion.

#include <unordered_map>
#include <vector>

#include "platform/runtime/dictionary.h"

namespace pf {

class Set final : public Object {
    PF_OBJECT(Set, Object)
public:
    Set() = default;
    static Ref<Set> make() { return pf::make<Set>(); }

    std::size_t count() const { return items_.size(); }
    bool containsObject(const Object* o) const { return o && index_.count(o) != 0; }
    Object* member(const Object* o) const;
    void addObject(Object* o);
    void removeObject(const Object* o);
    void removeAllObjects();
    Ref<Array> allObjects() const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override { return items_.size(); }
    bool supportsCoding() const override { return true; }

private:
    std::vector<Ref<Object>> items_;
    std::unordered_map<const Object*, std::size_t, ObjectHash, ObjectEqual> index_;
    static void describe(ClassBuilder<Set>& c);
};

}  // namespace pf
