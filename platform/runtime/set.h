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

    std::size_t count() const { return refilling_ ? refilled_ : items_.size(); }
    bool containsObject(const Object* o) const { return member(o) != nullptr; }
    Object* member(const Object* o) const;
    void addObject(Object* o);
    void removeObject(const Object* o);
    void removeAllObjects();
    Ref<Array> allObjects() const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.begin() + static_cast<std::ptrdiff_t>(count()); }

    // Empties the set for filling again with much the same members: while the members come back in
    // the order they were added before, each is kept as it stands, without a lookup. The earlier
    // members that have not come back leave at the first other change or at finishRefilling.
    void beginRefilling();
    void finishRefilling();

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override { return count(); }
    bool supportsCoding() const override { return true; }

private:
    // The object's hash, spread over all bits: identity hashes are addresses, whose low bits are alike.
    static std::uint64_t spreadHash(const Object* o) { return o->hash() * 0x9E3779B97F4A7C15ULL; }
    static std::uint32_t hashTag(std::uint64_t spread) { return static_cast<std::uint32_t>(spread >> 32); }
    // The slot of the index where the object of that spread hash is or would go.
    std::size_t slotFor(const Object* o, std::uint64_t spread) const;
    void reindex(std::size_t slots);

    std::vector<Ref<Object>> items_;
    // Open addressing over the items, by hash: each slot holds an item's position plus one, or 0 when
    // free, and part of the item's spread hash, so that a probe asks only items of a like hash whether
    // they are equal. Kept at most half full; emptying keeps its size, so a set filled again allocates
    // nothing.
    struct Slot {
        std::uint32_t at;
        std::uint32_t hashTag;
    };
    std::vector<Slot> index_;
    // While refilling, the members are the first `refilled_` items; the rest are earlier members that
    // may still come back, in their earlier order.
    bool refilling_ = false;
    std::size_t refilled_ = 0;
    static void describe(ClassBuilder<Set>& c);
};

}  // namespace pf
