/*
 * Checks regular expressions from pattern text to matched substring. A pattern is compiled first,
 * and one that is malformed or would grow too large raises GwRegexException at that point.
 * Matching then works on the UTF-8 bytes of the subject, and a search for a substring answers null
 * where nothing matches. Some tests use GwRegex itself, others the shorthand functions that take
 * the pattern as text.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

namespace {
// Lists the matches from left to right in one short string, where an empty match shows as a gap
// between commas.
std::string all(const char* pattern, const char* subject) {
    return gw::shortDescription(*GwRegex::regexWithPattern(pattern)->allMatchingSubstringsOfString(subject));
}
}  // namespace

TEST(Regex, AGroupThatTookNoPartIsTheSharedEmptyString) {
    auto captured = gw::substringsCapturedByPattern("ac", "a(b)?c");
    ASSERT_TRUE(captured);
    ASSERT_EQ(captured->count(), 2u);
    EXPECT_EQ(text((*captured)[0]), "ac");
    // Compared by address, since a group that took no part is marked by this one shared object.
    // Entry 0 is the whole match, so the group is entry 1.
    EXPECT_EQ((*captured)[1], GwRegex::null());
    auto took = gw::substringsCapturedByPattern("xabc", "a(b)?(c)");
    EXPECT_EQ(gw::shortDescription(*took), "[ abc, b, c ]");
    EXPECT_NE((*took)[1], GwRegex::null());
    EXPECT_EQ(gw::substringsCapturedByPattern("zz", "a(b)?c"), nullptr);
    EXPECT_EQ(perform(&GwRegex::staticClass(), "null").get(), GwRegex::null());
}

TEST(Regex, EscapedPatternsMatchThemselvesOnly) {
    EXPECT_EQ(gw::escapedPattern("a.b"), "a\\.b");
    // With no bracket or brace open before them, ] and } are plain characters and need no
    // backslash.
    EXPECT_EQ(gw::escapedPattern("x]}y"), "x]}y");
    const char* literals[] = {"a.b", "$(x)*+?", "[1]{2}", "a|b\\c^", "caf\u00e9 (1)"};
    for (const char* literal : literals) {
        std::string pattern = gw::escapedPattern(literal);
        EXPECT_EQ(text(gw::substringMatchedByPattern(std::string("<<") + literal + ">>", pattern)), literal) << pattern;
    }
    EXPECT_FALSE(gw::matchedByPattern("axb", gw::escapedPattern("a.b")));
}

TEST(Regex, ABadPatternRaisesWithTheCompilerText) {
    try {
        GwRegex::regexWithPattern("a(b");
        FAIL() << "compiled";
    } catch (const GwRegexException& e) {
        EXPECT_STREQ(GwRegexException::name(), "GwRegexException");
        // rfind with position 0 tests for a prefix. The wording after it comes from the regex
        // compiler and can differ by platform, so only its presence is checked.
        EXPECT_EQ(e.reason().rfind("Could not compile regex \"a(b\": ", 0), 0u) << e.reason();
        EXPECT_GT(e.reason().size(), std::string("Could not compile regex \"a(b\": ").size());
    }
    EXPECT_THROW(gw::matchedByPattern("x", "*["), Failure);  // a Failure, as the runtime's handlers expect
}

TEST(Regex, NonAsciiSubjectsAreCutAtByteOffsetsOfTheMatch) {
    EXPECT_EQ(text(gw::substringMatchedByPattern("le caf\u00e9 cr\u00e8me", "c.*e$")), "caf\u00e9 cr\u00e8me");
    EXPECT_EQ(text(gw::substringMatchedByPattern("na\u00efve", "a.")), "a\u00ef");  // a multi-byte "."
    EXPECT_EQ(all("[^ ]+", "\u65e5\u672c \u8a9e"), "[ \u65e5\u672c, \u8a9e ]");
    // A match may end inside a character: its bytes are kept, the broken character as U+FFFD.
    auto r = GwRegex::regexWithPattern("a\xc3");
    // The last letter is the two bytes C3 A9 and the pattern ends with C3, so the match stops
    // between them.
    EXPECT_EQ(text(r->matchedSubstringOfString("xa\u00e9")), "a\ufffd");
}

// For a* on baaac the matches are empty at 0, aaa from 1 to 4, empty before the c at 4, and empty
// at the end, 5. After an empty match the search has to step on, since starting again at the same
// place would never end.
TEST(Regex, EmptyMatchesMoveOnByOneCharacter) {
    struct Case {
        const char* pattern;
        const char* subject;
        const char* expected;
    } cases[] = {
        {"a*", "baaac", "[ , aaa, ,  ]"},
        {"x*", "", "[  ]"},
        {"x*", "\u00e9\u00e9", "[ , ,  ]"},  // one step per character, not per byte
        {"^a", "aaa", "[ a ]"},             // later searches do not start a new line
        {"[0-9]+", "a1b22c333", "[ 1, 22, 333 ]"},
        {"z", "abc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(all(c.pattern, c.subject), c.expected) << c.pattern << " in " << c.subject;
}

TEST(Regex, ByteRangesAreCheckedAgainstTheBytes) {
    auto r = GwRegex::regexWithPattern("[a-z]+");
    std::string bytes = std::string("12abc") + '\0' + "def";
    EXPECT_EQ(text(r->matchedSubstringOfUTF8BytesFromLength(bytes, 0, 4)), "ab");
    // The last argument is an end offset, not a count from the start: 3 and 9 cover bytes 3 to 8,
    // and the NUL at 5 cuts the match to bc.
    EXPECT_EQ(text(r->matchedSubstringOfUTF8BytesFromLength(bytes, 3, 9)), "bc");
    EXPECT_EQ(text(r->matchedSubstringOfUTF8BytesFromLength(bytes, 5, 9)), "def");  // past a NUL byte
    EXPECT_EQ(r->matchedSubstringOfUTF8BytesFromLength(bytes, 0, 2), nullptr);
    // A negative start, an end past the 9 bytes and a start beyond the end each answer null, just
    // as a search without a match does.
    for (auto [from, length] : {std::pair{-1L, 3L}, std::pair{0L, 10L}, std::pair{4L, 3L}})
        EXPECT_EQ(r->matchedSubstringOfUTF8BytesFromLength(bytes, from, length), nullptr) << from << ", " << length;
}

TEST(Regex, OptionsAndTheNoSubFlag) {
    EXPECT_TRUE(gw::matchedByPatternOptions("HELLO", "hel+o", REG_ICASE));
    EXPECT_FALSE(gw::matchedByPattern("HELLO", "hel+o"));
    // REG_NEWLINE lets ^ match after a line break; without it, as in the next check, ^ holds only
    // at the start of the subject.
    EXPECT_EQ(text(gw::substringMatchedByPatternOptions("one\ntwo", "^t.*", REG_NEWLINE)), "two");
    EXPECT_EQ(gw::substringMatchedByPattern("one\ntwo", "^t.*"), nullptr);
    auto nosub = GwRegex::regexWithPatternOptions("b", REG_NOSUB);
    EXPECT_TRUE(nosub->matchesString("abc"));
    EXPECT_THROW(nosub->matchedSubstringOfString("abc"), Failure);  // it knows no positions
}

TEST(Regex, PatternsThatWouldExpandWithoutBoundAreRefused) {
    const std::string plusses(20, '+');
    // Optional copies count towards the 500: x{3,503} has 503 - 3 = 500 and compiles, while
    // (ab){2,600} has 598 and does not. Nested counts multiply towards the 10000: three levels of
    // {30} make 30 * 30 * 30 = 27000 parts.
    struct Case {
        std::string pattern;
        std::string subject;
        const char* refusal;  // none: the pattern compiles and matches the subject
    } cases[] = {
        {"a" + plusses, "aaa", "its stacked repetitions expand it beyond 10000 parts"},
        {"a{1000}{1000}", "a", "its stacked repetitions expand it beyond 10000 parts"},
        {"((a{30}){30}){30}", "a", "its stacked repetitions expand it beyond 10000 parts"},
        {"(x|(a+)+)+" + plusses, "a", "its stacked repetitions expand it beyond 10000 parts"},
        {"(x|a?){2,3}(b*){0,300}", "a", "it repeats parts that can match nothing beyond 500 copies"},
        {"(^$|b){2,600}", "b", "it repeats parts that can match nothing beyond 500 copies"},
        {"(a*){0,600}", "a", "it repeats parts that can match nothing beyond 500 copies"},
        {"([[-la9]9{,9963}0)", "90", "it repeats parts that can match nothing beyond 500 copies"},
        {"(ab){2,600}", "abab", "it repeats parts that can match nothing beyond 500 copies"},
        {"a{0,501}", "a", "it repeats parts that can match nothing beyond 500 copies"},
        {"a{0,500}b", "aab", nullptr},
        {"x{3,503}", "xxx", nullptr},
        {"^a*++++", "aaa", "it copies copies of parts that can match nothing more than 3 levels deep"},
        {"\\b((((a?)+)+)+)+", "a", "it copies copies of parts that can match nothing more than 3 levels deep"},
        {"$<*+++++", "a", "it copies copies of parts that can match nothing more than 3 levels deep"},
        {"^a*+++", "aaa", nullptr},
        {"^((a*)+b)+", "aab", nullptr},
        {"a" + std::string(12, '+'), "aaa", nullptr},
        {"(a?b)+++++++++", "abab", nullptr},
        {"(a*){0,200}", "a", nullptr},
        {std::string(1001, 'a'), "a", "longer than 1000 bytes"},
        {std::string(1000, 'a'), std::string(1000, 'a'), nullptr},
        {"a++++", "aaa", nullptr},
        {"(ab){2,3}c*", "xababc", nullptr},
        {"[[:alpha:]{}]+\\{[0-9]{1,4}\\}", "ab{12}", nullptr},
        {"a{,20}b", "aab", nullptr},
    };
    // Stacked plusses are limited more tightly on a part that can match nothing: ^a*+++ compiles
    // and ^a*++++ does not, while (a?b) takes nine, since each copy must match a b. Braces inside
    // a bracket expression or after a backslash are text, not repetitions.
    for (const auto& c : cases) {
        try {
            auto r = GwRegex::regexWithPattern(c.pattern);
            EXPECT_EQ(c.refusal, nullptr) << c.pattern;
            EXPECT_TRUE(r->matchesString(c.subject)) << c.pattern;
        } catch (const GwRegexException& e) {
            // Stops the test on a null refusal, which must not be appended to the string below.
            ASSERT_NE(c.refusal, nullptr) << c.pattern << ": " << e.reason();
            EXPECT_EQ(e.reason(), "Could not compile regex \"" + c.pattern + "\": " + c.refusal);
        }
    }
}
