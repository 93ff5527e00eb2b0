#pragma once
// The root of the object model: intrusive reference counts, strong and zeroing weak references.
// Everything runs on one thread, so the counts are plain integers.

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace pf {

class Class;
class Coder;
class Object;
class String;
template <class T>
class Ref;
template <class T>
class ClassBuilder;

// Declares the reflective identity of an object class. Put it first in the class body:
//   class ZuItem : public ZuDiffCoding { PF_OBJECT(ZuItem, ZuDiffCoding) ... };
// and define the class object once in the .cpp with PF_DEFINE_CLASS(ZuItem).
#define PF_OBJECT(Name, Super)                                        \
public:                                                               \
    using Base = Super;                                               \
    static constexpr const char* className() { return #Name; }        \
    static ::pf::Class& staticClass();                                \
    ::pf::Class& objClass() const override { return staticClass(); } \
    friend class ::pf::Class;                                         \
                                                                      \
private:

#define PF_DEFINE_CLASS(Name)                                              \
    ::pf::Class& Name::staticClass() {                                     \
        static ::pf::Class& cls = ::pf::Class::describeType<Name>(#Name);  \
        return cls;                                                        \
    }

// Shared box that a zeroing weak reference reads; the target clears it when it dies.
struct WeakBox {
    Object* target;
    int count;
};

class Object {
public:
    using Base = void;
    static constexpr const char* className() { return "Object"; }
    static Class& staticClass();
    virtual Class& objClass() const { return staticClass(); }

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() const { ++refs_; }
    void release() const {
        if (--refs_ == 0) delete this;
    }
    int retainCount() const { return refs_; }
    WeakBox* weakBox() const;

    bool isKindOf(const Class& cls) const;
    bool isMemberOf(const Class& cls) const;
    bool respondsTo(const char* selector) const;

    // Text for logs and %@.
    virtual std::string description() const;
    // Value equality; identity unless a class says otherwise. Equal objects must hash alike.
    virtual bool isEqual(const Object* other) const { return other == this; }
    virtual std::size_t hash() const { return reinterpret_cast<std::size_t>(this); }
    // Immutable classes answer themselves; mutable collections answer an immutable copy.
    virtual Ref<Object> copy() const;
    virtual int compare(const Object* other) const;

    // Key-value coding hooks. The defaults go through the class's accessors and fields.
    virtual Ref<Object> valueForKey(const std::string& key) const;
    virtual void setValueForKey(Object* value, const std::string& key);
    virtual Ref<Object> valueForUndefinedKey(const std::string& key) const;
    virtual void setValueForUndefinedKey(Object* value, const std::string& key);
    virtual void setNilValueForKey(const std::string& key);
    // Key paths ("a.b.c") walk through the value of each key; a class may take a whole path itself.
    virtual Ref<Object> valueForKeyPath(const std::string& path) const;
    virtual void setValueForKeyPath(Object* value, const std::string& path);

    // Keyed coding. A decoded object is allocated, then initWithCoder: fills it; the answer of
    // awakeAfterUsingCoder: replaces it for every reference that the archive resolves later.
    virtual bool supportsCoding() const { return false; }
    virtual void encodeWithCoder(Coder& coder) const;
    virtual void initWithCoder(Coder& coder);
    virtual Ref<Object> awakeAfterUsingCoder(Coder& coder);

private:
    mutable int refs_ = 0;
    mutable WeakBox* weak_ = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& o) noexcept : p_(o.leak()) {}
    ~Ref() {
        if (p_) p_->release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    T* leak() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// Reads as null once the target has been destroyed. For back links that must not own.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) { reset(p); }
    Weak(const Ref<T>& r) { reset(r.get()); }
    Weak(const Weak& o) : box_(o.box_) {
        if (box_) ++box_->count;
    }
    Weak& operator=(const Weak& o) {
        Weak tmp(o);
        std::swap(box_, tmp.box_);
        return *this;
    }
    Weak& operator=(T* p) {
        reset(p);
        return *this;
    }
    ~Weak() { drop(); }

    T* get() const { return box_ && box_->target ? static_cast<T*>(box_->target) : nullptr; }
    // None while the target is being destroyed: a strong reference then would free it twice.
    Ref<T> lock() const {
        T* target = get();
        return target && target->retainCount() > 0 ? Ref<T>(target) : Ref<T>();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

private:
    void reset(T* p) {
        drop();
        if (p) {
            box_ = p->weakBox();
            ++box_->count;
        }
    }
    void drop() {
        if (box_ && --box_->count == 0) delete box_;
        box_ = nullptr;
    }
    WeakBox* box_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// A checked downcast: none when the object is not a T.
template <class T>
T* as(Object* o) {
    return dynamic_cast<T*>(o);
}
template <class T>
const T* as(const Object* o) {
    return dynamic_cast<const T*>(o);
}

}  // namespace pf
