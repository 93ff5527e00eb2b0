/*
 * Wraps an object so that dictionaries tell keys apart by address instead of by the object's own
 * isEqual: and hash. The pointer helpers make a new wrapper for each store and lookup; since two
 * wrappers of one object are equal, a lookup finds an entry stored through another wrapper.
 */
#include "gellwin/reference.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(GwReference)

void GwReference::describe(pf::ClassBuilder<GwReference>& c) {
    c.field("referencedObject", &GwReference::referencedObject_)
        .op("initWithObject:", &GwReference::initWithObject)
        .op("referencedObject", &GwReference::referencedObject)
        .classOp("referenceWithObject:", [](const pf::Class&, pf::Object* o) { return referenceWithObject(o); });
}

pf::Ref<GwReference> GwReference::referenceWithObject(pf::Object* object) {
    auto r = pf::make<GwReference>();
    r->initWithObject(object);
    return r;
}

GwReference* GwReference::initWithObject(pf::Object* object) {
    referencedObject_ = object;
    return this;
}

// Two references that hold no object are equal too, as both pointers are null.
bool GwReference::isEqual(const pf::Object* other) const {
    auto* r = pf::as<GwReference>(other);
    return r && r->referencedObject_.get() == referencedObject_.get();
}

// Must agree with isEqual: equal references hold the same address and so hash alike. The shift
// drops the two lowest bits, which are zero for objects aligned to four bytes.
std::size_t GwReference::hash() const { return reinterpret_cast<std::uintptr_t>(referencedObject_.get()) >> 2; }

namespace gw {

pf::Ref<GwReference> reference(pf::Object& o) { return GwReference::referenceWithObject(&o); }

pf::Ref<pf::MutableDictionary> dictionaryWithValuesPointerKeys(const pf::Array& values, const pf::Array& keys) {
    auto out = pf::MutableDictionary::make();
    for (std::size_t i = 0; i < std::min(values.count(), keys.count()); ++i) setObjectForPointer(*out, values[i], keys[i]);
    return out;
}

pf::Object* objectForPointer(const pf::Dictionary& d, pf::Object* key) {
    return d.objectForKey(GwReference::referenceWithObject(key).get());
}

void setObjectForPointer(pf::MutableDictionary& d, pf::Object* value, pf::Object* key) {
    d.setObjectForKey(value, GwReference::referenceWithObject(key).get());
}

}  // namespace gw
