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

std::size_t Set::slotFor(const Object* o) const {
    const std::size_t mask = index_.size() - 1;
    // Identity hashes are addresses, whose low bits are all alike: the multiply spreads them.
    std::size_t slot = static_cast<std::size_t>((o->hash() * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
    while (std::uint32_t at = index_[slot]) {
        if (items_[at - 1]->isEqual(o)) break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

void Set::reindex(std::size_t slots) {
    index_.assign(slots, 0);
    for (std::size_t i = 0; i < items_.size(); ++i) index_[slotFor(items_[i])] = static_cast<std::uint32_t>(i + 1);
}

Object* Set::member(const Object* o) const {
    if (!o || index_.empty()) return nullptr;
    std::uint32_t at = index_[slotFor(o)];
    return at ? items_[at - 1].get() : nullptr;
}

void Set::addObject(Object* o) {
    ZU_ASSERT(o, "a set cannot hold no object");
    if ((items_.size() + 1) * 2 > index_.size()) reindex(std::max<std::size_t>(16, index_.size() * 2));
    std::size_t slot = slotFor(o);
    if (index_[slot]) return;
    items_.emplace_back(o);
    index_[slot] = static_cast<std::uint32_t>(items_.size());
}

void Set::removeObject(const Object* o) {
    if (!o || index_.empty()) return;
    std::uint32_t at = index_[slotFor(o)];
    if (!at) return;
    Ref<Object> removed = items_[at - 1];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at - 1));
    reindex(index_.size());
}

void Set::removeAllObjects() {
    std::fill(index_.begin(), index_.end(), 0);
    items_.clear();
}

Ref<Array> Set::allObjects() const { return Array::withVector(items_); }

std::string Set::description() const {
    std::string s = "{(";
    for (std::size_t i = 0; i < items_.size(); ++i) s += (i ? ", " : "") + items_[i]->description();
    return s + ")}";
}

bool Set::isEqual(const Object* other) const {
    auto* s = as<Set>(other);
    if (!s || s->count() != count()) return false;
    for (const auto& o : items_)
        if (!s->containsObject(o.get())) return false;
    return true;
}

}  // namespace pf
