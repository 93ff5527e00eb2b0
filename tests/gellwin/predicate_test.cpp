/*
 * Checks the predicate language: a format string is parsed into a GwPredicate, which then filters
 * a list or finds the first match in it. Tables of formats run against three records whose
 * differences matter, since Cleo has no room and Bert's age is a double. Formats that cannot be
 * parsed, or that nest too deeply, have to raise Failure during parsing, before any record is
 * looked at.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

namespace {

Ref<Array> cast() {
    return Array::of({record({{"name", str("Alma")}, {"age", num(31)}, {"room", record({{"name", str("attic")}})}}),
                      record({{"name", str("Bert")}, {"age", Number::withDouble(12.5)}, {"room", record({{"name", str("hall")}})}}),
                      record({{"name", str("Cleo")}, {"age", num(70)}})});
}

// Takes the name of each record in order, so that a filtered list can be compared as one short
// string.
std::string names(const Array& a) { return gw::shortDescription(*valueForKey(&a, "name")); }

}  // namespace

TEST(Predicate, FormatsOfTheSubset) {
    auto people = cast();
    // These locals keep the arguments alive, because the table holds bare pointers to them.
    auto attic = str("attic");
    auto key = str("room.name");
    auto eighty = num(80);
    // Cleo's room.name is none. That equals the equally missing nothing.here, which lets her
    // through the == row although 70 is not above 80, and for the same reason the != row drops
    // her.
    struct Case {
        const char* format;
        std::vector<Object*> args;
        const char* expected;
    } cases[] = {
        {"name == 'Bert'", {}, "[ Bert ]"},
        {"name != \"Bert\"", {}, "[ Alma, Cleo ]"},
        {"age < 31", {}, "[ Bert ]"},
        {"age <= 31", {}, "[ Alma, Bert ]"},
        {"age > 12.5", {}, "[ Alma, Cleo ]"},
        {"age >= -1", {}, "[ Alma, Bert, Cleo ]"},
        {"name BEGINSWITH 'Cl'", {}, "[ Cleo ]"},
        {"name endswith 'a'", {}, "[ Alma ]"},
        {"name CONTAINS 'er'", {}, "[ Bert ]"},
        {"room.name == %@", {attic}, "[ Alma ]"},
        {"%K == 'hall'", {key}, "[ Bert ]"},
        {"room.name == nothing.here OR age > %@", {eighty}, "[ Cleo ]"},  // a missing value equals only none
        {"room.name != nothing.here", {}, "[ Alma, Bert ]"},
        {"age > 20 AND NOT (name == 'Cleo')", {}, "[ Alma ]"},
        {"NOT age > 20 OR name == 'Cleo' AND age > 60", {}, "[ Bert, Cleo ]"},  // AND binds tighter than OR
        {"(name == 'Alma' OR name == 'Bert') AND age < 20", {}, "[ Bert ]"},
        {"name > 20", {}, ""},          // a string is not ordered against a number
        {"age CONTAINS '1'", {}, ""},   // string tests need strings
        {"name == 'it\\'s'", {}, ""},
    };
    // In the row that mixes NOT, OR and AND, NOT covers only age > 20, which lets Bert in, and
    // Cleo passes the AND pair. If OR bound tighter, every match would also need age > 60 and Bert
    // would fall out.
    for (const auto& c : cases) {
        auto p = GwPredicate::predicateWithFormat(c.format, Args(c.args.data(), c.args.size()));
        EXPECT_EQ(gw::shortDescription(*valueForKey(gw::filteredArrayUsingPredicate(*people, *p), "name")), c.expected)
            << c.format;
    }
}

TEST(Predicate, SelfAndTheArrayOperations) {
    auto words = strings({"door", "key", "doormat"});
    EXPECT_EQ(gw::shortDescription(*gw::filteredArrayUsingPredicateFormat(*words, "SELF BEGINSWITH %@", {str("door")})),
              "[ door, doormat ]");
    EXPECT_TRUE(gw::containsObjectMatchingPredicateFormat(*words, "self == 'key'"));
    EXPECT_FALSE(gw::containsObjectMatchingPredicateFormat(*words, "SELF == 'lock'"));
    // Both door and doormat match; the first in list order is the answer.
    EXPECT_EQ(text(gw::objectMatchingPredicateFormat(*words, "SELF ENDSWITH 'r' OR SELF ENDSWITH 't'")), "door");
    EXPECT_EQ(gw::objectMatchingPredicateFormat(*words, "SELF == 'lock'"), nullptr);
    EXPECT_EQ(names(*gw::filteredArrayUsingPredicateFormat(*cast(), "room.name BEGINSWITH 'h' AND age < 13")), "[ Bert ]");
}

TEST(Predicate, FormatsOutsideTheSubsetFailWithTheirPlace) {
    struct Case {
        const char* format;
        // Positions count characters from 0: in name LIKE 'a*' the word LIKE starts at 5, and in
        // age > 1 extra the leftover text starts at 8.
        const char* message;
    } cases[] = {
        {"name LIKE 'a*'", "predicate format \"name LIKE 'a*'\": expected a comparison at character 5"},
        {"name == 'open", "unterminated string"},
        {"(age > 1", "expected \")\""},
        {"age > 1 extra", "unexpected text at character 8"},
        {"name == %@", "more arguments asked for than given"},
        {"name == %d", "expected %@ or %K"},
        {"", "expected a key path, a literal or an argument at character 0"},
        {"a. == 1", "expected a key after \".\""},
        {"age == 1 AND", "expected a key path"},
    };
    for (const auto& c : cases) {
        try {
            GwPredicate::predicateWithFormat(c.format);
            ADD_FAILURE() << "parsed: " << c.format;
        } catch (const Failure& f) {
            EXPECT_NE(std::string(f.what()).find(c.message), std::string::npos) << f.what();
        }
    }
    // %K stands for a key path and needs a string, so a number in its place is refused.
    auto notAKey = num(1);
    Object* args[] = {notAKey};
    EXPECT_THROW(GwPredicate::predicateWithFormat("%K == 1", args), Failure);
}

TEST(Predicate, FormatsNestedTooDeeplyFailInsteadOfExhaustingTheStack) {
    auto repeated = [](std::string_view part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += part;
        return out;
    };
    const std::string comparison = "age > 1";
    auto inParentheses = [&](int levels) { return repeated("(", levels) + comparison + repeated(")", levels); };
    // A chain of ANDs has no parentheses but still counts against the depth: kMaxDepth terms
    // parse, 100000 do not.
    auto chain = [&](int terms) { return comparison + repeated(" AND " + comparison, terms - 1); };
    // NOT and the parenthesis after it each use up a level, so 60 pairs make 120 and are refused,
    // although 60 of either alone would fit.
    struct Case {
        std::string format;
        bool parses;
    } cases[] = {
        {inParentheses(GwPredicate::kMaxDepth), true},
        {inParentheses(GwPredicate::kMaxDepth + 1), false},
        {inParentheses(6500), false},
        {repeated("NOT ", GwPredicate::kMaxDepth - 2) + comparison, true},  // an even count: the comparison itself
        {repeated("NOT ", 16000) + comparison, false},
        {chain(GwPredicate::kMaxDepth), true},
        {chain(100000), false},
        {repeated("NOT (", 60) + comparison + repeated(")", 60), false},
    };
    auto people = cast();
    for (const auto& c : cases) {
        try {
            auto p = GwPredicate::predicateWithFormat(c.format);
            EXPECT_TRUE(c.parses) << c.format.size();
            // Each age in the cast is above 1, so all 3 records match however the comparison is
            // wrapped. The messages print the size because the longest format has over a million
            // characters.
            EXPECT_EQ(gw::filteredArrayUsingPredicate(*people, *p)->count(), 3u) << c.format.size();
        } catch (const Failure& f) {
            EXPECT_FALSE(c.parses) << c.format.size();
            EXPECT_NE(std::string(f.what()).find("nested deeper than 100 levels"), std::string::npos) << f.what();
        }
    }
}
