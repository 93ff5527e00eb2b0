/*
 * Creates the folder on the first load and reuses it, so files loaded later lie beside earlier
 * ones.
 */
#include "tests/support/description_folder.h"

void DescriptionFolder::load(ZuGame& game, const std::string& fileName, const std::string& text) {
    if (!folder_) folder_.emplace(prefix_);
    std::string file = folder_->write(fileName, text);
    game.setLoadDirPath(folder_->root());
    game.loadZuFileWithPath(file);
}
