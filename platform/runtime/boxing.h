/*
 * Chooses at compile time how a C++ type becomes an object and returns from one. Each Boxing
 * specialization offers the same four parts, a type code, box, unbox and an ownership, which
 * ClassBuilder reads when it declares fields and operations. Wrong object types end in failUnbox.
 * Null also fails for numbers and geometry, but becomes an empty value for selectors, strings and
 * object references.
 */
#pragma once
// Type codes and boxing of C++ types, the bridge between typed members and object arguments.
// Numbers box into Number (keeping their kind), geometry into Value, selectors into String.

#include <string>
#include <type_traits>

#include "platform/runtime/class.h"
#include "platform/runtime/number.h"
#include "platform/runtime/selector.h"
#include "platform/runtime/string.h"
#include "platform/runtime/value.h"

namespace pf {

// Because this never returns, unbox functions can use the checked pointer right after calling it.
[[noreturn]] void failUnbox(const char* expected, const Object* got);

// Left undefined, so using a type without a specialization stops at compile time.
template <class T>
struct Boxing;

template <class T>
struct NumberBoxing {
    static Ref<Object> box(T v) {
        // The floating types and bool are matched exactly; other types travel as long long. An
        // unsigned 64-bit value of 2^64 - 1 is therefore passed on as -1.
        if constexpr (std::is_same_v<T, bool>) return Number::withBool(v);
        else if constexpr (std::is_same_v<T, float>) return Number::withFloat(v);
        else if constexpr (std::is_same_v<T, double>) return Number::withDouble(v);
        else return Number::withInt(static_cast<long long>(v));
    }
    static T unbox(Object* o) {
        auto* n = as<Number>(o);
        if (!n) failUnbox("a number", o);
        if constexpr (std::is_same_v<T, bool>) return n->boolValue();
        else if constexpr (std::is_same_v<T, float>) return n->floatValue();
        else if constexpr (std::is_same_v<T, double>) return n->doubleValue();
        else return static_cast<T>(n->longValue());
    }
    static constexpr Ownership ownership = Ownership::Scalar;
};

template <>
struct Boxing<bool> : NumberBoxing<bool> {
    static std::string code() { return "c"; }
};
template <>
struct Boxing<int> : NumberBoxing<int> {
    static std::string code() { return "i"; }
};
template <>
struct Boxing<unsigned> : NumberBoxing<unsigned> {
    static std::string code() { return "I"; }
};
template <>
struct Boxing<long> : NumberBoxing<long> {
    static std::string code() { return "q"; }
};
// Shares its code with long, so the code alone cannot tell the two apart.
template <>
struct Boxing<long long> : NumberBoxing<long long> {
    static std::string code() { return "q"; }
};
template <>
struct Boxing<unsigned long> : NumberBoxing<unsigned long> {
    static std::string code() { return "Q"; }
};
template <>
struct Boxing<float> : NumberBoxing<float> {
    static std::string code() { return "f"; }
};
template <>
struct Boxing<double> : NumberBoxing<double> {
    static std::string code() { return "d"; }
};

// Code points to a pointer because a string literal cannot itself be a template argument. Make,
// Read and Holds are fixed at compile time too, so each geometry type needs no code of its own.
template <class G, const char* const* Code, Ref<Value> (*Make)(G), G (Value::*Read)() const,
          bool (Value::*Holds)() const>
struct GeometryBoxing {
    static std::string code() { return *Code; }
    static Ref<Object> box(const G& g) { return Make(g); }
    static G unbox(Object* o) {
        auto* v = as<Value>(o);
        // Being a Value is not enough, since it may hold another geometry: a boxed size passed
        // where a point is expected fails here, before Read is called.
        if (!v || !(v->*Holds)()) failUnbox(*Code, o);
        return (v->*Read)();
    }
    static constexpr Ownership ownership = Ownership::Scalar;
};

// Named pointers whose addresses serve as template arguments. Being inline, each has one address
// in the whole program, so the specializations below mean the same type in every source file.
inline constexpr const char* kPointCodeRef = kPointCode;
inline constexpr const char* kSizeCodeRef = kSizeCode;
inline constexpr const char* kRectCodeRef = kRectCode;
inline constexpr const char* kTransformCodeRef = kTransformCode;
// Gives the transform a maker with exactly the signature Make asks for, taking its argument by
// value.
inline Ref<Value> makeTransformValue(Transform3D t) { return Value::withTransform(t); }

template <>
struct Boxing<Point>
    : GeometryBoxing<Point, &kPointCodeRef, &Value::withPoint, &Value::pointValue, &Value::holdsPoint> {};
template <>
struct Boxing<Size> : GeometryBoxing<Size, &kSizeCodeRef, &Value::withSize, &Value::sizeValue, &Value::holdsSize> {};
template <>
struct Boxing<Rect> : GeometryBoxing<Rect, &kRectCodeRef, &Value::withRect, &Value::rectValue, &Value::holdsRect> {};
template <>
struct Boxing<Transform3D> : GeometryBoxing<Transform3D, &kTransformCodeRef, &makeTransformValue,
                                            &Value::transformValue, &Value::holdsTransform> {};

template <>
struct Boxing<Sel> {
    static std::string code() { return ":"; }
    // A null selector maps to no object, and unbox turns no object back into a null selector.
    static Ref<Object> box(Sel s) { return s.isNull() ? nullptr : Ref<Object>(str(s.name())); }
    static Sel unbox(Object* o) {
        if (!o) return Sel();
        auto* s = as<String>(o);
        if (!s) failUnbox("an operation name", o);
        return sel(s->str());
    }
    static constexpr Ownership ownership = Ownership::Scalar;
};

template <>
struct Boxing<std::string> {
    static std::string code() { return "@\"String\""; }
    static Ref<Object> box(const std::string& s) { return str(s); }
    static std::string unbox(Object* o) {
        // No object reads as an empty string rather than a failure.
        if (!o) return {};
        auto* s = as<String>(o);
        if (!s) failUnbox("a string", o);
        return s->str();
    }
    static constexpr Ownership ownership = Ownership::Copy;
};

// A class whose className() is Foo gives @"Foo", while the root Object gives a bare @.
template <class T>
std::string objectCode() {
    if constexpr (std::is_same_v<T, Object>) return "@";
    else return std::string("@\"") + T::className() + "\"";
}

template <class T>
T* unboxObject(Object* o) {
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else {
        // Null is a valid reference of any class and passes through; the cast below also accepts
        // subclasses of T.
        if (!o) return nullptr;
        T* t = dynamic_cast<T*>(o);
        if (!t) failUnbox(T::className(), o);
        return t;
    }
}

template <class T>
struct Boxing<Ref<T>> {
    static std::string code() { return objectCode<T>(); }
    static Ref<Object> box(const Ref<T>& r) { return Ref<Object>(static_cast<Object*>(r.get())); }
    static Ref<T> unbox(Object* o) {
        T* t = unboxObject<T>(o);
        // Strings are held as the result of copy(), matching the Copy ownership below, while other
        // objects are shared. The temporary from copy() lives until the new Ref has taken its own
        // reference.
        if constexpr (std::is_same_v<T, String>) return t ? Ref<T>(static_cast<T*>(t->copy().get())) : nullptr;
        else return Ref<T>(t);
    }
    static constexpr Ownership ownership = std::is_same_v<T, String> ? Ownership::Copy : Ownership::Strong;
};

template <class T>
struct Boxing<Weak<T>> {
    static std::string code() { return objectCode<T>(); }
    // Answers a strong reference, so the caller keeps the object for as long as it uses the
    // result.
    static Ref<Object> box(const Weak<T>& w) { return Ref<Object>(static_cast<Object*>(w.get())); }
    static Weak<T> unbox(Object* o) { return Weak<T>(unboxObject<T>(o)); }
    static constexpr Ownership ownership = Ownership::Weak;
};

template <class T>
struct Boxing<T*> {
    static std::string code() { return objectCode<std::remove_const_t<T>>(); }
    // Const is dropped because Ref<Object> holds a non-const pointer.
    static Ref<Object> box(T* p) { return Ref<Object>(const_cast<std::remove_const_t<T>*>(p)); }
    // The pointer is borrowed: it stays valid only while something else holds the object.
    static T* unbox(Object* o) { return unboxObject<std::remove_const_t<T>>(o); }
    static constexpr Ownership ownership = Ownership::Weak;  // a plain pointer holds nothing
};

// Parameters are deduced from their decayed types: `const Ref<T>&` boxes as Ref<T>.
template <class T>
using Boxed = Boxing<std::remove_cvref_t<T>>;

template <class T>
Ref<Object> box(const T& v) {
    return Boxed<T>::box(v);
}
// T cannot be deduced and must be named. A reference type is fine: unbox<const std::string&>(o)
// answers a std::string by value.
template <class T>
auto unbox(Object* o) {
    return Boxed<T>::unbox(o);
}

}  // namespace pf
