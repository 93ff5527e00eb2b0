/*
 * Interns selector names and derives setter names. The table is never freed and its elements keep
 * their addresses when it grows, so a Sel can hold a bare pointer and compare by it.
 */
#include "platform/runtime/selector.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_set>

namespace pf {

Sel sel(std::string_view name) {
    static auto* table = new std::unordered_set<std::string>();
    auto it = table->find(std::string(name));
    if (it == table->end()) it = table->insert(std::string(name)).first;
    return Sel(&*it);
}

int Sel::argumentCount() const {
    return name_ ? static_cast<int>(std::count(name_->begin(), name_->end(), ':')) : 0;
}

std::string setterName(std::string_view key) {
    std::string s = "set";
    s += key;
    if (s.size() > 3) s[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[3])));
    s += ':';
    return s;
}

}  // namespace pf
