#pragma once
// Operations of the library on any object and on numbers, and the pairs and small tuples: plain
// lists of two or three elements.

#include <string>

#include "platform/runtime/array.h"
#include "platform/runtime/class.h"
#include "platform/runtime/number.h"

namespace gw {

// Lists and sets give their compact forms; an object whose class has its own "shortDescription"
// operation answers that; any other object its description.
std::string shortDescription(const pf::Object& o);

// Whether the collection holds the object: a list or set by isEqual:, a dictionary among its keys,
// any other object through its "containsObject:" operation.
bool collectionContains(const pf::Object& collection, const pf::Object* o);
bool containedIn(const pf::Object& o, const pf::Object& collection);
bool notContainedIn(const pf::Object& o, const pf::Object& collection);

// Sends the receiver the one-argument operation once for each element of the list or set (each key
// of a dictionary), with the element as argument.
void performSelectorForEachObjectIn(pf::Object& receiver, pf::Sel selector, const pf::Object& collection);

// The receiver's values for the keys, in order; each key must give an object.
pf::Ref<pf::MutableArray> arrayWithValuesForKeys(const pf::Object& o, const pf::Array& keys);
// The same for keys given one by one, up to the first none.
pf::Ref<pf::MutableArray> arrayWithValuesForKeys2(const pf::Object& o, pf::Args keys);

pf::Ref<pf::Array> pairedWith(pf::Object* first, pf::Object* second);
pf::Ref<pf::Array> tupleWith(pf::Object* first, pf::Object* a);
pf::Ref<pf::Array> tupleWithWith(pf::Object* first, pf::Object* a, pf::Object* b);

pf::Ref<pf::Number> numberByAddingDouble(const pf::Number& n, double d);

}  // namespace gw
