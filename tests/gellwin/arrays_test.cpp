/*
 * Checks the list helpers: slicing, sorting by key, short descriptions, positions, moving,
 * copying, mapping, random choice and index lists. Most results are compared through their short
 * description, so one string covers both content and order. Tests of failures or random picks
 * install a log sink or number source that refers to locals, and put the old one back before they
 * end.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

TEST(ArraySlice, SameIndexRulesAsText) {
    auto letters = strings({"a", "b", "c", "d", "e", "f"});
    struct Case {
        long from, to;
        // A negative index counts from the end, so with six letters -2 means 4 and gives e and f.
        // Indexes still out of range are clamped: -10 becomes 0 and 100 becomes 6. A start at or
        // past the end gives an empty list, whose short description is empty text.
        const char* expected;
    } cases[] = {
        {1, -1, "[ b, c, d, e ]"}, {-2, 6, "[ e, f ]"}, {4, 2, ""},         {-10, 2, "[ a, b ]"},
        {0, 100, "[ a, b, c, d, e, f ]"}, {-3, -1, "[ d, e ]"}, {0, -10, ""}, {6, 9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gw::shortDescription(*gw::sliceFromTo(*letters, c.from, c.to)), c.expected) << c.from << ", " << c.to;
    EXPECT_EQ(gw::shortDescription(*gw::sliceFrom(*letters, -2)), "[ e, f ]");
    EXPECT_EQ(gw::shortDescription(*gw::sliceTo(*letters, 2)), "[ a, b ]");
    EXPECT_TRUE(gw::sliceFromTo(*Array::withVector({}), -1, 1)->empty());
}

TEST(ArraySort, ByKeyBothWaysKeepingEqualElementsInOrder) {
    auto people = Array::of({record({{"name", str("cy")}, {"age", num(30)}}),
                             record({{"name", str("al")}, {"age", num(25)}}),
                             record({{"name", str("bo")}, {"age", num(30)}}),
                             record({{"name", str("di")}, {"age", Number::withDouble(27.5)}})});
    auto names = [](const Ref<Array>& a) { return gw::shortDescription(*valueForKey(a, "name")); };
    EXPECT_EQ(names(gw::sortedArrayUsingKey(*people, "age")), "[ al, di, cy, bo ]");
    // Descending order is not the ascending result reversed: cy and bo are both 30 and keep their
    // original order, where a reversal would put bo first. The 27.5 also shows that whole and
    // fractional numbers compare by value.
    EXPECT_EQ(names(gw::sortedArrayUsingKeyAscending(*people, "age", false)), "[ cy, bo, di, al ]");
    EXPECT_EQ(names(gw::sortedArrayUsingKeyAscending(*people, "name", false)), "[ di, cy, bo, al ]");
    EXPECT_EQ(names(gw::sortedArrayUsingKeyAscending(*people, "name", true)), "[ al, bo, cy, di ]");
    EXPECT_EQ(names(people), "[ cy, al, bo, di ]");  // the receiver is untouched
}

TEST(ArraySort, StableOnLongLists) {
    std::vector<Ref<Object>> items;
    // Three groups of twenty, each element carrying its original position. The list is long
    // because some sorts keep equal elements in order only on short input.
    for (int i = 0; i < 60; ++i) items.push_back(record({{"group", num(i % 3)}, {"index", num(i)}}));
    for (bool ascending : {true, false}) {
        auto sorted = gw::sortedArrayUsingKeyAscending(*Array::withVector(items), "group", ascending);
        for (std::size_t i = 1; i < sorted->count(); ++i) {
            auto group = [&](std::size_t k) { return as<Number>(valueForKey((*sorted)[k], "group"))->intValue(); };
            auto index = [&](std::size_t k) { return as<Number>(valueForKey((*sorted)[k], "index"))->intValue(); };
            // Within a group the original positions must rise in both directions; only a change of
            // group follows the requested order.
            if (group(i) == group(i - 1)) EXPECT_LT(index(i - 1), index(i)) << "at " << i;
            else EXPECT_EQ(group(i) > group(i - 1), ascending) << "at " << i;
        }
    }
}

TEST(ArraySort, MissingValuesFirstAndKeyPathsAndCompareSelector) {
    // The second record has no tag and sorts first by tag, but its box.w of 9 puts it last by the
    // key path.
    auto items = Array::of({record({{"tag", str("b")}, {"box", record({{"w", num(2)}})}}),
                            record({{"box", record({{"w", num(9)}})}}),
                            record({{"tag", str("a")}, {"box", record({{"w", num(1)}})}})});
    auto tags = [](const Ref<Array>& a) {
        std::string out;
        for (const auto& o : *a) out += text(valueForKey(o, "tag")) + " ";
        return out;
    };
    EXPECT_EQ(tags(gw::sortedArrayUsingKey(*items, "tag")), "(none) a b ");
    EXPECT_EQ(tags(gw::sortedArrayUsingKey(*items, "box.w")), "a b (none) ");
    auto named = Array::of({record({{"tag", str("b")}}), record({{"tag", str("C")}}), record({{"tag", str("a")}})});
    // The default comparison is case-sensitive and puts capital C before the small letters; the
    // selector passed below changes that.
    EXPECT_EQ(tags(gw::sortedArrayUsingKey(*named, "tag")), "C a b ");
    EXPECT_EQ(tags(gw::sortedArrayUsingKeyAscendingCompareSelector(*named, "tag", true, sel("compareIgnoringCase:"))),
              "a b C ");
    EXPECT_EQ(tags(gw::sortedArrayUsingKeyAscendingCompareSelector(*named, "tag", false, sel("compareIgnoringCase:"))),
              "C b a ");
}

TEST(ArrayDescription, ShortFormsNestListsAndSets) {
    auto set = Set::make();
    set->addObject(str("x"));
    set->addObject(num(2));
    // An empty list gives empty text, so nested in another list it leaves a gap between two
    // commas. An empty set keeps its braces, and set elements are separated by spaces without
    // commas.
    struct Case {
        Ref<Object> object;
        const char* expected;
    } cases[] = {
        {Array::withVector({}), ""},
        {numbers({1, 2}), "[ 1, 2 ]"},
        {Array::of({str("a"), numbers({}), Array::of({str("b"), set})}), "[ a, , [ b, { x 2 } ] ]"},
        {Set::make(), "{ }"},
        {set, "{ x 2 }"},
        {str("plain"), "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw::shortDescription(*c.object), c.expected);
        EXPECT_EQ(text(perform(c.object, "shortDescription")), c.expected);  // the same through the selector
    }
}

TEST(ArrayPairs, ElementsByPosition) {
    // Positions count from zero, so z, the fourth element, answers to _3, and a pair has no _2.
    auto four = strings({"w", "x", "y", "z"});
    EXPECT_EQ(text(gw::_3(*four)), "z");
    EXPECT_EQ(text(perform(four, "_2")), "y");
    auto pair = gw::pairedWith(num(90), str("walk_up"));
    EXPECT_EQ(gw::shortDescription(*pair), "[ 90, walk_up ]");
    EXPECT_EQ(text(perform(pair, "_1")), "walk_up");
    EXPECT_THROW(gw::_2(*pair), Failure);
    // Zipping stops at the shorter list, so the 3 is left without a partner and dropped.
    EXPECT_EQ(gw::shortDescription(*gw::zippedArrayWith(*numbers({1, 2, 3}), *strings({"a", "b"}))), "[ [ 1, a ], [ 2, b ] ]");
}

TEST(ArrayInPlace, ReverseAndMoveShiftTheElementsBetween) {
    // The target is the element's index after the move. Moving 0 to 3 shifts b, c and d one place
    // left and puts a at index 3; moving 4 to 1 shifts b, c and d right.
    struct Case {
        long at, to;
        const char* expected;
    } moves[] = {
        {0, 3, "[ b, c, d, a, e ]"}, {4, 1, "[ a, e, b, c, d ]"}, {2, 2, "[ a, b, c, d, e ]"}, {0, 4, "[ b, c, d, e, a ]"},
    };
    for (const auto& m : moves) {
        auto list = strings({"a", "b", "c", "d", "e"})->mutableCopy();
        gw::moveObjectAtIndexToIndex(*list, m.at, m.to);
        EXPECT_EQ(gw::shortDescription(*list), m.expected) << m.at << " -> " << m.to;
    }
    auto list = strings({"a", "b", "c"})->mutableCopy();
    std::string reported;
    // Keeps the latest log line, since a bad index must be reported as well as thrown.
    LogSink old = setLogSink([&](const std::string& line) { reported = line; });
    // For three elements the valid indexes are 0 to 2. Unlike in slices, a negative index is
    // refused and does not count from the end.
    EXPECT_THROW(gw::moveObjectAtIndexToIndex(*list, 3, 0), Failure);
    EXPECT_NE(reported.find("atIndex 3 out of bounds 3!"), std::string::npos) << reported;
    EXPECT_THROW(gw::moveObjectAtIndexToIndex(*list, 0, -1), Failure);
    EXPECT_NE(reported.find("toIndex -1 out of bounds 3!"), std::string::npos) << reported;
    // The sink refers to a local string and must not outlive this test. The EXPECT checks above
    // carry on after a failure, so this line is still reached.
    setLogSink(old);

    // One even and one odd length, since with an odd count the middle element stays in place.
    for (auto [items, expected] : {std::pair{strings({"a", "b", "c", "d"}), "[ d, c, b, a ]"},
                                   std::pair{strings({"a", "b", "c"}), "[ c, b, a ]"}}) {
        auto m = items->mutableCopy();
        gw::reverseArrayInPlace(*m);
        EXPECT_EQ(gw::shortDescription(*m), expected);
        // This also shows that reversing the mutable copy left items alone; otherwise reversing it
        // here would give the original order.
        EXPECT_EQ(gw::shortDescription(*gw::reversedArray(*items)), expected);
    }
}

TEST(ArrayCopies, InsertReplaceRemoveAndIntersect) {
    auto abc = strings({"a", "b", "c"});
    // Inserting at the count appends, while one place further fails. Replacing needs an existing
    // element.
    EXPECT_EQ(gw::shortDescription(*gw::arrayByInsertingObjectAtIndex(*abc, str("x"), 3)), "[ a, b, c, x ]");
    EXPECT_EQ(gw::shortDescription(*gw::arrayByReplacingObjectAtIndexWithObject(*abc, 1, str("x"))), "[ a, x, c ]");
    EXPECT_THROW(gw::arrayByInsertingObjectAtIndex(*abc, str("x"), 4), Failure);
    EXPECT_THROW(gw::arrayByReplacingObjectAtIndexWithObject(*abc, -1, str("x")), Failure);
    // Both occurrences of a are removed, not just the first.
    EXPECT_EQ(gw::shortDescription(*gw::arrayByRemovingObjectsFromArray(*strings({"a", "b", "a", "c"}), *strings({"a"}))),
              "[ b, c ]");
    auto set = Set::make();
    // Added in the opposite order to the list, to show that the result follows the list's order.
    // With a dictionary as the container, its keys decide membership.
    set->addObject(str("c"));
    set->addObject(str("a"));
    EXPECT_EQ(gw::shortDescription(*gw::arrayByIntersectingWithContainer(*abc, *set)), "[ a, c ]");
    EXPECT_EQ(gw::shortDescription(*gw::arrayByIntersectingWithContainer(*abc, *record({{"b", num(1)}}))), "[ b ]");
    EXPECT_EQ(gw::shortDescription(*abc), "[ a, b, c ]");
}

TEST(ArrayMap, AnswersOfEachElementAndNoneIsAFailure) {
    auto lists = Array::of({strings({"a", "b"}), strings({"c"})});
    EXPECT_EQ(gw::shortDescription(*gw::mappedArrayUsingSelector(*lists, sel("anyObject"))), "[ a, c ]");
    // An empty list has no object to answer, and the mapping fails instead of skipping it or
    // storing a null.
    auto withEmpty = Array::of({strings({"a"}), Array::withVector({})});
    std::string reported;
    LogSink old = setLogSink([&](const std::string& line) { reported = line; });
    EXPECT_THROW(gw::mappedArrayUsingSelector(*withEmpty, sel("anyObject")), Failure);
    setLogSink(old);
    EXPECT_NE(reported.find("() returned nil to anyObject"), std::string::npos) << reported;
}

TEST(ArrayRandom, PicksByTheGeneratorModuloTheCount) {
    long next = 0;
    // The source reads next by reference, so each round of the loop chooses the number drawn.
    GwRandomSource old = gwSetRandomSource([&] { return next; });
    auto abc = strings({"a", "b", "c"});
    // With three elements, 5 leaves remainder 2 and picks c, and 2147483647 leaves 1 and picks b.
    for (auto [drawn, expected] : {std::pair{0L, "a"}, std::pair{5L, "c"}, std::pair{2147483647L, "b"}}) {
        next = drawn;
        EXPECT_EQ(text(gw::randomObject(*abc)), expected) << drawn;
    }
    // An empty list gives null; there is no count to divide by.
    EXPECT_EQ(gw::randomObject(*Array::withVector({})), nullptr);
    gwSetRandomSource(old);
}

TEST(ArrayIndices, AllIndicesAreTheNumbersUpToTheCount) {
    EXPECT_EQ(gw::shortDescription(*gw::indexSetWithAllIndices(*strings({"a", "b", "c"}))), "[ 0, 1, 2 ]");
    EXPECT_TRUE(gw::indexSetWithAllIndices(*Array::withVector({}))->empty());
}
