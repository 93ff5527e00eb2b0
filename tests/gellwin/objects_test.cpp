/*
 * Checks helpers that work across kinds of object: membership tests, sending one selector per
 * element, picking values by key, building tuples and joining sets. A dictionary used as a
 * collection stands for its keys. The helpers that take a bare argument list read it up to the
 * first null, and an object of the wrong kind raises Failure.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

TEST(ObjectCollections, ContainmentInListsSetsAndDictionaryKeys) {
    auto set = Set::make();
    // Stored as the integer 2 and later sought as the double 2.0, so membership has to go by
    // numeric value, not by number kind.
    set->addObject(num(2));
    struct Case {
        Ref<Object> object;
        Ref<Object> collection;
        bool contained;
    } cases[] = {
        {str("b"), strings({"a", "b"}), true},
        {str("z"), strings({"a", "b"}), false},
        {Number::withDouble(2.0), set, true},
        {str("key"), record({{"key", num(0)}}), true},
        {num(0), record({{"key", num(0)}}), false},  // values do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw::containedIn(*c.object, *c.collection), c.contained) << c.object->description();
        EXPECT_EQ(gw::notContainedIn(*c.object, *c.collection), !c.contained) << c.object->description();
    }
    EXPECT_THROW(gw::containedIn(*str("a"), *str("abc")), Failure);  // a string is no collection
}

TEST(ObjectCollections, PerformForEachSendsEveryElement) {
    auto sink = MutableArray::make();
    gw::performSelectorForEachObjectIn(*sink, sel("addObject:"), *strings({"a", "b"}));
    auto set = Set::make();
    set->addObject(str("c"));
    gw::performSelectorForEachObjectIn(*sink, sel("addObject:"), *set);
    gw::performSelectorForEachObjectIn(*sink, sel("addObject:"), *record({{"k", num(1)}}));
    EXPECT_EQ(gw::shortDescription(*sink), "[ a, b, c, k ]");
    // The elements are taken before the first send, so a receiver may grow its own list.
    gw::performSelectorForEachObjectIn(*sink, sel("addObject:"), *sink);
    // The list held a, b, c and k, and each is appended once more: 4 + 4 = 8.
    EXPECT_EQ(sink->count(), 8u);
}

TEST(ObjectValues, ValuesForKeysInOrderAndUpToTheFirstNone) {
    auto d = record({{"a", num(1)}, {"b", str("two")}, {"c", num(3)}});
    EXPECT_EQ(gw::shortDescription(*gw::arrayWithValuesForKeys(*d, *strings({"c", "a"}))), "[ 3, 1 ]");
    auto a = str("a"), b = str("b"), c = str("c");
    Object* keys[] = {a, b, nullptr, c};
    // The null at index 2 ends the list, so c is not looked up and 3 stays out of the answer.
    EXPECT_EQ(gw::shortDescription(*gw::arrayWithValuesForKeys2(*d, keys)), "[ 1, two ]");
    // Starting at the null itself gives an empty list, not a null answer.
    EXPECT_TRUE(gw::arrayWithValuesForKeys2(*d, Args(keys + 2, 2))->empty());
    // Here a key without a value raises Failure; it is not skipped, and the list is not cut short.
    EXPECT_THROW(gw::arrayWithValuesForKeys(*d, *strings({"a", "missing"})), Failure);
}

TEST(ObjectValues, TuplesAndNumbers) {
    EXPECT_EQ(gw::shortDescription(*gw::tupleWithWith(str("use"), str("key"), str("door"))), "[ use, key, door ]");
    // An integer receiver still yields a double, so the half is kept. 2.5 has an exact binary
    // form, which is why the sum can be compared with plain equality.
    auto sum = gw::numberByAddingDouble(*num(2), 0.5);
    EXPECT_EQ(sum->kind(), Number::Kind::Double);
    EXPECT_EQ(sum->doubleValue(), 2.5);
    EXPECT_THROW(gw::pairedWith(str("alone"), nullptr), Failure);  // a list holds no none
}

TEST(SetOperations, UnionsUpToTheFirstNoneAndListing) {
    auto ab = strings({"a", "b"});
    auto bc = strings({"b", "c"});
    auto ignored = strings({"ignored"});
    Object* lists[] = {ab, bc, nullptr, ignored};
    auto u = gw::setWithUnionOfArrays(lists);
    EXPECT_EQ(gw::shortDescription(*u), "{ a b c }");
    EXPECT_EQ(gw::shortDescription(*gw::toArray(*u)), "[ a, b, c ]");
    Object* sets[] = {u, nullptr};
    EXPECT_EQ(gw::setWithUnionOfSets(sets)->count(), 3u);
    EXPECT_TRUE(gw::isEmpty(*gw::setWithUnionOfSets(Args(sets + 1, 1))));
    Object* wrong[] = {ab};
    EXPECT_THROW(gw::setWithUnionOfSets(wrong), Failure);
}
