#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apps/corvenna01/program.h"

namespace {

namespace fs = std::filesystem;

TEST(GameFolder, AGameFolderBesideTheProgramWinsOverTheSourceTree) {
    std::string dir = (fs::temp_directory_path() / "zu_corvenna_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string program = dir + "/corvenna01";
    EXPECT_EQ(fs::path(corvennaGameFolder(program)), fs::path(ZU_CORVENNA_GAME_DIR));

    fs::create_directory(dir + "/game");
    EXPECT_EQ(fs::path(corvennaGameFolder(program)), fs::path(ZU_CORVENNA_GAME_DIR)) << "a folder without the room";

    std::ofstream(dir + "/game/generalAssemblyHall.zu") << "Item generalAssemblyHall { }\n";
    EXPECT_EQ(fs::path(corvennaGameFolder(program)), fs::path(dir + "/game"));
    fs::remove_all(dir);
}

}  // namespace
