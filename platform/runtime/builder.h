#pragma once
// ClassBuilder<T>: declares a class's fields and operations from C++ members, deducing the type
// codes and the boxing of arguments and results.
//
//   static void describe(pf::ClassBuilder<ZuPositionAspect>& c) {
//       c.field("point", &ZuPositionAspect::point_)        // declaration order = coding order
//        .op("setPoint:", &ZuPositionAspect::setPoint)
//        .fn("z", [](const ZuPositionAspect& a) { return a.z(); })
//        .classOp("classKeyName", [](const pf::Class& cls) { return ...; });
//   }

#include <tuple>
#include <utility>

#include "platform/runtime/boxing.h"

namespace pf {

[[noreturn]] void failArgumentCount(Sel s, std::size_t expected, std::size_t got);

namespace detail {

template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class L>
    requires requires { &L::operator(); }
struct Callable<L> : Callable<decltype(&L::operator())> {};

template <class Tuple, std::size_t Skip>
struct ParamCodes;
template <class... A, std::size_t Skip>
struct ParamCodes<std::tuple<A...>, Skip> {
    static std::vector<std::string> get() {
        std::vector<std::string> all = {Boxed<A>::code()...};
        return std::vector<std::string>(all.begin() + Skip, all.end());
    }
};

template <class R>
std::string resultCode() {
    if constexpr (std::is_void_v<R>) return "v";
    else return Boxed<R>::code();
}

template <class R, class Call>
Ref<Object> boxResult(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return nullptr;
    } else {
        return Boxed<R>::box(call());
    }
}

// Calls fn(self, unboxed args...) for a parameter list that begins with self.
template <class Self, class R, class Fn, class... A, std::size_t... I>
Ref<Object> callWith(Fn& fn, Self& self, Args args, std::index_sequence<I...>, std::tuple<A...>*) {
    return boxResult<R>([&]() -> decltype(auto) { return fn(self, Boxed<A>::unbox(args[I])...); });
}

template <class T>
struct DropFirst;
template <class F, class... A>
struct DropFirst<std::tuple<F, A...>> {
    using type = std::tuple<A...>;
};

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(Class& cls) : cls_(cls) {}
    Class& cls() { return cls_; }

    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    ClassBuilder& field(const char* name, M Owner::*member) {
        using B = Boxing<M>;
        cls_.fields_.push_back(Field{
            name, B::code(), B::ownership,
            [member](const Object& o) { return B::box(static_cast<const T&>(o).*member); },
            [member](Object& o, Object* v) { static_cast<T&>(o).*member = B::unbox(v); },
            {}});
        return *this;
    }

    // An operation from a member function of T (or of a base of T).
    template <class F>
        requires std::is_member_function_pointer_v<F>
    ClassBuilder& op(const char* selector, F member) {
        using C = detail::Callable<F>;
        auto call = [member](auto& self, auto&&... a) -> decltype(auto) {
            return (self.*member)(std::forward<decltype(a)>(a)...);
        };
        using Params = typename C::Params;
        return addMethod<typename C::Result, Params, false>(selector, call);
    }

    // An operation from a callable whose first parameter is the receiver (T& or const T&).
    template <class F>
    ClassBuilder& fn(const char* selector, F callable) {
        using C = detail::Callable<F>;
        using Params = typename detail::DropFirst<typename C::Params>::type;
        return addMethod<typename C::Result, Params, false>(selector, callable);
    }

    // A class-level operation from a callable whose first parameter is `const Class&`, the class
    // the operation was sent to (a subclass inherits it and receives itself).
    template <class F>
    ClassBuilder& classOp(const char* selector, F callable) {
        using C = detail::Callable<F>;
        using Params = typename detail::DropFirst<typename C::Params>::type;
        return addMethod<typename C::Result, Params, true>(selector, callable);
    }

private:
    template <class R, class Params, bool ClassLevel, class Fn>
    ClassBuilder& addMethod(const char* selector, Fn fn) {
        Sel s = sel(selector);
        constexpr std::size_t n = std::tuple_size_v<Params>;
        Method m{s, detail::ParamCodes<Params, 0>::get(), detail::resultCode<R>(), nullptr};
        if constexpr (ClassLevel) {
            m.invoke = [fn, s](Object& self, Args args) mutable -> Ref<Object> {
                if (args.size() != n) failArgumentCount(s, n, args.size());
                const Class& cls = static_cast<const Class&>(self);
                return detail::callWith<const Class, R>(fn, cls, args, std::make_index_sequence<n>(),
                                                        static_cast<Params*>(nullptr));
            };
            cls_.addClassMethod(std::move(m));
        } else {
            m.invoke = [fn, s](Object& self, Args args) mutable -> Ref<Object> {
                if (args.size() != n) failArgumentCount(s, n, args.size());
                T& t = static_cast<T&>(self);
                return detail::callWith<T, R>(fn, t, args, std::make_index_sequence<n>(),
                                              static_cast<Params*>(nullptr));
            };
            cls_.addMethod(std::move(m));
        }
        return *this;
    }

    Class& cls_;
};

// Adds operations to an existing class from another file (the extensions of the utility library).
template <class T>
ClassBuilder<T> extend() {
    return ClassBuilder<T>(T::staticClass());
}

template <class T>
Class& Class::describeType(const char* name) {
    Class* super = nullptr;
    if constexpr (!std::is_void_v<typename T::Base>) super = &T::Base::staticClass();
    auto* cls = new Class(name, super);  // lives for the whole program
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        cls->alloc_ = [] { return static_cast<Object*>(new T()); };
    ClassBuilder<T> builder(*cls);
    if constexpr (requires { static_cast<void (*)(ClassBuilder<T>&)>(&T::describe); }) T::describe(builder);
    return *cls;
}

}  // namespace pf
