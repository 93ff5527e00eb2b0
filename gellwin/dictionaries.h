#pragma once
// Operations of the library on dictionaries, and the per-key lists.

#include <string_view>

#include "platform/runtime/array.h"
#include "platform/runtime/dictionary.h"

// The list stored under the key; when the key is absent a new empty list is stored and answered.
// A stored value that is not a mutable list is a failure.
pf::MutableArray& GwMutableArrayForKey(pf::MutableDictionary& dictionary, pf::Object* key);

namespace gw {

// A copy with the key set by key-value coding: a value of none removes it.
pf::Ref<pf::MutableDictionary> dictionaryWithValueForKey(const pf::Dictionary& d, pf::Object* value, std::string_view key);
pf::Ref<pf::MutableDictionary> dictionaryWithoutKey(const pf::Dictionary& d, const pf::Object* key);
// A copy in which the old key's value is stored under the new key instead; unchanged without the old key.
pf::Ref<pf::MutableDictionary> dictionaryWithKeyReplacingKey(const pf::Dictionary& d, pf::Object* newKey,
                                                             const pf::Object* oldKey);

// Appends the object to the list under the key, creating the list on first use.
void addObjectToMutableArrayForKey(pf::MutableDictionary& d, pf::Object* object, pf::Object* key);

}  // namespace gw
