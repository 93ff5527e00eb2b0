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
    Ref<Object> current(const_cast<Object*>(o));
    std::size_t start = 0;
    while (current) {
        std::size_t dot = path.find('.', start);
        std::string_view key = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        current = current->valueForKey(std::string(key));
        if (dot == std::string_view::npos) return current;
        start = dot + 1;
    }
    return nullptr;  // a step along the path answered none
}

void setValueForKeyPath(Object* o, Object* value, std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        setValueForKey(o, value, path);
        return;
    }
    Ref<Object> owner = valueForKeyPath(o, path.substr(0, dot));
    if (!owner) return;  // writing through none does nothing, like a message to none
    owner->setValueForKey(value, std::string(path.substr(dot + 1)));
}

const Method* methodFor(const Object* o, Sel s) {
    if (!o) return nullptr;
    if (auto* cls = as<Class>(o)) return cls->findClassMethod(s);
    return o->objClass().findMethod(s);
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

Ref<Object> perform(Object* target, Sel s, std::initializer_list<Object*> args) {
    return perform(target, s, Args(args.begin(), args.size()));
}

}  // namespace pf
