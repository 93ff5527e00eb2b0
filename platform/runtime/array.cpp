/*
 * Implements immutable and growable lists over one vector of counted references, items_, which
 * MutableArray inherits and edits in place. Methods that take an object to store assert that it is
 * not null, and searching, comparing, hashing and printing rely on that when they dereference
 * elements unchecked. Copies duplicate the vector of references, so the elements themselves stay
 * shared between the lists.
 */
#include "platform/runtime/array.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/null.h"

namespace pf {

PF_DEFINE_CLASS(Array)
PF_DEFINE_CLASS(MutableArray)

void Array::describe(ClassBuilder<Array>& c) {
    // A negative index from a caller becomes a huge unsigned value in the cast, so the bounds
    // assertion in objectAtIndex rejects it: -1 turns into the largest std::size_t.
    c.fn("count", [](const Array& a) { return static_cast<int>(a.count()); })
        .fn("objectAtIndex:", [](const Array& a, int i) { return a.objectAtIndex(static_cast<std::size_t>(i)); })
        .fn("firstObject", [](const Array& a) { return a.firstObject(); })
        .fn("lastObject", [](const Array& a) { return a.lastObject(); })
        .fn("containsObject:", [](const Array& a, Object* o) { return a.containsObject(o); });
}

void MutableArray::describe(ClassBuilder<MutableArray>& c) {
    c.fn("addObject:", [](MutableArray& a, Object* o) { a.addObject(o); })
        .fn("removeObject:", [](MutableArray& a, Object* o) { a.removeObject(o); })
        .fn("removeAllObjects", [](MutableArray& a) { a.removeAllObjects(); })
        .fn("removeLastObject", [](MutableArray& a) { a.removeLastObject(); });
}

Ref<Array> Array::of(std::initializer_list<Ref<Object>> items) {
    return withVector(std::vector<Ref<Object>>(items));
}

Ref<Array> Array::withVector(std::vector<Ref<Object>> items) {
    // The check runs before the list exists, so later loops can call through each element without
    // testing it.
    for (const auto& o : items) ZU_ASSERT(o, "a list cannot hold no object");
    auto a = make<Array>();
    a->items_ = std::move(items);
    return a;
}

Object* Array::objectAtIndex(std::size_t i) const {
    // With three elements the valid indexes are 0 to 2. The size is made signed before subtracting
    // so that an empty list reports an upper bound of -1 instead of a wrapped unsigned number.
    ZU_ASSERT(i < items_.size(), "index %d beyond bounds [0 .. %d]", i, static_cast<long long>(items_.size()) - 1);
    return items_[i].get();
}

bool Array::containsObject(const Object* o) const { return indexOfObject(o) != npos; }

std::size_t Array::indexOfObject(const Object* o) const {
    // Null is answered here because it must not reach isEqual; no stored element could match it.
    if (!o) return npos;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == o || items_[i]->isEqual(o)) return i;
    return npos;
}

std::size_t Array::indexOfObjectIdenticalTo(const Object* o) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == o) return i;
    return npos;
}

Ref<MutableArray> Array::mutableCopy() const {
    auto m = MutableArray::make();
    // Copies the references, not the objects: adding to the copy leaves this list alone, but a
    // change inside an element shows through both.
    m->items_ = items_;
    return m;
}

std::string Array::description() const {
    std::string s = "(";
    for (std::size_t i = 0; i < items_.size(); ++i) {
        s += i ? ", " : "";
        s += items_[i]->description();
    }
    return s + ")";
}

// Order matters, and the sizes must agree before the loop because it indexes both vectors with the
// same i.
bool Array::isEqual(const Object* other) const {
    auto* a = as<Array>(other);
    if (!a || a->items_.size() != items_.size()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->isEqual(a->items_[i].get())) return false;
    return true;
}

std::size_t Array::hash() const {
    // Starting from the size and multiplying at each step makes order count. Element hashes 5 and
    // 7 give 2, then 2 * 31 + 5 = 67, then 67 * 31 + 7 = 2084. Overflow wraps harmlessly, and
    // equal lists agree as long as equal elements hash alike.
    std::size_t h = items_.size();
    for (const auto& o : items_) h = h * 31 + o->hash();
    return h;
}

Ref<Object> Array::copy() const {
    // A plain Array has no editing methods, so it can answer itself with one more reference. A
    // subclass that does not override copy gets a new plain Array.
    if (&objClass() == &Array::staticClass()) return Ref<Object>(const_cast<Array*>(this));
    return Array::withVector(items_);
}

Ref<Object> Array::valueForKey(const std::string& key) const {
    auto out = MutableArray::make();
    for (const auto& o : items_) {
        // v keeps a freshly made value alive until the list has taken its own reference. A missing
        // value is stored as the Null object, so results line up with the elements by index.
        Ref<Object> v = o->valueForKey(key);
        out->addObject(v ? v.get() : Null::null());
    }
    return out;
}

void MutableArray::addObject(Object* o) {
    ZU_ASSERT(o, "a list cannot hold no object");
    items_.emplace_back(o);
}

void MutableArray::insertObjectAtIndex(Object* o, std::size_t i) {
    ZU_ASSERT(o, "a list cannot hold no object");
    // An index equal to the size is allowed here and appends, unlike in the remove and replace
    // methods.
    ZU_ASSERT(i <= items_.size(), "index %d beyond bounds [0 .. %d]", i, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), Ref<Object>(o));
}

void MutableArray::removeObjectAtIndex(std::size_t i) {
    ZU_ASSERT(i < items_.size(), "index %d beyond bounds [0 .. %d]", i, static_cast<long long>(items_.size()) - 1);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

void MutableArray::removeObject(const Object* o) {
    if (!o) return;
    Ref<const Object> keep(o);  // o may be held only by this list
    // Erasing moves later elements over matched ones and may drop the list's reference to o while
    // later comparisons still read it.
    std::erase_if(items_, [&](const Ref<Object>& x) { return x.get() == o || x->isEqual(o); });
}

// Compares addresses without reading o, so no extra reference is needed, and null removes nothing.
void MutableArray::removeObjectIdenticalTo(const Object* o) {
    std::erase_if(items_, [&](const Ref<Object>& x) { return x.get() == o; });
}

// Does nothing on an empty list.
void MutableArray::removeLastObject() {
    if (!items_.empty()) items_.pop_back();
}

void MutableArray::replaceObjectAtIndex(std::size_t i, Object* o) {
    ZU_ASSERT(o, "a list cannot hold no object");
    ZU_ASSERT(i < items_.size(), "index %d beyond bounds [0 .. %d]", i, static_cast<long long>(items_.size()) - 1);
    items_[i] = Ref<Object>(o);
}

void MutableArray::addObjectsFromArray(const Array* other) {
    if (other) items_.insert(items_.end(), other->items().begin(), other->items().end());
}

void MutableArray::setArray(const Array* other) {
    // The copy is finished before items_ is replaced, so passing this same list keeps its
    // contents. Null empties the list.
    std::vector<Ref<Object>> copy = other ? other->items() : std::vector<Ref<Object>>{};
    items_ = std::move(copy);
}

// Takes a snapshot, since this list can still change after the copy is handed out.
Ref<Object> MutableArray::copy() const { return Array::withVector(items_); }

}  // namespace pf
