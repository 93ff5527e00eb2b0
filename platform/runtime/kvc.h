#pragma once
// Key-value coding and invocation by name.
//
// Reading a key goes to an accessor of that name, else to the field; writing goes to
// set<Key>:, else to the field. Numbers and geometry are boxed and unboxed on the way.
// Key paths ("a.b.c") walk through the values of each key.

#include <initializer_list>
#include <string_view>

#include "platform/runtime/class.h"

namespace pf {

Ref<Object> valueForKey(const Object* o, std::string_view key);
void setValueForKey(Object* o, Object* value, std::string_view key);
Ref<Object> valueForKeyPath(const Object* o, std::string_view path);
void setValueForKeyPath(Object* o, Object* value, std::string_view path);

// Whether the object (or, for a class object, its class) answers the operation.
bool respondsToSelector(const Object* o, Sel s);
// The method the object would run for the selector, or none.
const Method* methodFor(const Object* o, Sel s);

// Performs the selector with object arguments; numbers are converted for plain parameters.
// The result is the operation's object, its boxed scalar, or none. An unknown selector is the
// "unrecognised operation" failure naming the class and the selector.
Ref<Object> perform(Object* target, Sel s, Args args = {});
Ref<Object> perform(Object* target, Sel s, std::initializer_list<Object*> args);
inline Ref<Object> perform(Object* target, std::string_view s, std::initializer_list<Object*> args = {}) {
    return perform(target, sel(s), args);
}

// A new object of the class the installed registry knows by that name, sent the initializer with the
// arguments; none when no registry is installed or it knows no such class that can be made.
Ref<Object> newObjectOfClassNamed(std::string_view className, std::string_view initializer,
                                  std::initializer_list<Object*> args = {});

// A new, uninitialised object of the class the current registry knows by T's name, which is T or
// derives from it (a program may register its own version under the name). A class that is
// missing, of another kind or abstract is a failure naming it.
Class& registeredClassFor(std::string_view name, const Class& kind);
template <class T>
Ref<T> allocRegistered() {
    Ref<Object> made = registeredClassFor(T::className(), T::staticClass()).alloc();
    return Ref<T>(static_cast<T*>(made.get()));
}

// Every operation the class answers, own first, then its superclasses', extensions included.
std::vector<const Method*> allMethods(const Class& cls);

}  // namespace pf
