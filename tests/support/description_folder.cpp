#include "tests/support/description_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

DescriptionFolder::~DescriptionFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
}

void DescriptionFolder::load(ZuGame& game, const std::string& fileName, const std::string& text) {
    if (path_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix_ + "_XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    std::ofstream(path_ + "/" + fileName) << text;
    game.setLoadDirPath(path_);
    game.loadZuFileWithPath(path_ + "/" + fileName);
}
