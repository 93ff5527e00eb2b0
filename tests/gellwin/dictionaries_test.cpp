/*
 * Exercises dictionary helpers in three groups: copies with one entry changed, lists kept under a
 * key, and entries looked up by object identity. The copying helpers answer a new dictionary,
 * while the list helpers and setObjectForPointer change the one passed in. GwReference is checked
 * beside them: it compares by the identity of the object it wraps, and it keeps that object alive.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace pf;

TEST(DictionaryCopies, SetRemoveAndRenameKeysWithoutTouchingTheReceiver) {
    auto d = record({{"a", num(1)}, {"b", num(2)}});
    EXPECT_EQ(gw::dictionaryWithValueForKey(*d, num(3), "c")->description(), "{a = 1; b = 2; c = 3}");
    EXPECT_EQ(gw::dictionaryWithValueForKey(*d, nullptr, "a")->description(), "{b = 2}");  // none removes
    EXPECT_EQ(gw::dictionaryWithoutKey(*d, str("b"))->description(), "{a = 1}");
    EXPECT_EQ(gw::dictionaryWithKeyReplacingKey(*d, str("z"), str("a"))->description(), "{b = 2; z = 1}");
    // A missing old key adds nothing: z does not appear, and the copy has the same entries as d.
    EXPECT_EQ(gw::dictionaryWithKeyReplacingKey(*d, str("z"), str("missing"))->description(), "{a = 1; b = 2}");
    // Replacing a key with itself must keep the entry; storing the value first and removing the
    // old key last would lose it.
    EXPECT_EQ(gw::dictionaryWithKeyReplacingKey(*d, str("a"), str("a"))->description(), "{a = 1; b = 2}");
    EXPECT_EQ(d->description(), "{a = 1; b = 2}");
}

TEST(DictionaryLists, PerKeyListsAreCreatedOnFirstUse) {
    auto series = MutableDictionary::make();
    gw::addObjectToMutableArrayForKey(*series, str("ep1"), str("s1"));
    gw::addObjectToMutableArrayForKey(*series, str("ep2"), str("s1"));
    gw::addObjectToMutableArrayForKey(*series, str("ep9"), str("s2"));
    EXPECT_EQ(series->description(), "{s1 = (ep1, ep2); s2 = (ep9)}");
    MutableArray& created = GwMutableArrayForKey(*series, str("s3"));
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(series->objectForKey("s3"), &created);  // stored, not just answered
    EXPECT_EQ(&GwMutableArrayForKey(*series, str("s1")), series->objectForKey("s1"));
}

TEST(DictionaryLists, AValueThatIsNoMutableListIsAFailure) {
    auto d = record({{"fixed", strings({"a"})}, {"text", str("x")}});
    std::string reported;
    // The sink writes into the local reported, so the old sink has to go back before the test
    // ends. EXPECT carries on after a failed check and so still reaches that line.
    LogSink old = setLogSink([&](const std::string& line) { reported = line; });
    EXPECT_THROW(GwMutableArrayForKey(*d, str("fixed")), Failure);
    EXPECT_NE(reported.find("[res isKindOfClass:[NSMutableArray class]]"), std::string::npos) << reported;
    EXPECT_THROW(gw::addObjectToMutableArrayForKey(*d, num(1), str("text")), Failure);
    setLogSink(old);
}

TEST(Reference, KeysByIdentityNotByValue) {
    auto a = str("same"), b = str("same");
    ASSERT_TRUE(a->isEqual(b));
    // Three values meet two keys, so the third value is dropped. The count would be 1 if the equal
    // strings a and b were taken as one key.
    auto d = gw::dictionaryWithValuesPointerKeys(*strings({"first", "second", "unpaired"}), *Array::of({a, b}));
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(text(gw::objectForPointer(*d, a)), "first");
    EXPECT_EQ(text(gw::objectForPointer(*d, b)), "second");
    EXPECT_EQ(gw::objectForPointer(*d, str("same")), nullptr);
    gw::setObjectForPointer(*d, str("replaced"), a);
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(text(gw::objectForPointer(*d, a)), "replaced");

    auto ra = gw::reference(*a);
    EXPECT_TRUE(ra->isEqual(GwReference::referenceWithObject(a)));
    EXPECT_FALSE(ra->isEqual(gw::reference(*b)));
    EXPECT_FALSE(ra->isEqual(a));
    EXPECT_EQ(ra->hash(), GwReference::referenceWithObject(a)->hash());
    EXPECT_EQ(ra->copy().get(), ra.get());
}

TEST(Reference, HoldsItsObject) {
    Weak<String> watched;
    Ref<GwReference> r;
    {
        auto s = str("kept");
        watched = s.get();
        r = gw::reference(*s);
    }
    EXPECT_EQ(watched.get(), r->referencedObject());
    // The comparison above would also hold with null on both sides, so this makes sure the string
    // outlives s, with r as its only owner.
    ASSERT_NE(watched.get(), nullptr);
    r = nullptr;
    EXPECT_EQ(watched.get(), nullptr);
}
