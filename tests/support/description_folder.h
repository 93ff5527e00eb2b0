#pragma once
// Description files written to a fresh temporary folder and read into a game from there; the folder
// goes when this does.

#include <string>

#include "zuvalo/world/game.h"

class DescriptionFolder {
public:
    // The folder's name starts with the prefix; it is made on the first load.
    explicit DescriptionFolder(std::string prefix) : prefix_(std::move(prefix)) {}
    ~DescriptionFolder();
    DescriptionFolder(const DescriptionFolder&) = delete;
    DescriptionFolder& operator=(const DescriptionFolder&) = delete;

    // Writes the text as the file, makes the folder the game's load folder and reads the file into the game.
    void load(ZuGame& game, const std::string& fileName, const std::string& text);
    // Empty before the first load.
    const std::string& path() const { return path_; }

private:
    std::string prefix_;
    std::string path_;
};
