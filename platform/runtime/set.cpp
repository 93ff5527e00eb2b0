#include "platform/runtime/set.h"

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

Object* Set::member(const Object* o) const {
    if (!o) return nullptr;
    auto it = index_.find(o);
    return it == index_.end() ? nullptr : items_[it->second].get();
}

void Set::addObject(Object* o) {
    ZU_ASSERT(o, "a set cannot hold no object");
    if (index_.try_emplace(o, items_.size()).second) items_.emplace_back(o);
}

void Set::removeObject(const Object* o) {
    if (!o) return;
    auto it = index_.find(o);
    if (it == index_.end()) return;
    std::size_t at = it->second;
    index_.erase(it);
    Ref<Object> removed = items_[at];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < items_.size(); ++i) index_[items_[i].get()] = i;
}

void Set::removeAllObjects() {
    index_.clear();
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
