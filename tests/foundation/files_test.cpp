/*
 * Exercises the file helpers in a real temporary folder that is removed with its contents after
 * the test. The tests fix what callers can count on: listings in a set order, writes that replace
 * a file whole or change nothing, and a missing file told apart from an empty one. The documents
 * path is tested without that folder, by setting environment variables for one case and then
 * restoring them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/foundation/files.h"

namespace files = pf::files;

namespace {

struct FilesTest : ::testing::Test {
    std::string dir;
    FilesTest() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zu_files_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~FilesTest() override { files::removeRecursive(dir); }
    std::string at(const std::string& rel) const { return dir + "/" + rel; }
};

TEST_F(FilesTest, CreateListAndRemoveFolders) {
    ASSERT_TRUE(files::createDirectories(at("Saves/1700000000/inner")));
    ASSERT_TRUE(files::writeFileAtomically(at("Saves/1700000000/Game"), "g"));
    ASSERT_TRUE(files::writeFileAtomically(at("Saves/a.txt"), "a"));
    EXPECT_TRUE(files::isDirectory(at("Saves/1700000000")));
    EXPECT_FALSE(files::isDirectory(at("Saves/a.txt")));
    // The exact order is part of the check: a folder comes before its contents, siblings go by
    // name, and the folder being listed is left out.
    std::vector<std::string> want = {at("Saves/1700000000"), at("Saves/1700000000/Game"),
                                     at("Saves/1700000000/inner"), at("Saves/a.txt")};
    EXPECT_EQ(files::listRecursive(at("Saves")), want);
    EXPECT_TRUE(files::listRecursive(at("Saves/a.txt")).empty());
    EXPECT_TRUE(files::listRecursive(at("missing")).empty());

    EXPECT_TRUE(files::removeRecursive(at("Saves/1700000000")));
    EXPECT_FALSE(files::exists(at("Saves/1700000000/Game")));
    EXPECT_TRUE(files::exists(at("Saves/a.txt")));
    EXPECT_TRUE(files::removeRecursive(at("never-was")));
    EXPECT_FALSE(files::createDirectories(at("Saves/a.txt/sub")));  // a file is in the way
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    const std::string path = at("Game");
    // A megabyte with a zero byte inside catches a write or read that stops early, at a partial
    // transfer or at the end of a C string.
    std::string big(1 << 20, 'x');
    big[12345] = '\0';
    ASSERT_TRUE(files::writeFileAtomically(path, "old"));
    ASSERT_TRUE(files::writeFileAtomically(path, big));
    EXPECT_EQ(files::readFile(path), big);
    EXPECT_EQ(files::listRecursive(dir), std::vector<std::string>{path});
}

TEST_F(FilesTest, FailedWritesAreReportedAndChangeNothing) {
    ASSERT_TRUE(files::createDirectories(at("folder")));
    ASSERT_TRUE(files::writeFileAtomically(at("folder/kept"), "kept"));
    EXPECT_FALSE(files::writeFileAtomically(at("no/such/folder/Game"), "data"));
    EXPECT_FALSE(files::writeFileAtomically(at("folder"), "data"));  // a folder is in the way
    EXPECT_FALSE(files::writeFileAtomically("", "data"));
    // A temporary file left behind by one of the failed writes would show up in this listing.
    EXPECT_EQ(files::listRecursive(dir), (std::vector<std::string>{at("folder"), at("folder/kept")}));
    EXPECT_EQ(files::readFile(at("folder/kept")), "kept");
}

TEST_F(FilesTest, ReadFileAnswersNoneForWhatCannotBeRead) {
    EXPECT_EQ(files::readFile(at("missing")), std::nullopt);
    EXPECT_EQ(files::readFile(dir), std::nullopt);
    // An empty file is readable, so it answers an empty string and not none.
    ASSERT_TRUE(files::writeFileAtomically(at("empty"), ""));
    EXPECT_EQ(files::readFile(at("empty")), std::string());
}

// Sets a variable for one scope and restores it at the end. A null value unsets it, while an empty
// string sets it to empty; the documents path is tested with both.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (const char* o = getenv(name.c_str())) old = o;
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

TEST(DocumentsFolder, PathComesFromTheOverrideTheEnvironmentOrHome) {
    struct Case {
        const char* documents;
        const char* xdg;
        const char* override;
        const char* want;
    };
    // The order of precedence is override, ZUVALO_DOCUMENTS, XDG_DATA_HOME, HOME. An empty
    // override or an empty ZUVALO_DOCUMENTS counts as unset, so the next source is used.
    const Case cases[] = {
        {"/srv/docs", "/xdg", "", "/srv/docs"},
        {nullptr, "/xdg", "", "/xdg/zuvalo"},
        {"", "/xdg", "", "/xdg/zuvalo"},
        {nullptr, "relative/xdg", "", "/home/player/.local/share/zuvalo"},  // relative XDG paths are ignored
        {nullptr, nullptr, "", "/home/player/.local/share/zuvalo"},
        {"/srv/docs", "/xdg", "/tmp/test-docs", "/tmp/test-docs"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& k : cases) {
        ScopedEnv d("ZUVALO_DOCUMENTS", k.documents);
        ScopedEnv x("XDG_DATA_HOME", k.xdg);
        files::setDocumentsPathForTesting(k.override);
        EXPECT_EQ(files::documentsPath(), k.want) << (k.documents ? k.documents : "-") << " " << (k.xdg ? k.xdg : "-");
    }
    // The override outlives the test, so it is cleared for whatever runs next in this process.
    files::setDocumentsPathForTesting("");
}

}  // namespace
