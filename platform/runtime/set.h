#pragma once
// Unordered collections of distinct objects (by isEqual:/hash); iteration follows insertion.

#include <cstdint>
#include <vector>

#include "platform/runtime/dictionary.h"

namespace pf {

class Set final : public Object {
    PF_OBJECT(Set, Object)
public:
    Set() = default;
    static Ref<Set> make() { return pf::make<Set>(); }

    std::size_t count() const { return items_.size(); }
    bool containsObject(const Object* o) const { return member(o) != nullptr; }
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
    // The slot of the index where the object is or would go.
    std::size_t slotFor(const Object* o) const;
    void reindex(std::size_t slots);

    std::vector<Ref<Object>> items_;
    // Open addressing over the items, by hash: each slot holds an item's position plus one, or 0 when
    // free. Kept at most half full; emptying keeps its size, so a set filled again allocates nothing.
    std::vector<std::uint32_t> index_;
    static void describe(ClassBuilder<Set>& c);
};

}  // namespace pf
