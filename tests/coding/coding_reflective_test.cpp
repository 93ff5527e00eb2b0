/*
 * Checks how the reflective coding base turns a class's declared fields into key lists and what it
 * does with such lists. The first two tests compare names, order included, for the walk itself and
 * for the encode and dealloc lists. The other two apply lists to live objects, one releasing
 * fields and one encoding through a recording coder.
 */
#include <gtest/gtest.h>

#include "tests/coding/coding_classes.h"

using namespace pf;

namespace {

std::vector<std::string> names(const Array* keys) {
    std::vector<std::string> out;
    for (const auto& k : *keys) out.push_back(as<String>(k.get())->str());
    return out;
}

using Names = std::vector<std::string>;

TEST(ReflectionKeyWalk, OwnFieldsFirstThenSuperclassesUpToTheStopClass) {
    struct Case {
        const char* what;
        const Class* cls;
        const Class* stop;
        std::optional<std::string_view> type;
        bool excludeCached;
        Names want;
    };
    const Class* reflective = &ZuCodingReflective::staticClass();
    // The type filter matches a field's whole type code. "i" with the walk stopped at KeyWalkBase
    // gives a and cachedCount, but not c, an int of the stop class itself. "@" takes the plain
    // Object references, while the quoted class name takes item and parent, so a strong and a weak
    // field share one code. b, a String reference, is in neither list.
    const Case cases[] = {
        {"leaf to the coding base", &KeyWalkLeaf::staticClass(), reflective, std::nullopt, true, {"a", "b", "c"}},
        {"stop class excluded", &KeyWalkLeaf::staticClass(), &KeyWalkBase::staticClass(), std::nullopt, true, {"a", "b"}},
        {"no stop: to the root", &KeyWalkLeaf::staticClass(), nullptr, std::nullopt, true, {"a", "b", "c"}},
        {"stop never met", &KeyWalkLeaf::staticClass(), &Number::staticClass(), std::nullopt, true, {"a", "b", "c"}},
        {"start at the stop", reflective, reflective, std::nullopt, true, {}},
        {"cached left out", &CodingThing::staticClass(), &KeyWalkBase::staticClass(), std::nullopt, true,
         {"a", "b", "point", "item", "anything", "parent", "transient", "scale", "time", "flag", "frame", "extent"}},
        {"cached kept", &CodingThing::staticClass(), &KeyWalkBase::staticClass(), "i", false, {"a", "cachedCount"}},
        {"untyped objects only", &CodingThing::staticClass(), reflective, "@", false,
         {"cachedLook", "anything", "transient"}},
        {"typed object code", &CodingThing::staticClass(), reflective, "@\"CodingThing\"", true, {"item", "parent"}},
    };
    for (const Case& k : cases) {
        auto keys = MutableArray::make();
        ZuAddReflectionKeys(k.cls, k.stop, k.type, k.excludeCached, keys);
        EXPECT_EQ(names(keys), k.want) << k.what;
    }
}

TEST(ReflectionKeyLists, EncodeAndDeallocListsAsTheActualClassAnswersThem) {
    installCodingRegistry();
    const Names thingKeys = {"a", "b", "point", "item", "anything", "parent", "scale", "time", "flag", "frame",
                             "extent", "c"};
    EXPECT_EQ(names(ZuCodingReflective::encodeKeysFor(CodingThing::staticClass())), thingKeys);
    Names leafKeys = thingKeys;
    // CodingLeaf declares no fields of its own, so it gets the inherited list less "time".
    // "transient" is already gone through the superclass's override.
    std::erase(leafKeys, "time");
    EXPECT_EQ(names(ZuCodingReflective::encodeKeysFor(CodingLeaf::staticClass())), leafKeys);
    // By name, as description files and self-tests send it.
    Ref<Object> byName = perform(&CodingLeaf::staticClass(), "encodeKeys");
    EXPECT_EQ(names(as<Array>(byName.get())), leafKeys);

    // The encode overrides have no effect here: "transient" is back, and the cached object field
    // is listed too.
    EXPECT_EQ(names(ZuCodingReflective::deallocKeysFor(CodingLeaf::staticClass())),
              (Names{"cachedLook", "anything", "transient"}));
    EXPECT_EQ(names(ZuCodingReflective::encodeKeysFor(KeyWalkLeaf::staticClass())), (Names{"a", "b", "c"}));
    // Each request builds a new list.
    EXPECT_NE(ZuCodingReflective::encodeKeysFor(CodingThing::staticClass()).get(),
              ZuCodingReflective::encodeKeysFor(CodingThing::staticClass()).get());
}

TEST(ReflectionKeyLists, DeallocByKeysReleasesTheUntypedObjectFieldsOnly) {
    auto thing = make<CodingThing>();
    auto other = make<CodingThing>();
    Weak<Object> look, anything, transient;
    {
        // These locals are second owners. They must go out of scope before the release, or the
        // weak references would stay set whatever happened to the fields.
        Ref<Object> l = str("look"), a = make<CodingThing>(), t = Array::of({str("t")});
        look = l.get();
        anything = a.get();
        transient = t.get();
        thing->cachedLook_ = l;
        thing->anything_ = a;
        thing->transient_ = t;
    }
    // Typed and weak fields have other type codes than "@", so these three must survive the
    // release.
    thing->item_ = other;
    thing->b_ = str("kept");
    thing->parent_ = other.get();
    ZuDeallocBasedOnKeys(thing, ZuCodingReflective::deallocKeysFor(CodingThing::staticClass()));
    EXPECT_FALSE(look);
    EXPECT_FALSE(anything);
    EXPECT_FALSE(transient);
    EXPECT_EQ(thing->item_.get(), other.get());
    EXPECT_EQ(thing->b_->str(), "kept");
    EXPECT_EQ(thing->parent_.get(), other.get());
}

TEST(ReflectionKeyLists, EncodeByKeysReadsThroughKeyValueCodingInListOrder) {
    // A coder that only records what it is given.
    struct Recording : Coder {
        std::vector<std::pair<std::string, std::string>> got;
        bool isDecoding() const override { return false; }
        // The one override that records. The scalar ones are empty, so a number sent through
        // encodeInt would be missing from the result; finding "a" as "4" shows that values arrive
        // as objects.
        void encodeObject(const Object* o, const std::string& key) override {
            got.emplace_back(key, o ? o->description() : "none");
        }
        void encodeBool(bool, const std::string&) override {}
        void encodeInt(long long, const std::string&) override {}
        void encodeFloat(float, const std::string&) override {}
        void encodeDouble(double, const std::string&) override {}
        void encodePoint(Point, const std::string&) override {}
        void encodeSize(Size, const std::string&) override {}
        void encodeRect(Rect, const std::string&) override {}
        bool containsValueForKey(const std::string&) const override { return false; }
        Ref<Object> decodeObject(const std::string&) override { return nullptr; }
        bool decodeBool(const std::string&) override { return false; }
        long long decodeInt(const std::string&) override { return 0; }
        float decodeFloat(const std::string&) override { return 0; }
        double decodeDouble(const std::string&) override { return 0; }
        Point decodePoint(const std::string&) override { return {}; }
        Size decodeSize(const std::string&) override { return {}; }
        Rect decodeRect(const std::string&) override { return {}; }
    } coder;
    auto thing = make<CodingThing>();
    thing->a_ = 4;
    thing->setPoint({1, 2});
    auto inner = make<CodingThing>();
    inner->a_ = 9;
    thing->item_ = inner;
    // "item.a" is a key path: it goes through item_ to inner and reads 9, not the outer 4. b_ was
    // never set, and its key is still encoded, with a null object that the recorder writes as
    // "none".
    ZuEncodeBasedOnKeys(thing, Array::of({str("point"), str("a"), str("item.a"), str("b")}), coder);
    using Got = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(coder.got, (Got{{"point", "{1, 2}"}, {"a", "4"}, {"item.a", "9"}, {"b", "none"}}));
}

}  // namespace
