/*
 * Reads and writes object properties by name through valueForKey and setValueForKey, and along
 * dotted paths. Scalars are boxed on the way out and converted on the way in, and a setter or
 * accessor stands in for direct field access where the class offers one. Input that cannot fit its
 * key ends in a Failure.
 */
#include <gtest/gtest.h>

#include "tests/runtime/test_classes.h"

using namespace pf;

TEST(KeyValueCoding, ScalarsBoxKeepingTheirKind) {
    auto s = make<TestShape>();
    // The double is cut to the int field, 5.9 becoming 5, and reading it back gives an Int rather
    // than the Double that was put in.
    setValueForKey(s, Number::withDouble(5.9), "sides");
    setValueForKey(s, Number::withInt(2), "weight");
    EXPECT_EQ(s->sides_, 5);
    EXPECT_FLOAT_EQ(s->weight_, 2.0f);
    auto sides = valueForKey(s, "sides");
    EXPECT_EQ(as<Number>(sides.get())->kind(), Number::Kind::Int);
    EXPECT_EQ(as<Number>(valueForKey(s, "weight").get())->kind(), Number::Kind::Float);
}

TEST(KeyValueCoding, SetterIsPreferredOverTheField) {
    auto s = make<TestShape>();
    setValueForKey(s, Value::withPoint({1, 2}), "origin");
    EXPECT_EQ(s->setterCalls, 1);
    EXPECT_EQ(s->origin_, (Point{1, 2}));
    EXPECT_TRUE(valueForKey(s, "origin")->isEqual(Value::withPoint({1, 2})));
}

TEST(KeyValueCoding, ComputedKeyAnswersThroughItsAccessor) {
    auto s = make<TestShape>();
    s->sides_ = 4;
    // No field is called area; the accessor computes 4 * 2.5 = 10.
    EXPECT_FLOAT_EQ(as<Number>(valueForKey(s, "area").get())->floatValue(), 10.0f);
}

TEST(KeyValueCoding, NoObjectReleasesAnObjectFieldAndFailsForAScalar) {
    auto s = make<TestShape>();
    Weak<Object> held;
    {
        auto thing = make<TestShape>();
        held = thing.get();
        // The field holds a strong reference, so the object outlives the local that made it until
        // null is stored.
        setValueForKey(s, thing, "anything");
    }
    EXPECT_TRUE(held);
    setValueForKey(s, nullptr, "anything");
    EXPECT_FALSE(held);
    EXPECT_THROW(setValueForKey(s, nullptr, "sides"), Failure);
    EXPECT_THROW(setValueForKey(s, nullptr, "origin"), Failure);
}

TEST(KeyValueCoding, WrongTypeAndUnknownKeyFail) {
    auto s = make<TestShape>();
    EXPECT_THROW(setValueForKey(s, str("many"), "sides"), Failure);
    EXPECT_THROW(setValueForKey(s, Number::withInt(1), "label"), Failure);
    EXPECT_THROW(valueForKey(s, "colour"), Failure);
}

TEST(KeyValueCoding, StringFieldsAreCopied) {
    auto s = make<TestShape>();
    auto label = str("door");
    setValueForKey(s, label, "label");
    EXPECT_EQ(s->label_->str(), "door");
}

TEST(KeyValueCoding, KeyPathsWalkThroughObjectsAndDictionaries) {
    auto a = make<TestShape>();
    auto b = make<TestShape>();
    auto d = MutableDictionary::make();
    d->setObjectForKey(b, "inner");
    setValueForKey(a, d, "anything");
    // The walk goes from a to the dictionary, then to b under "inner", and sets sides there.
    setValueForKeyPath(a, Number::withInt(7), "anything.inner.sides");
    EXPECT_EQ(b->sides_, 7);
    EXPECT_EQ(as<Number>(valueForKeyPath(a, "anything.inner.sides").get())->intValue(), 7);
    // When the last step lands on a dictionary, an unknown key is added instead of failing.
    setValueForKeyPath(a, str("x"), "anything.fresh");
    EXPECT_EQ(as<String>(d->objectForKey("fresh"))->str(), "x");
    // A missing object in the middle of a path reads as null, whereas an unknown key on an object
    // throws.
    EXPECT_EQ(valueForKeyPath(a, "anything.missing.sides").get(), nullptr);
}
