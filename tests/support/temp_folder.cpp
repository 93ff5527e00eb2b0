/*
 * Makes a uniquely named folder and deletes the whole tree at the end of the object's life.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    // mkdtemp() overwrites the six X characters in place, so pattern holds the real name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the temporary folder " + pattern);
    root_ = pattern;
}

TempFolder::~TempFolder() { std::filesystem::remove_all(root_); }

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    std::filesystem::path full = std::filesystem::path(root_) / name;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of this statement, before the path is answered.
    std::ofstream(full, std::ios::binary) << text;
    return full.string();
}
