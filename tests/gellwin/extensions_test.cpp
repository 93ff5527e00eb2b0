/*
 * Calls the library's operations through perform, by selector name, to check that receivers take
 * object arguments and give back objects. A table covers operations that answer a value, each
 * compared through its short description. Separate tests cover operations that change their
 * receiver, where the effect is read from the receiver afterwards, and the registration of classes
 * in a registry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support.h"

using namespace pf;

// The operations as the engine and the description language reach them: by selector, with object
// arguments, answers boxed.
TEST(Extensions, OperationsAnswerBySelector) {
    auto abc = strings({"a", "b", "c"});
    auto d = record({{"a", num(1)}, {"b", num(2)}});
    auto set = Set::make();
    set->addObject(str("b"));
    // Negative positions count from the end: in abcdef, sliceFrom 1 to -1 stops before index 5 and
    // gives bcde, and rangeAfter -2 starts at 6 - 2 = 4 with length 2. A range is listed as
    // location and length, so what follows [ 1, 2 ] starts at 1 + 2 = 3 and is 3 long.
    struct Case {
        Ref<Object> receiver;
        const char* selector;
        // Held as Ref so that the arguments live as long as the table; the loop passes on bare
        // pointers to them.
        std::vector<Ref<Object>> args;
        // A yes or no answer comes back boxed and so reads 1 or 0.
        const char* expected;  // the answer's short description
    } cases[] = {
        {str("abcdef"), "sliceFrom:to:", {num(1), num(-1)}, "bcde"},
        {str("abcdef"), "sliceFrom:", {num(-2)}, "ef"},
        {abc, "sliceTo:", {num(-1)}, "[ a, b ]"},
        {str("  two  words "), "wordCount", {}, "2"},
        {str("<i>x</i> &amp; y"), "stripHTML", {}, "x & y"},
        {str("Walk"), "sharedCaseInsensitivePrefixLength:", {str("WALL")}, "3"},
        {str("Hello"), "hasPrefix:options:", {str("HE"), num(gw::kCaseInsensitiveSearch)}, "1"},
        {str("abcdef"), "rangeAfter:", {num(-2)}, "[ 4, 2 ]"},
        {str("abcdef"), "rangeAfterRange:", {numbers({1, 2})}, "[ 3, 3 ]"},
        {str("a (b) c"), "stringByPurgingParentheticalText", {}, "a  c"},
        {str("ab"), "stringByRepeating:", {num(3)}, "ababab"},
        {str("x"), "stringByPrependingString:", {str("pre")}, "prex"},
        {str("a.b"), "escapedPattern", {}, "a\\.b"},
        {str("ac"), "substringsCapturedByPattern:", {str("a(b)?c")}, "[ ac,  ]"},
        {str("AC"), "matchedByPattern:options:", {str("ac"), num(REG_ICASE)}, "1"},
        {abc, "_1", {}, "b"},
        {abc, "reversedArray", {}, "[ c, b, a ]"},
        {abc, "arrayByInsertingObject:atIndex:", {str("x"), num(0)}, "[ x, a, b, c ]"},
        {abc, "arrayByReplacingObjectAtIndex:withObject:", {num(2), str("x")}, "[ a, b, x ]"},
        {abc, "arrayByIntersectingWithContainer:", {set}, "[ b ]"},
        {abc, "zippedArrayWith:", {numbers({1})}, "[ [ a, 1 ] ]"},
        {abc, "filteredArrayUsingPredicateFormat:", {str("SELF != %@"), str("b")}, "[ a, c ]"},
        {abc, "containsObjectMatchingPredicateFormat:", {str("SELF == 'c'")}, "1"},
        {abc, "objectMatchingPredicate:", {GwPredicate::predicateWithFormat("SELF > 'a'")}, "b"},
        {abc, "isEmpty", {}, "0"},
        {d, "dictionaryWithKey:replacingKey:", {str("z"), str("a")}, "{b = 2; z = 1}"},
        {d, "dictionaryWithValue:forKey:", {num(5), str("a")}, "{a = 5; b = 2}"},
        {str("x"), "pairedWith:", {num(1)}, "[ x, 1 ]"},
        {str("x"), "tupleWith:with:", {num(1), num(2)}, "[ x, 1, 2 ]"},
        {str("b"), "containedIn:", {abc}, "1"},
        {d, "arrayWithValuesForKeys2:", {str("b"), str("a")}, "[ 2, 1 ]"},
        {num(2), "numberByAddingDouble:", {Number::withDouble(0.25)}, "2.25"},
        {set, "toArray", {}, "[ b ]"},
        {&Set::staticClass(), "setWithUnionOfArrays:", {abc, strings({"d"})}, "{ a b c d }"},
    };
    for (const auto& c : cases) {
        std::vector<Object*> args;
        for (const auto& a : c.args) args.push_back(a.get());
        Ref<Object> answer = perform(c.receiver, sel(c.selector), Args(args.data(), args.size()));
        // Stops the test on an empty answer, because the next check dereferences it.
        ASSERT_TRUE(answer) << c.selector;
        EXPECT_EQ(gw::shortDescription(*answer), c.expected) << c.selector;
    }
    // One value meets three keys, and the first key gets it. The lookup has to use that very
    // element of abc, since an equal new string would be a different pointer.
    Ref<Object> byPointer = perform(&Dictionary::staticClass(), "dictionaryWithValues:pointerKeys:", {strings({"v"}), abc});
    EXPECT_EQ(text(gw::objectForPointer(*as<Dictionary>(byPointer.get()), (*abc)[0])), "v");
}

TEST(Extensions, InPlaceOperationsBySelector) {
    auto list = strings({"a", "b", "c"})->mutableCopy();
    // Moving index 0 to 2 turns a, b, c into b, c, a; reversing that gives a, c, b.
    perform(list, "moveObjectAtIndex:toIndex:", {num(0), num(2)});
    perform(list, "reverseArrayInPlace");
    auto groups = MutableDictionary::make();
    // No list exists under series yet, so this call creates it, and the next one has to answer
    // that same stored list, not a copy.
    perform(groups, "addObject:toMutableArrayForKey:", {str("ep"), str("series")});
    Ref<Object> same = perform(groups, "mutableArrayForKey:", {str("series")});
    EXPECT_EQ(gw::shortDescription(*list), "[ a, c, b ]");
    EXPECT_EQ(gw::shortDescription(*same), "[ ep ]");
    EXPECT_EQ(same.get(), groups->objectForKey("series"));
}

TEST(Extensions, ClassesRegisterWithoutCoding) {
    ClassRegistry registry;
    gwRegisterClasses(registry);
    ASSERT_NE(registry.classNamed("GwRegex"), nullptr);
    EXPECT_FALSE(registry.isCodable(*registry.classNamed("GwReference")));
    Ref<Object> regex = perform(&GwRegex::staticClass(), "regexWithPattern:", {str("o+")});
    EXPECT_EQ(text(perform(regex, "matchedSubstringOfString:", {str("foo")})), "oo");
}
