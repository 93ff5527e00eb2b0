// Writes the pictures and sounds of the game Corvenna01 into the folder given as the one argument.

#include "tools/corvenna01_assets.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        corvenna01_assets::writeRooms(argv[1]);
        corvenna01_assets::writePeople(argv[1]);
        corvenna01_assets::writeItems(argv[1]);
        corvenna01_assets::writeSounds(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
    return 0;
}
