#pragma once
// Description files written to a fresh temporary folder and read into a game from there; the folder
// goes when this does.

#include <optional>
#include <string>

#include "tests/support/temp_folder.h"
#include "zuvalo/world/game.h"

class DescriptionFolder {
public:
    // The folder's name starts with the prefix; it is made on the first load.
    explicit DescriptionFolder(std::string prefix) : prefix_(std::move(prefix)) {}

    // Writes the text as the file, makes the folder the game's load folder and reads the file into the game.
    void load(ZuGame& game, const std::string& fileName, const std::string& text);
    // Empty before the first load.
    std::string path() const { return folder_ ? folder_->root() : std::string(); }

private:
    std::string prefix_;
    std::optional<TempFolder> folder_;
};
