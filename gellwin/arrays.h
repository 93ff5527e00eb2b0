#pragma once
// Operations of the library on lists. Every result is a new list; only the "in place" operations
// change their receiver.

#include <initializer_list>
#include <string>
#include <string_view>

#include "gellwin/predicate.h"
#include "platform/runtime/array.h"
#include "platform/runtime/set.h"

namespace gw {

// Ascending or descending by the values at the key path, compared with compare: (or with the
// operation `compareSelector`, which answers a number below, at or above 0). Elements whose value is
// none come first in ascending order. Equal elements keep their order.
pf::Ref<pf::Array> sortedArrayUsingKey(const pf::Array& a, std::string_view key);
pf::Ref<pf::Array> sortedArrayUsingKeyAscending(const pf::Array& a, std::string_view key, bool ascending);
pf::Ref<pf::Array> sortedArrayUsingKeyAscendingCompareSelector(const pf::Array& a, std::string_view key,
                                                               bool ascending, pf::Sel compareSelector);

// The elements from `from` up to but excluding `to`, with the index rule of gellwin/slice.h.
pf::Ref<pf::Array> sliceFrom(const pf::Array& a, long from);
pf::Ref<pf::Array> sliceTo(const pf::Array& a, long to);
pf::Ref<pf::Array> sliceFromTo(const pf::Array& a, long from, long to);

pf::Ref<pf::MutableArray> reversedArray(const pf::Array& a);
bool isEmpty(const pf::Array& a);
pf::Object* anyObject(const pf::Array& a);
// The element at gwRandom() modulo the count; none when empty.
pf::Object* randomObject(const pf::Array& a);
// The runtime has no index set: the numbers 0 … count − 1 in a list stand for it.
pf::Ref<pf::Array> indexSetWithAllIndices(const pf::Array& a);

pf::Ref<pf::Array> filteredArrayUsingPredicate(const pf::Array& a, const GwPredicate& predicate);
pf::Object* objectMatchingPredicate(const pf::Array& a, const GwPredicate& predicate);
// The same, parsing the format (see gellwin/predicate.h) with the given arguments.
bool containsObjectMatchingPredicateFormat(const pf::Array& a, std::string_view format,
                                           std::initializer_list<pf::Object*> args = {});
pf::Ref<pf::Array> filteredArrayUsingPredicateFormat(const pf::Array& a, std::string_view format,
                                                     std::initializer_list<pf::Object*> args = {});
pf::Object* objectMatchingPredicateFormat(const pf::Array& a, std::string_view format,
                                          std::initializer_list<pf::Object*> args = {});

pf::Ref<pf::MutableArray> arrayByInsertingObjectAtIndex(const pf::Array& a, pf::Object* object, long index);
pf::Ref<pf::MutableArray> arrayByReplacingObjectAtIndexWithObject(const pf::Array& a, long index, pf::Object* object);
// The elements that the collection (list, set or dictionary's keys) contains, in the list's order.
pf::Ref<pf::MutableArray> arrayByIntersectingWithContainer(const pf::Array& a, const pf::Object& collection);
pf::Ref<pf::MutableArray> arrayByRemovingObjectsFromArray(const pf::Array& a, const pf::Array& other);
// Pairs [a[i], other[i]] for i below the smaller count.
pf::Ref<pf::Array> zippedArrayWith(const pf::Array& a, const pf::Array& other);
// Each element's answer to the operation; an element that answers no object is a failure.
pf::Ref<pf::MutableArray> mappedArrayUsingSelector(const pf::Array& a, pf::Sel selector);
// "" when empty, else "[ a, b ]" of the elements' short descriptions.
std::string shortDescription(const pf::Array& a);

// The elements of a pair or small tuple.
pf::Object* _0(const pf::Array& a);
pf::Object* _1(const pf::Array& a);
pf::Object* _2(const pf::Array& a);
pf::Object* _3(const pf::Array& a);

// In place.
void reverseArrayInPlace(pf::MutableArray& a);
// Both indices must lie in 0 … count − 1; the elements between shift by one.
void moveObjectAtIndexToIndex(pf::MutableArray& a, long atIndex, long toIndex);
void addObjectsFromSet(pf::MutableArray& a, const pf::Set& set);

}  // namespace gw
