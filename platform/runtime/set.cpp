/*
 * Keeps distinct objects in insertion order in a vector, with a hash index of their positions
 * beside it. Adding and looking up go through slotFor, while removing or trimming items rebuilds
 * the index with reindex. A refill starts with beginRefilling, after which addObject only advances
 * a counter as long as the same objects return in the same order; the first mismatch, a removal or
 * finishRefilling drops the rest.
 */
#include "platform/runtime/set.h"

#include <algorithm>

#include "platform/runtime/array.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(Set)

void Set::describe(ClassBuilder<Set>& c) {
    c.fn("count", [](const Set& s) { return static_cast<int>(s.count()); })
        .fn("containsObject:", [](const Set& s, Object* o) { return s.containsObject(o); })
        .fn("addObject:", [](Set& s, Object* o) { s.addObject(o); })
        .fn("removeObject:", [](Set& s, Object* o) { s.removeObject(o); })
        .fn("allObjects", [](const Set& s) { return s.allObjects(); });
}

std::size_t Set::slotFor(const Object* o, std::uint64_t spread) const {
    const std::size_t mask = index_.size() - 1;
    const std::uint32_t tag = hashTag(spread);
    std::size_t slot = static_cast<std::size_t>(spread >> 20) & mask;
    // Ends at an equal item or at the first free slot. The index must keep a free slot, or the
    // search for an absent object would never end, and a power-of-two size, or the mask would skip
    // slots.
    for (Slot s = index_[slot]; s.at; s = index_[slot]) {
        if (s.hashTag == tag && items_[s.at - 1]->isEqual(o)) break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

void Set::reindex(std::size_t slots) {
    index_.assign(slots, Slot{0, 0});
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::uint64_t spread = spreadHash(items_[i]);
        index_[slotFor(items_[i], spread)] = {static_cast<std::uint32_t>(i + 1), hashTag(spread)};
    }
}

Object* Set::member(const Object* o) const {
    if (!o || index_.empty()) return nullptr;
    std::uint32_t at = index_[slotFor(o, spreadHash(o))].at;
    // During a refill the index still lists the earlier members, whose positions lie past count()
    // until they return.
    return at && at <= count() ? items_[at - 1].get() : nullptr;
}

void Set::beginRefilling() {
    refilling_ = true;
    refilled_ = 0;
}

void Set::finishRefilling() {
    if (!refilling_) return;
    refilling_ = false;
    if (refilled_ == items_.size()) return;
    items_.resize(refilled_);
    reindex(index_.size());
}

void Set::addObject(Object* o) {
    ZU_ASSERT(o, "a set cannot hold no object");
    if (refilling_) {
        if (refilled_ < items_.size() && items_[refilled_].get() == o) {
            ++refilled_;
            return;
        }
        // With A, B, C before, adding A and then D keeps A, drops B and C here and appends D
        // below.
        finishRefilling();
    }
    // Grows before the slot reference is taken, since reindexing reassigns the slots: 16 slots
    // hold eight items, and the ninth makes them 32.
    if ((items_.size() + 1) * 2 > index_.size()) reindex(std::max<std::size_t>(16, index_.size() * 2));
    const std::uint64_t spread = spreadHash(o);
    Slot& slot = index_[slotFor(o, spread)];
    if (slot.at) return;
    items_.emplace_back(o);
    slot = {static_cast<std::uint32_t>(items_.size()), hashTag(spread)};
}

void Set::removeObject(const Object* o) {
    finishRefilling();
    if (!o || index_.empty()) return;
    std::uint32_t at = index_[slotFor(o, spreadHash(o))].at;
    if (!at) return;
    // Holds the object until the index is rebuilt, so that dropping its last reference cannot run
    // a destructor against a half-changed set.
    Ref<Object> removed = items_[at - 1];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at - 1));
    reindex(index_.size());
}

void Set::removeAllObjects() {
    refilling_ = false;
    std::fill(index_.begin(), index_.end(), Slot{0, 0});
    items_.clear();
}

Ref<Array> Set::allObjects() const { return Array::withVector(std::vector<Ref<Object>>(begin(), end())); }

std::string Set::description() const {
    std::string s = "{(";
    for (std::size_t i = 0; i < count(); ++i) s += (i ? ", " : "") + items_[i]->description();
    return s + ")}";
}

bool Set::isEqual(const Object* other) const {
    auto* s = as<Set>(other);
    if (!s || s->count() != count()) return false;
    for (const auto& o : *this)
        if (!s->containsObject(o.get())) return false;
    return true;
}

}  // namespace pf
