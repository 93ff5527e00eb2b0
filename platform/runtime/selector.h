#pragma once
// Interned operation names: two selectors are equal exactly when their texts are.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pf {

class Sel {
public:
    Sel() = default;
    const std::string& name() const { return *name_; }
    const char* c_str() const { return name_->c_str(); }
    bool isNull() const { return name_ == nullptr; }
    const void* key() const { return name_; }
    // Number of arguments: the colons in the name.
    int argumentCount() const;
    friend bool operator==(Sel a, Sel b) { return a.name_ == b.name_; }
    friend Sel sel(std::string_view name);

private:
    explicit Sel(const std::string* n) : name_(n) {}
    const std::string* name_ = nullptr;
};

Sel sel(std::string_view name);

// "point" -> "setPoint:"
std::string setterName(std::string_view key);

}  // namespace pf

template <>
struct std::hash<pf::Sel> {
    std::size_t operator()(pf::Sel s) const noexcept { return std::hash<const void*>()(s.key()); }
};
