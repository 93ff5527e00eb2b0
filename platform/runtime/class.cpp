/*
 * Finds fields and operations by walking from a class up its superclasses, and keeps the registry
 * that maps names to classes. Method and key lookups are remembered per class. Adding an operation
 * or field through the add functions raises one shared counter, and each class drops its
 * remembered results at its next lookup when its own count differs.
 */
#include "platform/runtime/class.h"

#include <algorithm>

#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"

namespace pf {
namespace {

// Bumped whenever any class gains an operation or field, so cached lookups are refreshed.
unsigned generation = 1;

// Returns a reference so that install can assign through it; the pointer is null until then.
ClassRegistry*& installedRegistry() {
    static ClassRegistry* registry = nullptr;
    return registry;
}

template <class Find>
const Method* cachedLookup(std::unordered_map<const void*, const Method*>& cache, Sel s, Find find) {
    auto it = cache.find(s.key());
    if (it != cache.end()) return it->second;
    const Method* m = find();
    // Misses are stored as null too, so an unknown selector walks the chain once until the next
    // refresh.
    cache.emplace(s.key(), m);
    return m;
}

void replaceOrAppend(std::vector<std::unique_ptr<Method>>& list, Method m) {
    for (auto& existing : list) {
        // Overwriting in place keeps the Method's address and its position in the list, so
        // pointers already handed out see the new operation.
        if (existing->selector == m.selector) {
            *existing = std::move(m);
            return;
        }
    }
    list.push_back(std::make_unique<Method>(std::move(m)));
}

}  // namespace

Class& Class::staticClass() {
    // No allocator is set, so alloc() fails on this class object.
    static Class* cls = new Class("Class", &Object::staticClass());
    return *cls;
}

bool Class::isSubclassOf(const Class& other) const {
    for (const Class* c = this; c; c = c->super_)
        if (c == &other) return true;
    return false;
}

bool Class::isSubclassOfClassNamed(std::string_view name) const {
    for (const Class* c = this; c; c = c->super_)
        if (c->name_ == name) return true;
    return false;
}

Ref<Object> Class::alloc() const {
    // The allocator is set for types that are default constructible and not abstract; others stop
    // here.
    ZU_ASSERT(alloc_, "%s cannot be allocated", name_);
    return Ref<Object>(alloc_());
}

void Class::refreshCaches() const {
    // The counter is shared because a method added to a superclass can change what its subclasses
    // find. It starts at 1 and a class at 0, so the first lookup takes the refresh path.
    if (cacheGeneration_ == generation) return;
    methodCache_.clear();
    classMethodCache_.clear();
    keyCache_.clear();
    cacheGeneration_ = generation;
}

// The answer points into a class's fields_ vector and may dangle once that vector grows.
const Field* Class::findField(std::string_view name) const {
    for (const Class* c = this; c; c = c->super_)
        for (const Field& f : c->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const Method* Class::findMethod(Sel s) const {
    refreshCaches();
    // An inherited method is remembered in the class where the search began, not in the one that
    // declares it.
    return cachedLookup(methodCache_, s, [&]() -> const Method* {
        for (const Class* c = this; c; c = c->super_)
            for (const auto& m : c->methods_)
                if (m->selector == s) return m.get();
        return nullptr;
    });
}

const Method* Class::findClassMethod(Sel s) const {
    refreshCaches();
    return cachedLookup(classMethodCache_, s, [&]() -> const Method* {
        for (const Class* c = this; c; c = c->super_)
            for (const auto& m : c->classMethods_)
                if (m->selector == s) return m.get();
        return nullptr;
    });
}

const KeyAccess& Class::keyAccess(const std::string& key) const {
    refreshCaches();
    auto it = keyCache_.find(key);
    if (it != keyCache_.end()) return it->second;
    KeyAccess k;
    // An operation named like the key counts as a getter only if it takes no arguments and answers
    // something. For the key "point", the setter sought is "setPoint:" with one argument.
    if (const Method* g = findMethod(sel(key)); g && g->argumentTypes.empty() && g->resultType != "v") k.getter = g;
    if (const Method* s = findMethod(sel(setterName(key))); s && s->argumentTypes.size() == 1) k.setter = s;
    k.field = findField(key);
    // Parts not found stay null and are remembered as well. The reference survives later
    // insertions but not the next refresh, so it should not be kept across added operations.
    return keyCache_.emplace(key, k).first->second;
}

void Class::addMethod(Method m) {
    replaceOrAppend(methods_, std::move(m));
    ++generation;
}

void Class::addClassMethod(Method m) {
    replaceOrAppend(classMethods_, std::move(m));
    ++generation;
}

void Class::addField(Field f) {
    fields_.push_back(std::move(f));
    // Growing fields_ can move its elements, so remembered Field pointers must be dropped.
    ++generation;
}

// Goes from the class upward and skips selectors already collected, so an override hides the
// inherited version.
std::vector<const Method*> allMethods(const Class& cls) {
    std::vector<const Method*> out;
    for (const Class* c = &cls; c; c = c->superclass())
        for (const auto& m : c->methods())
            if (std::none_of(out.begin(), out.end(), [&](const Method* o) { return o->selector == m->selector; }))
                out.push_back(m.get());
    return out;
}

void ClassRegistry::add(Class& cls, bool codable) {
    auto [it, inserted] = byName_.try_emplace(cls.name(), Entry{&cls, codable});
    if (inserted) {
        order_.push_back(&cls);
        return;
    }
    // Adding the same class again is allowed, but a different class under a taken name fails. Once
    // codable, a class stays so: adding with true and then false leaves true.
    ZU_ASSERT(it->second.cls == &cls, "two classes named %s in one program", cls.name());
    it->second.codable = it->second.codable || codable;
}

Class* ClassRegistry::classNamed(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.cls;
}

bool ClassRegistry::isCodable(const Class& cls) const {
    auto it = byName_.find(std::string_view(cls.name()));
    // The address is compared as well, so an unregistered class that merely shares a registered
    // name is not codable.
    return it != byName_.end() && it->second.cls == &cls && it->second.codable;
}

std::vector<Class*> ClassRegistry::classes() const { return order_; }

ClassRegistry& ClassRegistry::current() {
    ClassRegistry* r = installedRegistry();
    ZU_ASSERT(r, "no class registry is installed for this program");
    return *r;
}

ClassRegistry* ClassRegistry::installed() { return installedRegistry(); }

// The registry is not owned and must outlive its use here; passing null uninstalls it.
void ClassRegistry::install(ClassRegistry* registry) { installedRegistry() = registry; }

}  // namespace pf
