/*
 * Adds the runtime's built-in classes to a registry; each staticClass call describes its class on
 * first use. The flag passed to add is false for the root Object alone.
 */
#include "platform/runtime/runtime.h"

namespace pf {

void registerClasses(ClassRegistry& r) {
    for (Class* c : {&Object::staticClass(), &Number::staticClass(), &Value::staticClass(), &String::staticClass(),
                     &Array::staticClass(), &MutableArray::staticClass(), &Dictionary::staticClass(),
                     &MutableDictionary::staticClass(), &Set::staticClass(), &Null::staticClass(),
                     &Date::staticClass(), &Data::staticClass(), &Color::staticClass()})
        r.add(*c, c != &Object::staticClass());
}

}  // namespace pf
