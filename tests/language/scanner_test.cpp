/*
 * Feeds short texts to ZuScanner and checks the tokens, their values, the line numbers and the
 * errors. scan puts the text in a temporary file, calls next until it answers 0 and joins the
 * rendered tokens, so a table row needs only a text and the expected string. The value and the
 * error message are rendered before the next call, because one ZuTokenValue is reused for the
 * whole text. An error is a token like the others, and scanning goes on behind it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/runtime/runtime.h"
#include "zuvalo/language/scanner.h"

namespace {

struct ScanCase {
    std::string text;
    std::string tokens;
    friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.text; }
};

// unique_ptr does not call its deleter for a null pointer, so a failed fopen does not reach
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The rewind is needed because writing leaves the position at the end, where the scanner would
// find no text. The temporary file vanishes when it is closed.
std::unique_ptr<std::FILE, FileCloser> fileWith(const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> f(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), f.get());
    std::rewind(f.get());
    return f;
}

// The code decides which field of the value may be read: object, number or integer. The default
// case takes the code for a character, as with '{'; a new named token needs its own case here, or
// it would be cut down to a meaningless character.
std::string render(int code, const ZuTokenValue& v, const ZuScanner& scanner) {
    switch (code) {
        case kZuTokenError: return "ERROR(" + scanner.errorMessage() + ")";
        case kZuTokenEntity: return "ENTITY(" + static_cast<pf::String*>(v.object)->str() + ")";
        case kZuTokenString: return "STRING(" + static_cast<pf::String*>(v.object)->str() + ")";
        case kZuTokenDouble: return pf::format("DOUBLE(%g)", v.number);
        case kZuTokenInt: return pf::format("INT(%d)", v.integer);
        case kZuTokenGlobal: return "GLOBAL";
        case kZuTokenFileRef: return "FILEREF";
        case kZuTokenDict: return "DICT";
        case kZuTokenYes: return "YESTOKEN";
        case kZuTokenNo: return "NOTOKEN";
        case kZuTokenSize: return "SIZE";
        case kZuTokenColor: return "COLOR";
        case kZuTokenRect: return "RECT";
        case kZuTokenInclude: return "INCLUDE";
        default: return std::string("'") + static_cast<char>(code) + "'";
    }
}

std::string scan(const std::string& text, int* lines = nullptr) {
    // Declared before the scanner, so that it is closed only after the scanner is gone.
    auto file = fileWith(text);
    ZuScanner scanner(file.get());
    std::string out;
    ZuTokenValue value{};
    for (int code = scanner.next(value); code != 0; code = scanner.next(value))
        out += (out.empty() ? "" : " ") + render(code, value, scanner);
    if (lines) *lines = scanner.lineNumber();
    return out;
}

}  // namespace

class ScannerTokens : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannerTokens, CutsTextIntoTokens) { EXPECT_EQ(scan(GetParam().text), GetParam().tokens) << GetParam().text; }

// The longest match wins: YESx is an entity, not YES and x. What cannot continue a token starts
// the next one, so "5." gives INT(5) and STRING(.), since a double needs a digit behind the point.
// ".5" is a string, but "-.5" a double. Integers out of the 32-bit range are clamped to its ends.
// Outside quotes the two bytes of an accented letter give two errors, and an unclosed quote is one
// error, after which the rest is scanned as usual.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScannerTokens,
    testing::Values(ScanCase{".5", "STRING(.5)"}, ScanCase{"-.5", "DOUBLE(-0.5)"}, ScanCase{"0.5", "DOUBLE(0.5)"},
                    ScanCase{"5.", "INT(5) STRING(.)"}, ScanCase{"1e5", "INT(1) STRING(e5)"},
                    ScanCase{"0x10", "INT(0) STRING(x10)"}, ScanCase{"5.5.5", "DOUBLE(5.5) STRING(.5)"},
                    ScanCase{"A.b", "ENTITY(A) STRING(.b)"}, ScanCase{"a.B", "STRING(a.B)"},
                    ScanCase{"-x", "ERROR(Unknown character) STRING(x)"}, ScanCase{"-5", "INT(-5)"},
                    ScanCase{"#includes", "INCLUDE STRING(s)"},
                    ScanCase{"#Include", "ERROR(Unknown character) ENTITY(Include)"},
                    ScanCase{"YESx Yes YES NO", "ENTITY(YESx) ENTITY(Yes) YESTOKEN NOTOKEN"},
                    ScanCase{"FILE Global Dict Size Color Rect", "FILEREF GLOBAL DICT SIZE COLOR RECT"},
                    ScanCase{"Dicts Item_2 _x", "ENTITY(Dicts) ENTITY(Item_2) STRING(_x)"},
                    ScanCase{"\"a\"\"b\" \"\"", "STRING(a) STRING(b) STRING()"},
                    ScanCase{"( ) + , : ; = @ [ ] { }", "'(' ')' '+' ',' ':' ';' '=' '@' '[' ']' '{' '}'"},
                    ScanCase{"a\r\nb", "STRING(a) ERROR(Unknown character) STRING(b)"},
                    ScanCase{"99999999999 -99999999999", "INT(2147483647) INT(-2147483648)"},
                    ScanCase{"123456789012345678901234567890", "INT(2147483647)"},
                    ScanCase{"x // comment ( ]\ny", "STRING(x) STRING(y)"}, ScanCase{"a // last line", "STRING(a)"},
                    ScanCase{"\"open", "ERROR(Unknown character) STRING(open)"},
                    ScanCase{"\"caf\xc3\xa9\"", "STRING(caf\xc3\xa9)"},
                    ScanCase{"\"bad \xc3\x28\" x", "ERROR(Invalid UTF-8 in quoted string) STRING(x)"},
                    ScanCase{"\"\xc0\x80\"", "ERROR(Invalid UTF-8 in quoted string)"},
                    ScanCase{"\xc3\xa9", "ERROR(Unknown character) ERROR(Unknown character)"},
                    ScanCase{"\"a//b\"", "STRING(a//b)"}));

TEST(Scanner, QuotedStringsUnescapeNewlinesBeforeBackslashes) {
    struct Case {
        std::string text, value;
    };
    // The order shows in a\\nb: the second backslash and the n become a newline first, which
    // leaves one backslash before it. Unescaping backslashes first would give other text. \t is no
    // known escape and stays as two characters.
    for (const Case& c : {Case{R"("a\nb")", "a\nb"}, Case{R"("a\\b")", "a\\b"}, Case{R"("a\\nb")", "a\\\nb"},
                          Case{R"("a\tb")", "a\\tb"}, Case{R"("\\\\")", "\\\\"}}) {
        auto file = fileWith(c.text);
        ZuScanner scanner(file.get());
        ZuTokenValue value{};
        ASSERT_EQ(scanner.next(value), kZuTokenString) << c.text;
        EXPECT_EQ(static_cast<pf::String*>(value.object)->str(), c.value) << c.text;
    }
}

TEST(Scanner, CountsLinesInBlanksAndStringsOnly) {
    int lines = 0;
    // Of the five newlines two lie inside the quoted string and one ends the comment; all of them
    // count.
    EXPECT_EQ(scan("a\n\"x\ny\nz\"\nb // c\n", &lines), "STRING(a) STRING(x\ny\nz) STRING(b)");
    EXPECT_EQ(lines, 6);  // five newlines after line 1
    scan("", &lines);
    EXPECT_EQ(lines, 1);
}

TEST(Scanner, ReportsAnInvalidStringOnTheLineWhereItStarts) {
    auto file = fileWith("a\n\"x\n\xff\ny\" b");
    ZuScanner scanner(file.get());
    ZuTokenValue value{};
    ASSERT_EQ(scanner.next(value), kZuTokenString);
    ASSERT_EQ(scanner.next(value), kZuTokenError);
    EXPECT_EQ(scanner.errorLine(), 2);
    EXPECT_EQ(scanner.lineNumber(), 4);
    EXPECT_EQ(scanner.next(value), kZuTokenString);
}

TEST(Scanner, AFileThatCannotBeReadFailsInsteadOfEndingTheProgram) {
    // A folder opens but does not read: the scanner's read fails.
    std::unique_ptr<std::FILE, FileCloser> folder(std::fopen("/tmp", "rb"));
    ASSERT_NE(folder, nullptr);
    ZuScanner scanner(folder.get());
    ZuTokenValue value{};
    // Flex's default answer to a failed read is to print a message and exit, which would end the
    // whole test program. Here the failure has to arrive as an exception.
    try {
        scanner.next(value);
        ADD_FAILURE() << "a token was read";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Could not read the file: input in flex scanner failed");
    }
}
