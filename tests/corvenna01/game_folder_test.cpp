// Where the program finds its content: beside itself, else in the installed data folder, never
// anywhere else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/corvenna01/program.h"
#include "platform/runtime/failure.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary install prefix with an empty bin folder, and then adds the
// content folders its case needs.
class GameFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(prefix / "bin"); }

    // A content folder under the prefix, with or without the first room's file.
    void makeFolder(const fs::path& relative, bool withRoom) {
        // Missing parent folders are made too, so kInstalled needs no share folder beforehand.
        fs::create_directories(prefix / relative);
        if (withRoom) std::ofstream(prefix / relative / "generalAssemblyHall.zu") << "Item generalAssemblyHall { }\n";
    }
    // Just a path: no file is created there, so the search has to work from the string alone.
    std::string program() const { return (prefix / "bin" / "corvenna01").string(); }

    // Declared before prefix, which is initialised from it: members are initialised in the order
    // of their declaration.
    TempFolder prefixFolder{"zu_corvenna"};
    fs::path prefix = prefixFolder.root();
};

// Both are relative to the prefix, the first one under the bin folder that holds the program.
const fs::path kBeside = "bin/game";
const fs::path kInstalled = "share/corvenna01/game";

TEST_F(GameFolder, TheFolderBesideTheProgramComesFirstThenTheInstalledOne) {
    struct Case {
        const char* label;
        bool beside, besideHasRoom, installed;
        fs::path expected;
    };
    // The last row has a folder beside the program that lacks the room's file. It is passed over
    // for the installed one, so the file decides and not the folder's existence.
    const Case cases[] = {
        {"beside only", true, true, false, kBeside},
        {"both", true, true, true, kBeside},
        {"installed only", false, false, true, kInstalled},
        {"beside without the room", true, false, true, kInstalled},
    };
    for (const Case& c : cases) {
        // Content left by the previous row would decide this one. Removing a folder that does not
        // exist is no error.
        fs::remove_all(prefix / "bin" / "game");
        fs::remove_all(prefix / "share");
        if (c.beside) makeFolder(kBeside, c.besideHasRoom);
        if (c.installed) makeFolder(kInstalled, true);
        EXPECT_EQ(fs::path(corvennaGameFolder(program())), prefix / c.expected) << c.label;
    }
}

TEST_F(GameFolder, NoContentIsAFailureNamingTheFoldersSearched) {
    makeFolder(kBeside, false);
    try {
        corvennaGameFolder(program());
        // Reached when the call returns instead of throwing.
        ADD_FAILURE() << "no content must fail";
    } catch (const pf::Failure& failure) {
        // The message lists the folders in the order of the search, the one beside the program
        // first.
        EXPECT_EQ(std::string(failure.what()), "Corvenna01 finds no generalAssemblyHall.zu in " + (prefix / kBeside).string() +
                                                   " nor in " + (prefix / kInstalled).string());
    }
}

TEST(BuiltGameFolder, TheBuiltProgramFindsTheContentTheBuildPutBesideIt) {
    const fs::path program = ZU_CORVENNA01_PROGRAM;
    EXPECT_EQ(fs::path(corvennaGameFolder(program.string())), program.parent_path() / "game");
    for (const char* file : {"generalAssemblyHall.zu", "tolliver.zu", "tolliversInventory.zu", "Localizable.json"})
        EXPECT_TRUE(fs::is_regular_file(program.parent_path() / "game" / file)) << file;
}

}  // namespace
