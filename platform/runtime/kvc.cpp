/*
 * Reads and writes properties by name and invokes methods by selector. The free key functions
 * check for a receiver and then hand over to the object's own methods, which a class such as
 * Dictionary overrides. On the invocation side, methodFor does the lookup that respondsToSelector
 * and perform share, and creation by class name allocates first and then performs the initializer.
 */
#include "platform/runtime/kvc.h"

#include "platform/runtime/failure.h"

namespace pf {

Ref<Object> valueForKey(const Object* o, std::string_view key) {
    ZU_ASSERT(o, "value for key %s asked of no object", std::string(key));
    return o->valueForKey(std::string(key));
}

void setValueForKey(Object* o, Object* value, std::string_view key) {
    ZU_ASSERT(o, "value for key %s written into no object", std::string(key));
    o->setValueForKey(value, std::string(key));
}

Ref<Object> valueForKeyPath(const Object* o, std::string_view path) {
    ZU_ASSERT(o, "value for key path %s asked of no object", std::string(path));
    return o->valueForKeyPath(std::string(path));
}

void setValueForKeyPath(Object* o, Object* value, std::string_view path) {
    ZU_ASSERT(o, "value for key path %s written into no object", std::string(path));
    o->setValueForKeyPath(value, std::string(path));
}

// Takes one key off the front and leaves the rest to the value found: "a.b.c" reads "a" here and
// asks that object for "b.c". Each object therefore applies its own rule for reading a key.
Ref<Object> Object::valueForKeyPath(const std::string& path) const {
    std::size_t dot = path.find('.');
    if (dot == std::string::npos) return valueForKey(path);
    Ref<Object> next = valueForKey(path.substr(0, dot));
    return next ? next->valueForKeyPath(path.substr(dot + 1)) : nullptr;  // a step that answers none ends the walk
}

void Object::setValueForKeyPath(Object* value, const std::string& path) {
    std::size_t dot = path.find('.');
    if (dot == std::string::npos) {
        setValueForKey(value, path);
        return;
    }
    // Only the last key is written; those before it are read. The reference keeps the intermediate
    // object alive during the write.
    Ref<Object> next = valueForKey(path.substr(0, dot));
    if (next) next->setValueForKeyPath(value, path.substr(dot + 1));  // writing through none does nothing
}

const Method* methodFor(const Object* o, Sel s) {
    if (!o) return nullptr;
    const Class& cls = o->objClass();
    // A class object is itself a receiver, so its selectors are looked up among the class methods
    // of the class it represents, not among the instance methods of Class.
    if (&cls == &Class::staticClass()) return static_cast<const Class*>(o)->findClassMethod(s);
    return cls.findMethod(s);
}

bool respondsToSelector(const Object* o, Sel s) { return methodFor(o, s) != nullptr; }

Ref<Object> perform(Object* target, Sel s, Args args) {
    ZU_ASSERT(target, "operation %s sent to no object", s.name());
    const Method* m = methodFor(target, s);
    if (!m) {
        auto* cls = as<Class>(target);
        ZU_FAIL("unrecognized selector sent to %s %s: %s", cls ? "class" : "instance of",
                cls ? cls->name() : target->objClass().name(), s.name());
    }
    Ref<Object> keep(target);  // the receiver outlives its own operation
    return m->invoke(*target, args);
}

// A missing registry, an unknown name or a class that cannot be allocated gives none, but an
// initializer the class does not answer fails inside perform. The initializer's result is ignored
// and the allocated object is returned.
Ref<Object> newObjectOfClassNamed(std::string_view className, std::string_view initializer,
                                  std::initializer_list<Object*> args) {
    ClassRegistry* registry = ClassRegistry::installed();
    Class* cls = registry ? registry->classNamed(className) : nullptr;
    if (!cls || !cls->canAlloc()) return nullptr;
    Ref<Object> made = cls->alloc();
    perform(made, sel(initializer), args);
    return made;
}

// Unlike newObjectOfClassNamed, this fails instead of answering none. The check against kind is
// what allows allocRegistered to cast the new object to T without testing it.
Class& registeredClassFor(std::string_view name, const Class& kind) {
    const std::string wanted(name);
    Class* cls = ClassRegistry::current().classNamed(name);
    if (!cls) fail(format("no class %s is registered in this program", wanted));
    if (!cls->isSubclassOf(kind) || !cls->canAlloc())
        fail(format("the class %s registered in this program is not the %s it stands for, or a subclass of it "
                    "that can be made",
                    wanted, kind.name()));
    return *cls;
}

Ref<Object> perform(Object* target, Sel s, std::initializer_list<Object*> args) {
    return perform(target, s, Args(args.begin(), args.size()));
}

}  // namespace pf
