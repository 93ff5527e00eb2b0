/*
 * Runs the shared parser over small trees of files written to a temporary folder and checks the
 * order of the declarations, the error text and the state left behind. A test writes its files and
 * calls parsePath, which turns a thrown pf::Failure into its message, then reads results or error
 * from the same ZuParser::parser() object. That object outlives the single test, so parseResults
 * and error speak of its latest run and have to be read before the next parse. Bad inputs are rows
 * of a table that go through one parameterized test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/language/support.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"

namespace {

// Counts the entries of /proc/self/fd, one for an open descriptor of this process, so it works on
// Linux only. The iterator's own descriptor is counted too, but in both calls alike, so compare
// two counts and do not rely on a single one.
std::size_t openFileCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Answers "" on success and the message of a pf::Failure otherwise. Exceptions of other types pass
// through and fail the calling test.
std::string parsePath(const std::string& path) {
    try {
        ZuParser::parser()->parseFile(pf::str(path));
        return "";
    } catch (const pf::Failure& failure) {
        return failure.what();
    }
}

// The names of the top-level declarations with the file each came from.
std::string namesAndFiles(const TempFolder& folder) {
    std::string out;
    pf::Ref<pf::Array> results = ZuParser::parser()->parseResults();
    // The cast below is unchecked, so what stands at the top level has to be a ZuObjectDeclAst.
    for (const auto& d : *results) {
        auto* decl = static_cast<ZuObjectDeclAst*>(d.get());
        // Cuts the root and the slash behind it, so root + "/Rooms/b" becomes "Rooms/b". A path
        // shorter than the root would make substr throw.
        std::string file = decl->zuFilePath()->str().substr(folder.root().size() + 1);
        out += (out.empty() ? "" : " ") + decl->objectName()->str() + "@" + file;
    }
    return out;
}

}  // namespace

TEST(ParseDriver, ParsesIncludesLastLineFirstAndEachFilesOwnIncludesBeforeTheRest) {
    TempFolder folder;
    folder.write("Rooms/a.zu", "Item a { }\n#include b\nItem a2 { }\n#include \"sub/c.zu\"\n");
    folder.write("Rooms/b", "Item b { }");
    folder.write("Rooms/sub/c.zu", "#include d\nItem c { }");
    folder.write("Rooms/sub/d", "Item d { }");
    ASSERT_EQ(parsePath(folder.path("Rooms/a.zu")), "");
    // The file's own a and a2 come first, although an include stands between them. Then the last
    // include line is taken, sub/c.zu, with c and the d it includes, and only then b. The plain
    // "d" is found as Rooms/sub/d, so an include is resolved from the folder of the file that
    // names it.
    EXPECT_EQ(namesAndFiles(folder), "a@Rooms/a.zu a2@Rooms/a.zu c@Rooms/sub/c.zu d@Rooms/sub/d b@Rooms/b");
}

TEST(ParseDriver, AFileIncludedTwiceWithoutACycleIsParsedTwice) {
    TempFolder folder;
    folder.write("top.zu", "#include left\n#include right\n");
    folder.write("left", "#include shared");
    folder.write("right", "#include shared");
    folder.write("shared", "Item s { }");
    ASSERT_EQ(parsePath(folder.path("top.zu")), "");
    // shared is reached through left and through right. Neither chain meets the same file twice,
    // so this is no cycle and s is declared once for each path.
    EXPECT_EQ(namesAndFiles(folder), "s@shared s@shared");
}

TEST(ParseDriver, TwoRunsOfOneFileGiveIndependentResults) {
    TempFolder folder;
    std::string path = folder.write("a.zu", "Item a { }");
    ASSERT_EQ(parsePath(path), "");
    auto first = ZuParser::parser()->parseResults();
    ASSERT_EQ(parsePath(path), "");
    auto second = ZuParser::parser()->parseResults();
    ASSERT_EQ(first->count(), 1u);
    ASSERT_EQ(second->count(), 1u);
    // Both runs read the same text, so only the identity of the declarations can tell them apart.
    // A parser that handed out the first tree again would fail here.
    EXPECT_NE(first->objectAtIndex(0), second->objectAtIndex(0));
}

namespace {

// One row of the table of failing inputs. The name also becomes part of the test's name through
// the function at the end of the table, so it has to be unique and made of letters, digits and
// underscores. With no files the test parses a path that was not written.
struct BadFile {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // the first is parsed
    std::string error;                                       // with {root} for the folder
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

// Starts the search again from the front after a replacement, so it handles text with several
// marks, such as the five in the IncludeCycle row. It would not end if the root itself contained
// "{root}".
std::string withRoot(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{root}"); at != std::string::npos; at = text.find("{root}"))
        text.replace(at, 6, root);
    return text;
}

}  // namespace

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreReportedWithTheirFileAndLineAndLeaveNothingOpen) {
    TempFolder folder;
    for (const auto& [name, text] : GetParam().files) folder.write(name, text);
    // Counted after the files are written, so that a difference at the end comes from the parse.
    std::size_t openBefore = openFileCount();
    LogCapture log;
    std::string failure = parsePath(folder.path(GetParam().files.empty() ? "absent.zu" : GetParam().files[0].first));
    std::string error = withRoot(GetParam().error, folder.root());
    EXPECT_EQ(failure, error);
    ASSERT_NE(ZuParser::parser()->error(), nullptr);
    EXPECT_EQ(ZuParser::parser()->error()->str(), error);
    // The message comes back through the exception and error(), not the log, so a caller that logs
    // it reports it once.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Parse"), std::string::npos) << line;
    EXPECT_EQ(openFileCount(), openBefore);
    EXPECT_EQ(ZuParser::parser()->path(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, BadFiles,
    testing::Values(BadFile{"UnknownCharacterInAnIncludedFile",
                            {{"main.zu", "#include inc\nItem a {\n\n\n\n\n\n\n\n\n}\n"}, {"inc", "Item b {\n  ~\n}"}},
                            "{root}/inc:2: Unknown character"},
                    BadFile{"MissingFile",
                            {{"main.zu", "\n#include \"gone.zu\""}},
                            "{root}/main.zu:2: Could not open {root}/gone.zu"},
                    BadFile{"MissingFirstFile", {}, "Could not open {root}/absent.zu"},
                    BadFile{"IncludedFolder",
                            {{"main.zu", "Item a { }\n#include .\n"}},
                            "{root}/main.zu:2: Could not open {root}/.: it is not a regular file"},
                    BadFile{"IncludedDevice",
                            {{"main.zu", "#include \"../../../../../../../../../../dev/null\""}},
                            "{root}/main.zu:1: Could not open {root}/../../../../../../../../../../dev/null: it is not a "
                            "regular file"},
                    BadFile{"TooManyPoints",
                            {{"main.zu", "Item a {\n  Item b {\n    ref = 1\n    Flag ...x\n  }\n}"}},
                            "Cannot resolve relative name with 3 dots from {root}/main.zu:5"},
                    BadFile{"RelativeNameAtTheTopLevel",
                            {{"main.zu", "\nItem .foo { }"}},
                            "Cannot resolve relative name with 1 dots from {root}/main.zu:2"},
                    BadFile{
                        "IncludeCycle",
                        {{"a.zu", "#include b.zu"},
                         {"b.zu", "#include c.zu"},
                         {"c.zu", "#include \"sub/../a.zu\""},
                         {"sub/other.zu", ""}},
                        "{root}/c.zu:1: Include cycle: {root}/a.zu -> {root}/b.zu -> {root}/c.zu -> {root}/sub/../a.zu"},
                    BadFile{"SelfInclude",
                            {{"a.zu", "Item a { }\n#include a.zu"}},
                            "{root}/a.zu:2: Include cycle: {root}/a.zu -> {root}/a.zu"},
                    BadFile{"InvalidUtf8",
                            {{"a.zu", "Item a {\n  name = \"\xe2\x82\"\n}"}},
                            "{root}/a.zu:2: Invalid UTF-8 in quoted string"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(ParseDriver, AFailedParseLeavesNothingForTheNextOne) {
    TempFolder folder;
    std::string bad = folder.write("bad.zu", "Item a {\n b = 1\n c = \n");
    std::string good = folder.write("good.zu", "Item g {\n}\nItem h { ~ }");
    EXPECT_NE(parsePath(bad), "");
    EXPECT_EQ(parsePath(good), good + ":3: Unknown character");  // counted from 1 again
    EXPECT_EQ(namesAndFiles(folder), "g@good.zu");
    EXPECT_EQ(ZuParser::parser()->lineNumber(), 0);
}

TEST(ParseDriver, ASuccessfulRunClearsTheLastError) {
    TempFolder folder;
    EXPECT_NE(parsePath(folder.write("bad.zu", "Item")), "");
    ASSERT_NE(ZuParser::parser()->error(), nullptr);
    EXPECT_EQ(parsePath(folder.write("good.zu", "Item a { }")), "");
    EXPECT_EQ(ZuParser::parser()->error(), nullptr);
}

TEST(ParseDriver, TemplatesComeFromACachedSeparateParse) {
    TempFolder folder;
    // door is nested in room and lever comes from an included file, so the lookups below cover
    // both places a template can be found in.
    std::string room = folder.write("room.zu", "Item room {\n  Item door { }\n}\n#include extra");
    std::string extra = folder.write("extra", "Flag lever { }");
    ZuParser* parser = ZuParser::parser();
    auto found = parser->templateForObjectOfClassNamedInFile(pf::str("Item"), pf::str("door"), pf::str(room));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->objectName()->str(), "door");
    EXPECT_EQ(parser->templateForObjectOfClassNamedInFile(pf::str("Flag"), pf::str("lever"), pf::str(room))
                  ->zuFilePath()
                  ->str(),
              extra);
    // Class and name both have to match: lever exists, but as a Flag, so asking for an Item
    // answers null.
    EXPECT_EQ(parser->templateForObjectOfClassNamedInFile(pf::str("Item"), pf::str("lever"), pf::str(room)), nullptr);

    folder.write("room.zu", "Item other { }");  // the cache does not read the file again
    auto again = parser->templateForObjectOfClassNamedInFile(pf::str("Item"), pf::str("door"), pf::str(room));
    EXPECT_EQ(again, found);
    parser->clearTemplateCache();
    // With the cache empty the file is read again, and its new text holds no door.
    EXPECT_EQ(parser->templateForObjectOfClassNamedInFile(pf::str("Item"), pf::str("door"), pf::str(room)), nullptr);
}
