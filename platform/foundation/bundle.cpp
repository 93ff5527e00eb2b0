/*
 * Resolves resource names to files in one folder and serves localized text from JSON tables there.
 * A lookup loads its table on first use through the same path check as other resources, then
 * answers from memory. Changing the folder empties that cache, which also ends references to its
 * tables.
 */
#include "platform/foundation/bundle.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/files.h"
#include "platform/runtime/log.h"

namespace pf {
namespace {

// Keeps a name inside the folder; the NUL test matters because file calls would cut the path
// there.
bool isPlainName(const std::string& s) {
    return s.find('/') == std::string::npos && s.find("..") == std::string::npos && s.find('\0') == std::string::npos;
}

}  // namespace

Bundle& Bundle::main() {
    static auto* bundle = new Bundle();  // lives as long as the program
    return *bundle;
}

void Bundle::setResourcePath(std::string path) {
    resourcePath_ = std::move(path);
    tables_.clear();
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (resourcePath_.empty() || name.empty() || !isPlainName(name) || !isPlainName(type)) return "";
    std::string path = resourcePath_ + "/" + name + (type.empty() ? "" : "." + type);
    return files::exists(path) && !files::isDirectory(path) ? path : "";
}

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) {
    const Table& t = this->table(table.empty() ? "Localizable" : table);
    if (auto it = t.find(key); it != t.end()) return it->second;
    return value.empty() ? key : value;
}

const Bundle::Table& Bundle::table(const std::string& name) {
    if (auto it = tables_.find(name); it != tables_.end()) return it->second;
    // The empty table is stored before loading, so a missing or malformed file is remembered and
    // not read again at each lookup.
    Table& t = tables_[name];
    std::string path = pathForResource(name, "json");
    if (path.empty()) return t;
    std::optional<std::string> text = files::readFile(path);
    // With exceptions off, a parse failure yields a discarded value, which fails the object test
    // below just as an unreadable file's empty text does.
    nlohmann::json json = nlohmann::json::parse(text.value_or(""), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        log("Localisation table %s is not a JSON object of key to text; it is ignored", path);
        return t;
    }
    for (const auto& [key, entry] : json.items()) {
        if (entry.is_string()) t.emplace(key, entry.get<std::string>());
        else log("Localisation table %s: the entry for %s is not text; it is ignored", path, key);
    }
    return t;
}

}  // namespace pf
