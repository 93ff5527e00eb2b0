#pragma once
// Maps from keys to objects, in insertion order. Keys are copied on insertion and compared by
// isEqual:/hash, so numbers, strings and small lists serve as keys.

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"

namespace pf {

class Array;

struct ObjectHash {
    std::size_t operator()(const Object* o) const { return o->hash(); }
};
struct ObjectEqual {
    bool operator()(const Object* a, const Object* b) const { return a->isEqual(b); }
};

class Dictionary : public Object {
    PF_OBJECT(Dictionary, Object)
public:
    Dictionary() = default;
    ~Dictionary() override;
    using Entry = std::pair<Ref<Object>, Ref<Object>>;

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Object* objectForKey(const Object* key) const;
    Object* objectForKey(const std::string& key) const;
    Ref<Array> allKeys() const;
    Ref<Array> allValues() const;
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    Ref<class MutableDictionary> mutableCopy() const;

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override { return entries_.size(); }
    Ref<Object> copy() const override;
    bool supportsCoding() const override { return true; }
    // A dictionary answers key-value coding with its entries.
    Ref<Object> valueForKey(const std::string& key) const override;

protected:
    void put(Object* key, Object* value);
    void erase(const Object* key);
    void clear();
    std::vector<Entry> entries_;
    std::unordered_map<const Object*, std::size_t, ObjectHash, ObjectEqual> index_;

private:
    static void describe(ClassBuilder<Dictionary>& c);
};

class MutableDictionary final : public Dictionary {
    PF_OBJECT(MutableDictionary, Dictionary)
public:
    MutableDictionary() = default;
    static Ref<MutableDictionary> make() { return pf::make<MutableDictionary>(); }

    // Fails for a none key or value.
    void setObjectForKey(Object* value, Object* key);
    void setObjectForKey(Object* value, const std::string& key);
    void removeObjectForKey(const Object* key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects() { clear(); }
    void addEntriesFromDictionary(const Dictionary* other);

    Ref<Object> copy() const override;
    // Writing a key stores the value under it; writing none removes it.
    void setValueForKey(Object* value, const std::string& key) override;

private:
    static void describe(ClassBuilder<MutableDictionary>& c);
};

}  // namespace pf
