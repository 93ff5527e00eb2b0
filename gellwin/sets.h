#pragma once
// Operations of the library on sets.

#include <string>

#include "platform/runtime/array.h"
#include "platform/runtime/class.h"
#include "platform/runtime/set.h"

namespace gw {

// One set of the elements of the given lists (sets), up to the first none.
pf::Ref<pf::Set> setWithUnionOfArrays(pf::Args arrays);
pf::Ref<pf::Set> setWithUnionOfSets(pf::Args sets);

// "{ a b }" of the elements' short descriptions; "{ }" when empty.
std::string shortDescription(const pf::Set& s);
bool isEmpty(const pf::Set& s);
// The elements in enumeration order.
pf::Ref<pf::MutableArray> toArray(const pf::Set& s);

}  // namespace gw
