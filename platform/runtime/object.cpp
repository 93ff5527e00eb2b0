/*
 * Gives the root class its default behaviour: weak reference bookkeeping, class tests and
 * key-value access. Reads and writes by key ask the class for a KeyAccess and try the accessor
 * method first, then the field, then an overridable hook for undefined keys. The default hooks,
 * compare and the encoding and decoding methods fail until a subclass overrides them, while copy
 * and awakeAfterUsingCoder answer the object itself.
 */
#include "platform/runtime/object.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/string.h"

namespace pf {

Class& Object::staticClass() {
    static Class& cls = Class::describeType<Object>("Object");
    return cls;
}

Object::~Object() {
    if (weak_) {
        // Subclass destructors have already run, and during them a Weak still found the target,
        // which is why Weak::lock checks the retain count. The box outlives the object while Weak
        // references hold shares: with two of them the count goes from 3 to 2 here, and the last
        // one deletes it.
        weak_->target = nullptr;
        if (--weak_->count == 0) delete weak_;
    }
}

WeakBox* Object::weakBox() const {
    if (!weak_) weak_ = new WeakBox{const_cast<Object*>(this), 1};  // the object's own share
    return weak_;
}

bool Object::isKindOf(const Class& cls) const { return objClass().isSubclassOf(cls); }
bool Object::isMemberOf(const Class& cls) const { return &objClass() == &cls; }
bool Object::respondsTo(const char* selector) const { return respondsToSelector(this, sel(selector)); }

std::string Object::description() const { return format("<%s: %p>", objClass().name(), static_cast<const void*>(this)); }

Ref<Object> Object::copy() const { return Ref<Object>(const_cast<Object*>(this)); }

int Object::compare(const Object* other) const {
    ZU_FAIL("%s cannot be compared with %@", objClass().name(), other);
}

Ref<Object> Object::valueForKey(const std::string& key) const {
    const KeyAccess& k = objClass().keyAccess(key);
    if (k.getter) return k.getter->invoke(const_cast<Object&>(*this), {});
    if (k.field) return k.field->get(*this);
    return valueForUndefinedKey(key);
}

void Object::setValueForKey(Object* value, const std::string& key) {
    const KeyAccess& k = objClass().keyAccess(key);
    if (k.setter) {
        // A null cannot become a scalar, so it goes to the hook instead of the setter. Types that
        // start with '@' and the type ":" do take null; the empty test keeps the [0] lookup valid.
        if (!value && !k.setter->argumentTypes.empty() && k.setter->argumentTypes[0][0] != '@' &&
            k.setter->argumentTypes[0] != ":") {
            setNilValueForKey(key);
            return;
        }
        Object* args[] = {value};
        k.setter->invoke(*this, args);
        return;
    }
    if (k.field) {
        if (!value && !k.field->isObject() && k.field->typeCode != ":") {
            setNilValueForKey(key);
            return;
        }
        k.field->set(*this, value);
        return;
    }
    setValueForUndefinedKey(value, key);
}

Ref<Object> Object::valueForUndefinedKey(const std::string& key) const {
    ZU_FAIL("%s is not key value coding-compliant for the key %s", objClass().name(), key);
}

void Object::setValueForUndefinedKey(Object*, const std::string& key) {
    ZU_FAIL("%s is not key value coding-compliant for the key %s", objClass().name(), key);
}

void Object::setNilValueForKey(const std::string& key) {
    ZU_FAIL("%s cannot set no object for the scalar key %s", objClass().name(), key);
}

void Object::encodeWithCoder(Coder&) const { ZU_FAIL("%s does not support coding", objClass().name()); }
void Object::initWithCoder(Coder&) { ZU_FAIL("%s does not support coding", objClass().name()); }
Ref<Object> Object::awakeAfterUsingCoder(Coder&) { return Ref<Object>(this); }

}  // namespace pf
