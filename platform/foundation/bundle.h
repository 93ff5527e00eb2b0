#pragma once
// The program's resources: one folder of images, sounds, interface files and localisation
// tables. A table is a JSON object of key -> text in "<table>.json" in that folder.

#include <string>
#include <unordered_map>

namespace pf {

class Bundle {
public:
    static Bundle& main();

    // Set by the program at start-up; tests point it at a fixture folder. Forgets loaded tables.
    void setResourcePath(std::string path);
    const std::string& resourcePath() const { return resourcePath_; }

    // "<resourcePath>/<name>.<type>" (no dot when the type is empty) when that file exists, else
    // "". Names and types come from description files: one with "/" or ".." is refused.
    std::string pathForResource(const std::string& name, const std::string& type) const;

    // The table's text for the key; when it has none, `value` if that is not empty, else the key.
    // An empty table name means "Localizable". A table that is missing holds nothing; one that
    // does not parse is logged once and holds nothing.
    std::string localizedString(const std::string& key, const std::string& value, const std::string& table);

private:
    using Table = std::unordered_map<std::string, std::string>;
    const Table& table(const std::string& name);

    std::string resourcePath_;
    std::unordered_map<std::string, Table> tables_;
};

}  // namespace pf
