#pragma once
// Class objects: name, superclass, allocation, own fields in declaration order and operations by
// selector. Class objects are themselves objects, so a class can be held, compared and sent
// class-level operations by name.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/selector.h"
#include "platform/runtime/string.h"

namespace pf {

template <class T>
class ClassBuilder;

enum class Ownership { Scalar, Strong, Weak, Copy };

struct Field {
    std::string name;
    std::string typeCode;  // "@", "@\"ZuItem\"", "c", "i", "f", "d", ":", "{CGPoint=ff}", ...
    Ownership ownership;
    std::function<Ref<Object>(const Object&)> get;
    std::function<void(Object&, Object*)> set;  // unboxes; fails on a wrong type or none for a scalar

    bool isObject() const { return ownership != Ownership::Scalar; }
    // The name as a string object, made once: every key list of the class holds this one.
    String* nameObject() const {
        if (!nameObject_) nameObject_ = String::make(name);
        return nameObject_.get();
    }

    mutable Ref<String> nameObject_{};
};

// Arguments are borrowed for the length of the call.
using Args = std::span<Object* const>;

struct Method {
    Sel selector;
    std::vector<std::string> argumentTypes;
    std::string resultType;  // "v" for none, "@" or "@\"Class\"" for an object, else a scalar code
    std::function<Ref<Object>(Object& self, Args args)> invoke;

    bool answersObject() const { return !resultType.empty() && resultType[0] == '@'; }
};

// How a key is read and written on one class, found once and cached.
struct KeyAccess {
    const Method* getter = nullptr;  // an accessor named like the key
    const Method* setter = nullptr;  // set<Key>:
    const Field* field = nullptr;
};

class Class final : public Object {
public:
    static constexpr const char* className() { return "Class"; }
    static Class& staticClass();
    Class& objClass() const override { return staticClass(); }

    // The class object of a C++ type, built once from T::describe when T declares one.
    template <class T>
    static Class& describeType(const char* name);

    const std::string& name() const { return name_; }
    Class* superclass() const { return super_; }
    bool isSubclassOf(const Class& other) const;  // true for the class itself
    // The same by name, for classes of libraries the caller does not link.
    bool isSubclassOfClassNamed(std::string_view name) const;

    // A new object with every field zero; no initialiser runs. Fails for abstract classes.
    Ref<Object> alloc() const;
    bool canAlloc() const { return static_cast<bool>(alloc_); }

    // Own declarations, in declaration order.
    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<std::unique_ptr<Method>>& methods() const { return methods_; }
    const std::vector<std::unique_ptr<Method>>& classMethods() const { return classMethods_; }

    // Lookups walk up the superclass chain; the nearest declaration wins.
    const Field* findField(std::string_view name) const;
    const Method* findMethod(Sel selector) const;
    const Method* findClassMethod(Sel selector) const;

    // Extensions: operations that other files add to an existing class. A later addition of the
    // same selector replaces the earlier one.
    void addMethod(Method m);
    void addClassMethod(Method m);
    void addField(Field f);

    const KeyAccess& keyAccess(const std::string& key) const;

    std::string description() const override { return name_; }
    bool respondsToClassSelector(Sel s) const { return findClassMethod(s) != nullptr; }

private:
    template <class T>
    friend class ClassBuilder;
    Class(std::string name, Class* super) : name_(std::move(name)), super_(super) { retain(); }

    std::string name_;
    Class* super_;
    std::function<Object*()> alloc_;
    std::vector<Field> fields_;
    std::vector<std::unique_ptr<Method>> methods_;
    std::vector<std::unique_ptr<Method>> classMethods_;
    mutable std::unordered_map<const void*, const Method*> methodCache_;
    mutable std::unordered_map<const void*, const Method*> classMethodCache_;
    mutable std::unordered_map<std::string, KeyAccess> keyCache_;
    mutable unsigned cacheGeneration_ = 0;
    void refreshCaches() const;
};

// The classes a program knows by name: those its description files and archives may create.
// Each library registers its classes explicitly; a program installs its registry at start-up.
class ClassRegistry {
public:
    void add(Class& cls, bool codable = true);
    Class* classNamed(std::string_view name) const;
    bool isCodable(const Class& cls) const;
    std::vector<Class*> classes() const;

    // The registry of the running program (installed by main or a test fixture).
    static ClassRegistry& current();
    static ClassRegistry* installed();  // none when no registry is installed
    static void install(ClassRegistry* registry);

private:
    struct Entry {
        Class* cls;
        bool codable;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> byName_;
    std::vector<Class*> order_;
};

}  // namespace pf
