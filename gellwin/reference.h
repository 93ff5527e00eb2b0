#pragma once
// A reference lets any object serve as a dictionary key by identity.

#include "platform/runtime/array.h"
#include "platform/runtime/class.h"
#include "platform/runtime/dictionary.h"

class GwReference final : public pf::Object {
    PF_OBJECT(GwReference, pf::Object)
public:
    GwReference() = default;
    static pf::Ref<GwReference> referenceWithObject(pf::Object* object);
    GwReference* initWithObject(pf::Object* object);
    pf::Object* referencedObject() const { return referencedObject_.get(); }

    // Equal to another reference to the very same object; hashed by that object's address.
    bool isEqual(const pf::Object* other) const override;
    std::size_t hash() const override;
    // A reference is its own copy, so a dictionary keeps it as the key.
    pf::Ref<pf::Object> copy() const override { return pf::Ref<pf::Object>(const_cast<GwReference*>(this)); }

private:
    pf::Ref<pf::Object> referencedObject_;
    static void describe(pf::ClassBuilder<GwReference>& c);
};

namespace gw {

pf::Ref<GwReference> reference(pf::Object& o);
// Maps a reference to each key to the value at the same index, for the smaller count.
pf::Ref<pf::MutableDictionary> dictionaryWithValuesPointerKeys(const pf::Array& values, const pf::Array& keys);
pf::Object* objectForPointer(const pf::Dictionary& d, pf::Object* key);
void setObjectForPointer(pf::MutableDictionary& d, pf::Object* value, pf::Object* key);

}  // namespace gw
