/*
 * Keeps key and value pairs in a vector in insertion order, with a hash index from key to vector
 * position beside it. Lookups go through the index and then into the vector. The vector owns the
 * keys, while the index only borrows pointers to them, so put, erase and clear must change both
 * together. The mutable class adds no storage and routes its writes through those three.
 */
#include "platform/runtime/dictionary.h"

#include "platform/runtime/array.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/string.h"

namespace pf {

PF_DEFINE_CLASS(Dictionary)
PF_DEFINE_CLASS(MutableDictionary)

void Dictionary::describe(ClassBuilder<Dictionary>& c) {
    c.fn("count", [](const Dictionary& d) { return static_cast<int>(d.count()); })
        .fn("objectForKey:", [](const Dictionary& d, Object* k) { return k ? d.objectForKey(k) : nullptr; })
        .fn("allKeys", [](const Dictionary& d) { return d.allKeys(); })
        .fn("allValues", [](const Dictionary& d) { return d.allValues(); });
}

void MutableDictionary::describe(ClassBuilder<MutableDictionary>& c) {
    c.fn("setObject:forKey:", [](MutableDictionary& d, Object* v, Object* k) { d.setObjectForKey(v, k); })
        .fn("removeObjectForKey:", [](MutableDictionary& d, Object* k) { d.removeObjectForKey(k); })
        .fn("removeAllObjects", [](MutableDictionary& d) { d.removeAllObjects(); });
}

// Drops the borrowed key pointers while entries_ still owns the keys.
Dictionary::~Dictionary() { index_.clear(); }

Object* Dictionary::objectForKey(const Object* key) const {
    if (!key) return nullptr;
    auto it = index_.find(key);
    // The pointer is borrowed: it stays good only as long as something, such as this entry, holds
    // the value.
    return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

Object* Dictionary::objectForKey(const std::string& key) const {
    String k(key);
    k.retain();  // a stack key never reaches zero
    return objectForKey(&k);
}

Ref<Array> Dictionary::allKeys() const {
    std::vector<Ref<Object>> keys;
    for (const auto& e : entries_) keys.push_back(e.first);
    return Array::withVector(std::move(keys));
}

Ref<Array> Dictionary::allValues() const {
    std::vector<Ref<Object>> values;
    for (const auto& e : entries_) values.push_back(e.second);
    return Array::withVector(std::move(values));
}

// The copy is shallow: values are shared with the source, and put takes its own copy of each key.
Ref<MutableDictionary> Dictionary::mutableCopy() const {
    auto m = MutableDictionary::make();
    for (const auto& e : entries_) m->put(e.first.get(), e.second.get());
    return m;
}

std::string Dictionary::description() const {
    std::string s = "{";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        s += i ? "; " : "";
        s += entries_[i].first->description() + " = " + entries_[i].second->description();
    }
    return s + "}";
}

// Order does not count: {a = 1; b = 2} equals {b = 2; a = 1}. With equal counts, finding each key
// here in the other one is enough. The hash is the count, so equal dictionaries also hash alike.
bool Dictionary::isEqual(const Object* other) const {
    auto* d = as<Dictionary>(other);
    if (!d || d->count() != count()) return false;
    for (const auto& e : entries_) {
        Object* v = d->objectForKey(e.first.get());
        if (!v || !e.second->isEqual(v)) return false;
    }
    return true;
}

Ref<Object> Dictionary::copy() const {
    // Only an exact Dictionary may hand out itself, since it cannot change. A mutable one falls
    // through and yields an immutable snapshot.
    if (&objClass() == &Dictionary::staticClass()) return Ref<Object>(const_cast<Dictionary*>(this));
    auto d = pf::make<Dictionary>();
    for (const auto& e : entries_) d->put(e.first.get(), e.second.get());
    return d;
}

Ref<Object> Dictionary::valueForKey(const std::string& key) const { return Ref<Object>(objectForKey(key)); }

void Dictionary::put(Object* key, Object* value) {
    ZU_ASSERT(key, "a dictionary key cannot be no object");
    ZU_ASSERT(value, "a dictionary cannot hold no object (key %@)", key);
    auto it = index_.find(key);
    if (it != index_.end()) {
        // A key already present keeps its place and its first key object; only the value changes.
        entries_[it->second].second = Ref<Object>(value);
        return;
    }
    // The key is copied so that a caller changing its own object later cannot alter the hash under
    // which the entry is filed.
    Ref<Object> k = key->copy();
    entries_.emplace_back(k, Ref<Object>(value));
    // Indexes the stored copy, not the caller's key. Growth of the vector moves the references but
    // not the key objects, so these pointers stay valid.
    index_.emplace(k.get(), entries_.size() - 1);
}

void Dictionary::erase(const Object* key) {
    if (!key) return;
    auto it = index_.find(key);
    if (it == index_.end()) return;
    std::size_t at = it->second;
    index_.erase(it);
    Entry removed = std::move(entries_[at]);  // keeps the key alive until the index is consistent
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down by one. Removing position 1 of 4 puts the old 2 and 3 at 1
    // and 2, and their index values are rewritten to match, so removal costs time in proportion to
    // what follows.
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first.get()] = i;
}

void Dictionary::clear() {
    index_.clear();
    entries_.clear();
}

void MutableDictionary::setObjectForKey(Object* value, Object* key) { put(key, value); }
// The temporary string lives until the full expression ends, which covers the call to put.
void MutableDictionary::setObjectForKey(Object* value, const std::string& key) { put(str(key).get(), value); }
void MutableDictionary::removeObjectForKey(const Object* key) { erase(key); }
void MutableDictionary::removeObjectForKey(const std::string& key) {
    String k(key);
    k.retain();
    erase(&k);
}

void MutableDictionary::addEntriesFromDictionary(const Dictionary* other) {
    if (!other) return;
    for (const auto& e : other->entries()) put(e.first.get(), e.second.get());
}

Ref<Object> MutableDictionary::copy() const { return Dictionary::copy(); }

void MutableDictionary::setValueForKey(Object* value, const std::string& key) {
    if (value) setObjectForKey(value, key);
    else removeObjectForKey(key);
}

}  // namespace pf
