/*
 * Exercises the runtime's value objects: boxed numbers and structs, path text, dictionaries,
 * arrays, sets and colours. Equality by value runs through nearly all of it, because dictionary
 * keys and set members are found that way, and equal values must therefore share a hash. The
 * longer Set tests compare the set with a simpler model, either a list of the expected indices or
 * a second set filled from empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

using namespace pf;

TEST(Number, EqualAcrossKindsByValueWithMatchingHash) {
    // The kind does not matter, just the number held. 0.5 is exact in both float and double and so
    // compares equal, while 0.1f widened to double is not the same number as 0.1.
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
            // Checked for equal pairs alone, since unequal numbers may share a hash.
            EXPECT_EQ(c.a->hash(), c.b->hash());
        }
    }
    EXPECT_LT(Number::withInt(2)->compare(Number::withDouble(2.5)), 0);
}

TEST(Value, EqualByTypeAndMembers) {
    EXPECT_TRUE(Value::withPoint({1, 2})->isEqual(Value::withPoint({1, 2})));
    // Both hold the same two floats, so it is the type that makes them unequal.
    EXPECT_FALSE(Value::withPoint({1, 2})->isEqual(Value::withSize({1, 2})));
    EXPECT_EQ(std::string(Value::withRect({})->typeCode()), "{CGRect={CGPoint=ff}{CGSize=ff}}");
    // Reading a value as another struct type throws instead of reinterpreting its members.
    EXPECT_THROW(Value::withPoint({})->rectValue(), Failure);
}

TEST(String, PathHelpersUseTextSemantics) {
    // Paths are handled as text, without looking at a file system. Appending leaves a single slash
    // at the joint, last ignores a trailing slash, and an extension is sought in the last
    // component alone, so the dot in "b.c" does not count and neither does the leading dot of
    // ".hidden". Just the append rows use arg.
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
    // A newly made array with the two original elements finds the entry, so lookup goes by the
    // elements and not by identity.
    EXPECT_NE(d->objectForKey(Array::of({str("Item"), str("door")})), nullptr);
    d->setObjectForKey(Number::withInt(2), Number::withDouble(1.0));
    d->setObjectForKey(Number::withInt(3), Number::withInt(1));  // same key as 1.0
    // Two entries remain: the array key, and one number key whose value went from 2 to 3.
    EXPECT_EQ(d->count(), 2u);
    // The bool true equals 1 and 1.0, so it reaches the same entry.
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
    // Replaces the value under an existing key, so the two dictionaries still have the same keys
    // and differ in one value.
    b->setObjectForKey(str("2"), "x");
    EXPECT_FALSE(a->isEqual(b));
}

TEST(Array, RemovingAnObjectHeldOnlyByTheListIsSafe) {
    auto a = MutableArray::make();
    a->addObject(make<Object>());
    // A raw pointer does not keep the object alive, so the list lets go of its last owner during
    // the removal, while the argument still points at it.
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
    // Membership follows number equality across kinds: the set holds an int and is asked for a
    // double.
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
             // Each member is itself a set holding one number. With all hashes alike, lookup has
             // to rely on isEqual, which is why this case uses fewer members.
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
        // Every value is made anew, so a duplicate is recognised by equality, not by its pointer.
        for (int i = 0; i < c.count; i += 2) s->addObject(c.make(i));  // equal values are members already
        ASSERT_EQ(s->count(), static_cast<std::size_t>(c.count));
        // Takes out each third value, starting with 0. Of 300 members 100 go and 200 stay, and the
        // rest must still be found after the gaps this leaves.
        for (int i = 0; i < c.count; i += 3) s->removeObject(c.make(i));
        std::vector<int> order;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(s->containsObject(c.make(i)), i % 3 != 0) << i;
            if (i % 3) order.push_back(i);
        }
        std::size_t at = 0;  // the members keep the order they were added in
        for (const Ref<Object>& o : *s) EXPECT_TRUE(o->isEqual(c.make(order[at++])));
        s->removeAllObjects();
        // An emptied set must not find an old member, and must take the same value as new
        // afterwards.
        EXPECT_FALSE(s->containsObject(c.make(1)));
        s->addObject(c.make(1));
        EXPECT_EQ(s->count(), 1u);
        EXPECT_TRUE(s->containsObject(c.make(1)));
    }
}

// Members come back by identity or only by value (strings made anew), in the earlier order or not.
TEST(Set, FilledAgainItReadsLikeANewSetFilledTheSameWay) {
    // Six objects cover the largest index in the cases, which is 5, and the membership checks
    // below also ask for those a case does not use.
    std::vector<Ref<Object>> objects;
    for (int i = 0; i < 6; ++i) objects.push_back(make<Object>());
    // The set is filled from before, then refilled from again. The lists vary where the second
    // filling leaves the order of the first: not at all, by stopping early, by going on longer, or
    // by a changed, missing, new or repeated member.
    struct Case {
        const char* name;
        std::vector<int> before, again;
    };
    const Case cases[] = {
        {"the same members in the same order", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"the first ones only", {0, 1, 2, 3}, {0, 1}},
        {"more after the earlier ones", {0, 1}, {0, 1, 2, 3}},
        {"another order", {0, 1, 2, 3}, {2, 0, 3, 1}},
        {"one left out in the middle", {0, 1, 2, 3}, {0, 2, 3}},
        {"one new in the middle", {0, 1, 2}, {0, 5, 1, 2}},
        {"each twice", {0, 1, 2}, {0, 0, 1, 1, 2, 2}},
        {"none", {0, 1, 2}, {}},
        {"into an empty set", {}, {1, 0}},
    };
    using Maker = std::function<Ref<Object>(int)>;
    const std::pair<const char*, Maker> makers[] = {
        {"the same objects", [&](int i) { return objects[static_cast<std::size_t>(i)]; }},
        {"equal strings", [](int i) -> Ref<Object> { return str("member " + std::to_string(i)); }},
    };
    for (const auto& [kind, member] : makers)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            // The fresh set gets the second filling alone and serves as the model for what the
            // refilled one must show.
            auto refilled = Set::make(), fresh = Set::make();
            for (int i : c.before) refilled->addObject(member(i));
            refilled->beginRefilling();
            EXPECT_EQ(refilled->count(), 0u);
            // Once refilling has begun, earlier members must not be visible, even if the set still
            // holds on to them.
            for (int i : c.before) EXPECT_FALSE(refilled->containsObject(member(i))) << i;
            for (int i : c.again) {
                refilled->addObject(member(i));
                fresh->addObject(member(i));
                // Compared after each addition, so the count has to be right during the refill and
                // not just at its end. For the doubled list it goes 1, 1, 2, 2, 3, 3.
                ASSERT_EQ(refilled->count(), fresh->count());
            }
            refilled->finishRefilling();
            // Turns the members into text in iteration order, so that comparing two lists checks
            // order as well as content.
            auto texts = [](const Set& s) {
                std::vector<std::string> t;
                for (const Ref<Object>& o : s) t.push_back(o->description());
                return t;
            };
            EXPECT_EQ(texts(*refilled), texts(*fresh));
            EXPECT_EQ(refilled->description(), fresh->description());
            EXPECT_TRUE(refilled->isEqual(fresh));
            for (int i = 0; i < 6; ++i) EXPECT_EQ(refilled->containsObject(member(i)), fresh->containsObject(member(i))) << i;
            // A refilled set must also stay usable for removal. If the second filling was empty,
            // member 0 is asked for and neither set has it.
            refilled->removeObject(member(c.again.empty() ? 0 : c.again.front()));
            fresh->removeObject(member(c.again.empty() ? 0 : c.again.front()));
            EXPECT_EQ(texts(*refilled), texts(*fresh));
        }
}

TEST(Set, AnEarlierMemberThatDoesNotComeBackIsLetGo) {
    struct Case {
        const char* name;
        bool firstComesBack;  // the one that stays was added first, so the refill keeps to the old order
        std::function<void(Set&)> end;
    };
    const Case cases[] = {
        {"at the end of the refill", true, [](Set& s) { s.finishRefilling(); }},
        {"at a removal", true, [](Set& s) { s.removeObject(str("nothing")); }},
        {"at emptying", true, [](Set& s) { s.removeAllObjects(); }},
        {"at the first member out of order", false, [](Set&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Set::make();
        auto stays = make<Object>();
        Weak<Object> gone;
        {
            auto leaving = make<Object>();
            gone = leaving.get();
            if (c.firstComesBack) s->addObject(stays);
            s->addObject(leaving);
            // Adding stays second means that, when it returns first in the refill, it breaks the
            // old order at once.
            if (!c.firstComesBack) s->addObject(stays);
        }
        s->beginRefilling();
        s->addObject(stays);
        // The weak reference is read right after this step, so the earlier member must be released
        // by now and not at some later use of the set. In the removal case the string was not a
        // member, yet asking to remove it is enough.
        c.end(*s);
        EXPECT_EQ(gone.get(), nullptr);
    }
}

TEST(Color, NamedColoursAndEquality) {
    EXPECT_TRUE(Color::named("red")->isEqual(Color::rgba(1, 0, 0)));
    // An unknown name gives null rather than a default colour, so callers can tell the two apart.
    EXPECT_EQ(Color::named("no such colour").get(), nullptr);
    Color::defineNamed("zuTestColour", 0.25f, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Color::named("zuTestColour")->blue(), 0.75f);
}
