#pragma once
// Ordered lists of objects. A list never holds none: adding none is a failure.

#include <initializer_list>
#include <vector>

#include "platform/runtime/object.h"

namespace pf {

class Array : public Object {
    PF_OBJECT(Array, Object)
public:
    Array() = default;
    static Ref<Array> of(std::initializer_list<Ref<Object>> items);
    static Ref<Array> withVector(std::vector<Ref<Object>> items);

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Fails on an index out of range.
    Object* objectAtIndex(std::size_t i) const;
    Object* operator[](std::size_t i) const { return objectAtIndex(i); }
    Object* firstObject() const { return items_.empty() ? nullptr : items_.front().get(); }
    Object* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    bool containsObject(const Object* o) const;
    // Index of the first equal element, or npos.
    std::size_t indexOfObject(const Object* o) const;
    std::size_t indexOfObjectIdenticalTo(const Object* o) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    const std::vector<Ref<Object>>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    Ref<class MutableArray> mutableCopy() const;

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    Ref<Object> copy() const override;
    bool supportsCoding() const override { return true; }
    // Key-value coding on a list answers the list of its elements' values.
    Ref<Object> valueForKey(const std::string& key) const override;

protected:
    std::vector<Ref<Object>> items_;

private:
    static void describe(ClassBuilder<Array>& c);
};

class MutableArray final : public Array {
    PF_OBJECT(MutableArray, Array)
public:
    MutableArray() = default;
    static Ref<MutableArray> make() { return pf::make<MutableArray>(); }

    void addObject(Object* o);
    void insertObjectAtIndex(Object* o, std::size_t i);
    void removeObjectAtIndex(std::size_t i);
    // Removes every element equal to o.
    void removeObject(const Object* o);
    void removeObjectIdenticalTo(const Object* o);
    void removeLastObject();
    void removeAllObjects() { items_.clear(); }
    void replaceObjectAtIndex(std::size_t i, Object* o);
    void addObjectsFromArray(const Array* other);
    void setArray(const Array* other);
    std::vector<Ref<Object>>& mutableItems() { return items_; }

    Ref<Object> copy() const override;

private:
    static void describe(ClassBuilder<MutableArray>& c);
};

}  // namespace pf
