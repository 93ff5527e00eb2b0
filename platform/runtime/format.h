#pragma once
// printf-style formatting with %@ for an object's description ("(null)" for none), and positions
// ("%2$@ %1$@") to take the arguments in another order. A format that asks for more arguments than
// it is given, or for a conversion it does not know, fails; it never reads past them.

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace pf {

class Object;
template <class T>
class Ref;

struct FormatArg {
    std::variant<long long, unsigned long long, double, const char*, const Object*, const void*> v;

    template <class T>
        requires std::is_integral_v<T> && std::is_signed_v<T>
    FormatArg(T x) : v(static_cast<long long>(x)) {}
    template <class T>
        requires std::is_integral_v<T> && std::is_unsigned_v<T>
    FormatArg(T x) : v(static_cast<unsigned long long>(x)) {}
    FormatArg(bool b) : v(static_cast<long long>(b)) {}
    FormatArg(double d) : v(d) {}
    FormatArg(float f) : v(static_cast<double>(f)) {}
    FormatArg(const char* s) : v(s) {}
    FormatArg(const std::string& s) : v(s.c_str()) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    FormatArg(const T* o) : v(static_cast<const Object*>(o)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    FormatArg(const Ref<T>& o) : v(static_cast<const Object*>(o.get())) {}
    FormatArg(std::nullptr_t) : v(static_cast<const Object*>(nullptr)) {}
    FormatArg(const void* p) : v(p) {}
};

std::string formatArgs(const std::string& fmt, std::span<const FormatArg> args);

template <class... Args>
std::string format(const std::string& fmt, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace pf
