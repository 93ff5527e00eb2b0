/*
 * Makes changed copies of dictionaries and manages lists stored under keys. The copying functions
 * edit a mutable copy and leave their argument alone, while the list functions change the
 * dictionary they are given.
 */
#include "gellwin/dictionaries.h"

#include <string>

#include "platform/runtime/failure.h"

pf::MutableArray& GwMutableArrayForKey(pf::MutableDictionary& dictionary, pf::Object* key) {
    pf::Object* res = dictionary.objectForKey(key);
    if (!res) {
        auto list = pf::MutableArray::make();
        dictionary.setObjectForKey(list, key);
        return *list;  // the dictionary holds it
    }
    // Must come before the cast below, which doesn't check the type itself.
    ZU_ASSERT(pf::as<pf::MutableArray>(res), "[res isKindOfClass:[NSMutableArray class]]");
    return static_cast<pf::MutableArray&>(*res);
}

namespace gw {

pf::Ref<pf::MutableDictionary> dictionaryWithValueForKey(const pf::Dictionary& d, pf::Object* value, std::string_view key) {
    auto out = d.mutableCopy();
    out->setValueForKey(value, std::string(key));
    return out;
}

pf::Ref<pf::MutableDictionary> dictionaryWithoutKey(const pf::Dictionary& d, const pf::Object* key) {
    auto out = d.mutableCopy();
    out->removeObjectForKey(key);
    return out;
}

pf::Ref<pf::MutableDictionary> dictionaryWithKeyReplacingKey(const pf::Dictionary& d, pf::Object* newKey,
                                                             const pf::Object* oldKey) {
    auto out = d.mutableCopy();
    pf::Ref<pf::Object> value(d.objectForKey(oldKey));
    // Equal keys need no move, so the copy keeps its entry as it was.
    if (!value || (newKey && newKey->isEqual(oldKey))) return out;
    out->removeObjectForKey(oldKey);
    // A value already under the new key is replaced: renaming a to b in {a: 1, b: 2} leaves {b:
    // 1}.
    out->setObjectForKey(value, newKey);
    return out;
}

void addObjectToMutableArrayForKey(pf::MutableDictionary& d, pf::Object* object, pf::Object* key) {
    GwMutableArrayForKey(d, key).addObject(object);
}

}  // namespace gw
