/*
 * Checks the string helpers in gw, mostly through tables whose rows one loop feeds to the function
 * under test. Positions and lengths count characters rather than bytes, so many rows hold accented
 * or Japanese text. Each loop streams the row's input into the assertion, so a failure names its
 * row.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

// The range is half-open and a negative index counts back from the end: in "abcdef", -2 becomes 4,
// so -2 to 6 gives "ef". Indices past either end are clamped, and a start at or after the end
// gives an empty string, not a failure.
TEST(StringSlice, IndicesCountCharactersFromEitherEnd) {
    // In the ill-formed row the literal is split after \xff, because a hex escape would otherwise
    // take the following b as another digit.
    struct Case {
        const char* text;
        long from, to;
        const char* expected;
    } cases[] = {
        {"abcdef", 1, -1, "bcde"},
        {"abcdef", -2, 6, "ef"},
        {"abcdef", 4, 2, ""},
        {"abcdef", -10, 2, "ab"},
        {"abcdef", 0, 100, "abcdef"},
        {"abcdef", -3, -1, "de"},
        {"abcdef", 0, -10, ""},
        {"abcdef", 6, 6, ""},
        {"abcdef", 3, 3, ""},
        {"\"quoted\"", 1, -1, "quoted"},
        {"h\u00e9llo", 1, 3, "\u00e9l"},
        {"\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8", -2, 100, "\u30b9\u30c8"},
        {"a\xff" "b", 1, 2, "\xff"},  // an ill-formed byte is one character
        {"", -1, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gw::sliceFromTo(c.text, c.from, c.to), c.expected) << c.text << " [" << c.from << ", " << c.to << ")";
    EXPECT_EQ(gw::sliceFrom("abcdef", -2), "ef");
    EXPECT_EQ(gw::sliceTo("abcdef", -1), "abcde");
    EXPECT_EQ(gw::sliceFrom("h\u00e9llo", 1), "\u00e9llo");
}

// A word is a run between separators, so leading, trailing and doubled spaces add nothing, and the
// \r\n between c and d is a single gap.
TEST(StringWords, CountsRunsOfNonSpace) {
    struct Case {
        const char* text;
        std::size_t words;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"one", 1},
        {"  two  words  ", 2},
        {"trailing ", 1},
        {"a\tb\nc\r\nd", 4},
        {"no\u00a0break\u2003em", 3},  // separators beyond ASCII
        {"\u00e9t\u00e9 \u00e0 Paris", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(gw::wordCount(c.text), c.words) << c.text;
}

TEST(StringWords, SplitStripAndNormalizeAgree) {
    const char* messy = " \t walk  to\nthe\u2003door \r\n";
    EXPECT_EQ(gw::shortDescription(*gw::componentsSeparatedByWhitespace(messy)), "[ walk, to, the, door ]");
    EXPECT_EQ(gw::normalizeWhitespace(messy), "walk to the door");
    // Only the ends are cut: the double space and the newline inside stay, which
    // normalizeWhitespace turns into single spaces.
    EXPECT_EQ(gw::strip(messy), "walk  to\nthe\u2003door");
    EXPECT_EQ(gw::strip(" \n "), "");
    EXPECT_TRUE(gw::componentsSeparatedByWhitespace("  ")->empty());
    // The second argument is a set of separators, and empty pieces are dropped: ";;" and the final
    // comma leave no entry.
    EXPECT_EQ(gw::shortDescription(*gw::componentsSeparatedBy("a,b;;c,", ",;")), "[ a, b, c ]");
    EXPECT_EQ(gw::shortDescription(*gw::componentsSeparatedBy("x\u00b7y", "\u00b7")), "[ x, y ]");
}

// Decoding entities first would turn "&lt;b&gt;" into a tag and lose it. An entity needs its
// semicolon, so "&amp" stays as it is.
TEST(StringMarkup, StripHTMLRemovesTagsThenEntitiesInOrder) {
    struct Case {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<b>bold</b> text", "bold text"},
        {"a < b", "a < b"},                       // an unclosed "<" keeps the rest
        {"x<br/>y<unclosed", "xy<unclosed"},
        {"&LT;tag&Gt;", "<tag>"},                 // entities ignore case
        {"&amp;lt;", "&lt;"},                     // &amp; comes last: no double decoding
        {"Tom &amp; Jerry&apos;s &QUOT;show&quot;", "Tom & Jerry's \"show\""},
        {"&lt;b&gt;", "<b>"},                     // tags go before entities are decoded
        {"<a href=\"x\">link</a> &amp;&amp;", "link &&"},
        {"&amp", "&amp"},
    };
    for (const auto& c : cases) EXPECT_EQ(gw::stripHTML(c.html), c.expected) << c.html;
}

// Removal runs from an opening parenthesis to the first closing one: "(a(b)c)" loses "(a(b)" and
// keeps "c)". Spaces around a removed part stay, hence the two between a and c.
TEST(StringMarkup, PurgingParenthesesDoesNotNest) {
    EXPECT_EQ(gw::stringByPurgingParentheticalText("a (b) c (d)"), "a  c ");
    EXPECT_EQ(gw::stringByPurgingParentheticalText("(a(b)c)"), "c)");
    EXPECT_EQ(gw::stringByPurgingParentheticalText("x (unclosed"), "x (unclosed");
}

TEST(StringCase, SharedPrefixAndSuffixLengthsIgnoreCase) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t prefix, suffix;
    } cases[] = {
        {"Hello", "HELP", 3, 0},
        {"walking", "TALKING", 0, 6},
        {"\u00c9COLE", "\u00e9cole", 5, 5},
        {"abc", "", 0, 0},
        {"same", "SAME", 4, 4},
        {"\u00df", "ss", 0, 0},  // one character against two
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw::sharedCaseInsensitivePrefixLength(c.a, c.b), c.prefix) << c.a << " / " << c.b;
        EXPECT_EQ(gw::sharedCaseInsensitiveSuffixLength(c.a, c.b), c.suffix) << c.a << " / " << c.b;
    }
}

// The order is exactly -1, 0 or 1. Comparing raw codes would put "BANANA" before "apple", as
// capitals come first in ASCII; folding puts it after.
TEST(StringCase, EqualityAndOrderUseFullCaseFolding) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Stra\u00dfe", "STRASSE", 0},
        {"\u00c9t\u00e9", "\u00e9T\u00c9", 0},
        {"e\u0301", "\u00c9", 0},  // canonically equivalent
        {"apple", "BANANA", -1},
        {"b", "A", 1},
        {"", "a", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw::compareIgnoringCase(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(gw::isEqualToStringIgnoringCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

TEST(StringCase, HasPrefixUnderOptions) {
    struct Case {
        const char* s;
        const char* prefix;
        unsigned options;
        bool expected;
    } cases[] = {
        {"Hello world", "HELLO", gw::kCaseInsensitiveSearch, true},
        {"Hello world", "HELLO", 0, false},
        {"Hello world", "Hello", 0, true},
        {"Hi", "Hello", gw::kCaseInsensitiveSearch, false},
        {"r\u00e9sum\u00e9", "RESUME", gw::kCaseInsensitiveSearch | gw::kDiacriticInsensitiveSearch, true},
        {"r\u00e9sum\u00e9", "RESUME", gw::kCaseInsensitiveSearch, false},
        {"e\u0301t\u00e9", "\u00c9", gw::kCaseInsensitiveSearch, true},
        {"abc", "", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gw::hasPrefixOptions(c.s, c.prefix, c.options), c.expected) << c.s << " / " << c.prefix << " / " << c.options;
}

// The rest of the text is left alone, so "hELLO" does not become "Hello". An empty string has no
// first character and is refused.
TEST(StringCase, CapitalizesTheFirstCharacterOnly) {
    EXPECT_EQ(gw::stringWithCapitalizedFirstLetter("hello world"), "Hello world");
    EXPECT_EQ(gw::stringWithCapitalizedFirstLetter("\u00e9lan"), "\u00c9lan");
    EXPECT_EQ(gw::stringWithCapitalizedFirstLetter("hELLO"), "HELLO");
    EXPECT_THROW(gw::stringWithCapitalizedFirstLetter(""), Failure);
}

// A range is a location and a length. For "abcdef", -2 starts at 6 - 2 = 4 and leaves 2, while 10
// is clamped to 6 and leaves 0.
TEST(StringRange, RangeAfterClampsLikeASliceStart) {
    struct Case {
        const char* text;
        long index;
        gw::Range expected;
    } cases[] = {
        {"abcdef", 2, {2, 4}},  {"abcdef", -2, {4, 2}}, {"abcdef", -10, {0, 6}},
        {"abcdef", 10, {6, 0}}, {"h\u00e9llo", 1, {1, 4}}, {"", 0, {0, 0}},
    };
    for (const auto& c : cases) {
        gw::Range r = gw::rangeAfter(c.text, c.index);
        EXPECT_EQ(r, c.expected) << c.text << " after " << c.index << ": " << r.location << "+" << r.length;
    }
    EXPECT_EQ(gw::rangeAfterRange("abcdef", {1, 2}), (gw::Range{3, 3}));
    // The given range would end at 2 + 5 = 7, past the text, so the result starts at 3 with
    // nothing left.
    EXPECT_EQ(gw::rangeAfterRange("abc", {2, 5}), (gw::Range{3, 0}));
}

TEST(StringSearch, BeforeAndCharacterSets) {
    EXPECT_EQ(gw::stringBefore("key=value=x", "="), "key");
    EXPECT_EQ(gw::stringBefore("novalue", "="), "novalue");
    EXPECT_EQ(gw::stringBefore("=lead", "="), "");
    EXPECT_TRUE(gw::containsCharactersInSet("h\u00e9llo", "x\u00e9"));
    EXPECT_FALSE(gw::containsCharactersInSet("hello", "xyz\u00e9"));
    EXPECT_FALSE(gw::containsCharactersInSet("hello", ""));
}

// The nullptr ends the list, so "ignored" is not stored. An accented letter comes back as its base
// letter plus a combining accent, and an ill-formed byte becomes U+FFFD.
TEST(StringUnicode, Utf8StringArrayDecomposesUpToTheFirstNone) {
    auto list = GwUtf8StringArray({"\u00e9t\u00e9", "plain", nullptr, "ignored"});
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(text((*list)[0]), "e\u0301te\u0301");
    EXPECT_EQ(text((*list)[1]), "plain");
    EXPECT_EQ(text((*GwUtf8StringArray({"a\xff"}))[0]), "a\ufffd");
}
