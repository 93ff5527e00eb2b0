#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

using namespace pf;

TEST(Number, EqualAcrossKindsByValueWithMatchingHash) {
    struct Case {
        Ref<Number> a, b;
        bool equal;
    } cases[] = {
        {Number::withBool(true), Number::withInt(1), true},
        {Number::withInt(3), Number::withDouble(3.0), true},
        {Number::withFloat(0.5f), Number::withDouble(0.5), true},
        {Number::withFloat(0.1f), Number::withDouble(0.1), false},
        {Number::withInt(2), Number::withDouble(2.5), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a->isEqual(c.b), c.equal) << c.a->description() << " vs " << c.b->description();
        if (c.equal) {
            EXPECT_EQ(c.a->hash(), c.b->hash());
        }
    }
    EXPECT_LT(Number::withInt(2)->compare(Number::withDouble(2.5)), 0);
}

TEST(Value, EqualByTypeAndMembers) {
    EXPECT_TRUE(Value::withPoint({1, 2})->isEqual(Value::withPoint({1, 2})));
    EXPECT_FALSE(Value::withPoint({1, 2})->isEqual(Value::withSize({1, 2})));
    EXPECT_EQ(std::string(Value::withRect({})->typeCode()), "{CGRect={CGPoint=ff}{CGSize=ff}}");
    EXPECT_THROW(Value::withPoint({})->rectValue(), Failure);
}

TEST(String, PathHelpersUseTextSemantics) {
    struct Case {
        const char* op;
        const char* in;
        const char* arg;
        const char* out;
    } cases[] = {
        {"append", "a/b", "c.zu", "a/b/c.zu"},
        {"append", "a/b/", "/c", "a/b/c"},
        {"append", "", "c", "c"},
        {"append", "/", "c", "/c"},
        {"deleteLast", "a/b/c.zu", "", "a/b"},
        {"deleteLast", "/c", "", "/"},
        {"deleteLast", "c", "", ""},
        {"last", "a/b/c.zu", "", "c.zu"},
        {"last", "a/b/", "", "b"},
        {"extension", "a/b.c/d.png", "", "png"},
        {"extension", "a/b.c/d", "", ""},
        {"extension", ".hidden", "", ""},
        {"deleteExtension", "a/room.zu", "", "a/room"},
    };
    for (const auto& c : cases) {
        std::string op = c.op, got;
        if (op == "append") got = path::append(c.in, c.arg);
        if (op == "deleteLast") got = path::deleteLast(c.in);
        if (op == "last") got = path::last(c.in);
        if (op == "extension") got = path::extension(c.in);
        if (op == "deleteExtension") got = path::deleteExtension(c.in);
        EXPECT_EQ(got, c.out) << op << "(" << c.in << ", " << c.arg << ")";
    }
}

TEST(Dictionary, KeysAreCopiedAndComparedByValue) {
    auto d = MutableDictionary::make();
    auto key = MutableArray::make();
    key->addObject(str("Item"));
    key->addObject(str("door"));
    d->setObjectForKey(Number::withInt(1), key);
    key->addObject(str("changed"));  // the stored key is a copy
    EXPECT_NE(d->objectForKey(Array::of({str("Item"), str("door")})), nullptr);
    d->setObjectForKey(Number::withInt(2), Number::withDouble(1.0));
    d->setObjectForKey(Number::withInt(3), Number::withInt(1));  // same key as 1.0
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(as<Number>(d->objectForKey(Number::withBool(true)))->intValue(), 3);
    d->removeObjectForKey(Array::of({str("Item"), str("door")}));
    EXPECT_EQ(d->count(), 1u);
    EXPECT_THROW(d->setObjectForKey(nullptr, "k"), Failure);
}

TEST(Dictionary, EqualityIsElementwiseAndIgnoresOrder) {
    auto a = MutableDictionary::make();
    auto b = MutableDictionary::make();
    a->setObjectForKey(str("1"), "x");
    a->setObjectForKey(Value::withPoint({1, 1}), "y");
    b->setObjectForKey(Value::withPoint({1, 1}), "y");
    b->setObjectForKey(str("1"), "x");
    EXPECT_TRUE(a->isEqual(b));
    b->setObjectForKey(str("2"), "x");
    EXPECT_FALSE(a->isEqual(b));
}

TEST(Array, RemovingAnObjectHeldOnlyByTheListIsSafe) {
    auto a = MutableArray::make();
    a->addObject(make<Object>());
    Object* only = a->objectAtIndex(0);
    a->removeObject(only);
    EXPECT_TRUE(a->empty());
    EXPECT_THROW(a->objectAtIndex(0), Failure);
}

TEST(Set, HoldsDistinctValues) {
    auto s = Set::make();
    s->addObject(str("a"));
    s->addObject(str("a"));
    s->addObject(Number::withInt(1));
    EXPECT_EQ(s->count(), 2u);
    EXPECT_TRUE(s->containsObject(Number::withDouble(1)));
    s->removeObject(str("a"));
    EXPECT_EQ(s->count(), 1u);
}

TEST(Set, FindsEveryMemberThroughGrowthRemovalAndRefillingAlsoWhenHashesCollide) {
    // Many numbers, whose hashes differ, and sets of one number each, whose hashes are all their count.
    struct Case {
        const char* name;
        std::function<Ref<Object>(int)> make;
        int count;
    };
    const Case cases[] = {
        {"distinct hashes", [](int i) -> Ref<Object> { return Number::withInt(i * 7919); }, 2000},
        {"one hash for all",
         [](int i) -> Ref<Object> {
             auto one = Set::make();
             one->addObject(Number::withInt(i));
             return one;
         },
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Set::make();
        for (int i = 0; i < c.count; ++i) s->addObject(c.make(i));
        for (int i = 0; i < c.count; i += 2) s->addObject(c.make(i));  // equal values are members already
        ASSERT_EQ(s->count(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; i += 3) s->removeObject(c.make(i));
        std::vector<int> order;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(s->containsObject(c.make(i)), i % 3 != 0) << i;
            if (i % 3) order.push_back(i);
        }
        std::size_t at = 0;  // the members keep the order they were added in
        for (const Ref<Object>& o : *s) EXPECT_TRUE(o->isEqual(c.make(order[at++])));
        s->removeAllObjects();
        EXPECT_FALSE(s->containsObject(c.make(1)));
        s->addObject(c.make(1));
        EXPECT_EQ(s->count(), 1u);
        EXPECT_TRUE(s->containsObject(c.make(1)));
    }
}

TEST(Color, NamedColoursAndEquality) {
    EXPECT_TRUE(Color::named("red")->isEqual(Color::rgba(1, 0, 0)));
    EXPECT_EQ(Color::named("no such colour").get(), nullptr);
    Color::defineNamed("zuTestColour", 0.25f, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Color::named("zuTestColour")->blue(), 0.75f);
}
