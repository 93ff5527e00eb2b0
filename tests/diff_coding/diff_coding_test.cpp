// Difference coding: defaults declared once, recorded by a proxy, and only differences coded.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/support/failures.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/diff_coding.h"

// Shared by identity: a shade equals only itself.
class TestShade final : public pf::Object {
    PF_OBJECT(TestShade, pf::Object)
public:
    TestShade() = default;
    // Defaults and untouched lamps hold this one instance, so comparing them finds no difference,
    // while a newly made shade differs although it has no contents to tell it apart.
    static TestShade* standard() {
        static pf::Ref<TestShade> shade = pf::make<TestShade>();
        return shade;
    }
};
PF_DEFINE_CLASS(TestShade)

class TestLamp : public ZuDiffCoding {
    // Has one property for each kind of value the coding treats differently: structures, numbers
    // of several widths, a string compared by content and an object compared by identity.
    PF_OBJECT(TestLamp, ZuDiffCoding)
public:
    TestLamp() = default;
    // The superclass declares first, then each setter is sent with its default. The zero for
    // setCount: matters even though the member starts at zero: a scalar without a default is coded
    // each time, as wick in the candle below shows, and this line lets an untouched count be left
    // out.
    static void setDefaults(ZuDefaults& d) {
        ZuDiffCoding::setDefaults(d);
        d.set("setPoint:", pf::Point{1, 2})
            .set("setSize:", pf::Size{3, 4})
            .set("setBounds:", pf::Rect{{5, 6}, {7, 8}})
            .set("setOrientation:", 90)
            .set("setEnabled:", true)
            .set("setScale:", 0.1f)
            .set("setRatio:", 0.25)
            .set("setLabel:", pf::Ref<pf::String>(pf::str("lamp")))
            .set("setShade:", pf::Ref<TestShade>(TestShade::standard()))
            .set("setCount:", 0);
    }
    void init() override {
        ZuDiffCoding::init();
        // Tells the two ways of creation apart: init sets it, decoding does not. It is not
        // described as a field, so it has no key and is not coded.
        initialised = true;
    }
    pf::Point point;
    pf::Size size;
    pf::Rect bounds;
    // The members start at values unlike most defaults, so a test can see that the defaults were
    // applied: orientation is 0 here and 90 after initialisation.
    int orientation = 0;
    bool enabled = false;
    float scale = 0;
    double ratio = 0;
    int count = 0;
    pf::Ref<pf::String> label;
    pf::Ref<TestShade> shade;
    // transform and action have setters but no described field. They supply argument types the
    // proxy cannot record, and transform also serves as a key that waking must refuse.
    pf::Transform3D transform;
    pf::Sel action;
    bool initialised = false;

private:
    static void describe(pf::ClassBuilder<TestLamp>& c) {
        // A field supplies the key that is read and compared, and the matching setter is what a
        // default is sent to: setPoint: belongs to the key point. A new property with a default
        // needs both entries.
        c.field("point", &TestLamp::point)
            .field("size", &TestLamp::size)
            .field("bounds", &TestLamp::bounds)
            .field("orientation", &TestLamp::orientation)
            .field("enabled", &TestLamp::enabled)
            .field("scale", &TestLamp::scale)
            .field("ratio", &TestLamp::ratio)
            .field("count", &TestLamp::count)
            .field("label", &TestLamp::label)
            .field("shade", &TestLamp::shade)
            .classOp("setDefaults:", &zuSetDefaultsOp<TestLamp>)
            .fn("setPoint:", [](TestLamp& l, pf::Point p) { l.point = p; })
            .fn("setSize:", [](TestLamp& l, pf::Size s) { l.size = s; })
            .fn("setBounds:", [](TestLamp& l, pf::Rect r) { l.bounds = r; })
            .fn("setOrientation:", [](TestLamp& l, int o) { l.orientation = o; })
            .fn("setEnabled:", [](TestLamp& l, bool e) { l.enabled = e; })
            .fn("setScale:", [](TestLamp& l, float s) { l.scale = s; })
            .fn("setRatio:", [](TestLamp& l, double r) { l.ratio = r; })
            .fn("setCount:", [](TestLamp& l, int n) { l.count = n; })
            .fn("setLabel:", [](TestLamp& l, pf::String* s) { l.label = s; })
            .fn("setShade:", [](TestLamp& l, TestShade* s) { l.shade = s; })
            .fn("setTransform:", [](TestLamp& l, pf::Transform3D t) { l.transform = t; })
            .fn("setAction:", [](TestLamp& l, pf::Sel s) { l.action = s; })
            .fn("setPoint:andSize:", [](TestLamp& l, pf::Point p, pf::Size s) {
                // With two arguments the selector stands for no single key, so the proxy refuses
                // it even though the method exists.
                l.point = p;
                l.size = s;
            });
    }
};
PF_DEFINE_CLASS(TestLamp)

// A subclass that declares no defaults of its own: it has its superclass's, and its own fields have none.
class ZuTestCandle final : public TestLamp {
    PF_OBJECT(ZuTestCandle, TestLamp)
public:
    ZuTestCandle() = default;
    // wick is a scalar and scent an object, both without a default, because the two are coded by
    // different rules in that case.
    int wick = 0;
    pf::Ref<pf::String> scent;

private:
    static void describe(pf::ClassBuilder<ZuTestCandle>& c) {
        c.field("wick", &ZuTestCandle::wick).field("scent", &ZuTestCandle::scent);
    }
};
PF_DEFINE_CLASS(ZuTestCandle)

namespace {

// A keyed coder over a map: enough to see what an object codes.
class MapCoder final : public pf::Coder {
public:
    bool isDecoding() const override { return false; }
    void encodeObject(const pf::Object* o, const std::string& key) override {
        // The cast is needed because the map holds non-const references. A null object is stored
        // too, so its key still counts as present.
        entries[key] = pf::Ref<pf::Object>(const_cast<pf::Object*>(o));
    }
    // Scalars are boxed in the same number kind they arrive in, which lets one map hold every sort
    // of entry.
    void encodeBool(bool v, const std::string& key) override { entries[key] = pf::Number::withBool(v); }
    void encodeInt(long long v, const std::string& key) override { entries[key] = pf::Number::withInt(v); }
    void encodeFloat(float v, const std::string& key) override { entries[key] = pf::Number::withFloat(v); }
    void encodeDouble(double v, const std::string& key) override { entries[key] = pf::Number::withDouble(v); }
    void encodePoint(pf::Point p, const std::string& key) override { entries[key] = pf::Value::withPoint(p); }
    void encodeSize(pf::Size s, const std::string& key) override { entries[key] = pf::Value::withSize(s); }
    void encodeRect(pf::Rect r, const std::string& key) override { entries[key] = pf::Value::withRect(r); }
    bool containsValueForKey(const std::string& key) const override { return entries.count(key) != 0; }
    pf::Ref<pf::Object> decodeObject(const std::string& key) override {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : it->second;
    }
    // The scalar decoders answer fixed zeros and ignore the map. That is enough here, because a
    // lamp codes just its name, file path and differences, all of them objects.
    bool decodeBool(const std::string&) override { return false; }
    long long decodeInt(const std::string&) override { return 0; }
    float decodeFloat(const std::string&) override { return 0; }
    double decodeDouble(const std::string&) override { return 0; }
    pf::Point decodePoint(const std::string&) override { return {}; }
    pf::Size decodeSize(const std::string&) override { return {}; }
    pf::Rect decodeRect(const std::string&) override { return {}; }

    // at throws when nothing was coded under this key. An object without differences still codes
    // an empty dictionary, so callers can rely on the entry.
    pf::Dictionary* delta() const { return pf::as<pf::Dictionary>(entries.at("delta").get()); }
    std::map<std::string, pf::Ref<pf::Object>> entries;
};

class DiffCodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is built once and kept for the whole process, but installed before each
        // test, since another fixture may have replaced it.
        static pf::ClassRegistry* registry = [] {
            auto* r = new pf::ClassRegistry;
            pf::registerClasses(*r);
            zuRegisterCodingClasses(*r);
            zuRegisterDiffCodingClasses(*r);
            r->add(TestLamp::staticClass());
            r->add(ZuTestCandle::staticClass());
            return r;
        }();
        pf::ClassRegistry::install(registry);
    }
    // The lookup is static and may hold a lambda that captures a test's locals, so it has to go
    // before the next test codes anything.
    void TearDown() override { ZuDiffCoding::setDeclaredValuesLookup(nullptr); }

    // Having a file path is what makes the lamp count as declared: with one, coding asks the
    // lookup for declared values.
    static pf::Ref<TestLamp> lamp(const char* name = "desk", const char* file = "/games/room.zu") {
        auto l = pf::make<TestLamp>();
        l->initWithZuFilePathName(file, name);
        return l;
    }
    static pf::Ref<pf::Dictionary> deltaOf(const TestLamp& l) {
        MapCoder coder;
        l.encodeWithCoder(coder);
        // The new reference keeps the dictionary alive after the local coder and its map are gone.
        return pf::Ref<pf::Dictionary>(coder.delta());
    }
};

TEST_F(DiffCodingTest, TheProxyRecordsEachSetterAsTheComparisonNeedsIt) {
    auto base = pf::make<TestLamp>();
    auto defaults = pf::MutableDictionary::make();
    auto proxy = pf::make<ZuDiffCodingProxy>();
    // The base object provides the setters' argument types; the dictionary receives the values.
    proxy->initWithBaseObjectDictionary(base, defaults);
    ZuDiffCoding::applyDefaults(TestLamp::staticClass(), *proxy);

    struct Case {
        const char* key;
        pf::Ref<pf::Object> expected;
        pf::Number::Kind kind;  // for numbers
    };
    // The key is the selector without set and the colon, its first letter lowered. The float 0.1f
    // is recorded as a double of about 0.100000001, so the expected value is widened from the
    // float and not written as 0.1.
    const Case cases[] = {
        {"point", pf::Value::withPoint({1, 2}), {}},
        {"size", pf::Value::withSize({3, 4}), {}},
        {"bounds", pf::Value::withRect({{5, 6}, {7, 8}}), {}},
        {"orientation", pf::Number::withInt(90), pf::Number::Kind::Int},
        {"enabled", pf::Number::withBool(true), pf::Number::Kind::Bool},
        {"scale", pf::Number::withDouble(static_cast<double>(0.1f)), pf::Number::Kind::Double},  // widened
        {"ratio", pf::Number::withDouble(0.25), pf::Number::Kind::Double},
        {"label", pf::str("lamp"), {}},
        {"shade", pf::Ref<pf::Object>(TestShade::standard()), {}},
        {"count", pf::Number::withInt(0), pf::Number::Kind::Int},
    };
    // Equal counts show that no further key was recorded, from the superclass's defaults either.
    EXPECT_EQ(defaults->count(), std::size(cases));
    for (const Case& c : cases) {
        pf::Object* recorded = defaults->objectForKey(c.key);
        ASSERT_TRUE(recorded) << c.key;
        EXPECT_TRUE(recorded->isEqual(c.expected)) << c.key << ": " << recorded->description();
        if (auto* n = pf::as<pf::Number>(recorded)) {
            // Numbers of different kinds can compare equal, so the kind is checked separately.
            EXPECT_EQ(n->kind(), c.kind) << c.key;
        }
    }
    EXPECT_EQ(base->orientation, 0) << "recording leaves the object alone";
    EXPECT_EQ(base->label, nullptr);
}

TEST_F(DiffCodingTest, TheProxyRefusesWhatIsNotARecordableSetter) {
    auto base = pf::make<TestLamp>();
    auto defaults = pf::MutableDictionary::make();
    auto proxy = pf::make<ZuDiffCodingProxy>();
    proxy->initWithBaseObjectDictionary(base, defaults);
    // A defaults object wraps the proxy directly here, so single setters can be sent without a
    // class's whole declaration.
    ZuDefaults d(*proxy);
    EXPECT_EQ(failureOf([&] { d.set("setTransform:", pf::Transform3D{}); }),
              "Unrecognized type encoding: {CATransform3D=ffffffffffffffff} for selector setTransform:");
    // The argument is a string, yet the message names the selector encoding: the proxy judges by
    // the type the setter declares, not by the value it is given.
    EXPECT_EQ(failureOf([&] { d.set("setAction:", pf::Ref<pf::String>(pf::str("open"))); }),
              "Unrecognized type encoding: : for selector setAction:");
    // These fail for different reasons: no such setter, a name without set, two arguments, and no
    // property name after set. The point passed along is a valid value, so the selector alone is
    // to blame.
    for (const char* notASetter : {"setMissing:", "point:", "setPoint:andSize:", "set:"})
        EXPECT_NE(failureOf([&] { d.send(pf::sel(notASetter), pf::Value::withPoint({})); }).find("unrecognized selector"),
                  std::string::npos)
            << notASetter;
    // A refused setter must leave nothing behind, or a later comparison would use a half-recorded
    // default.
    EXPECT_EQ(defaults->count(), 0u);
}

TEST_F(DiffCodingTest, InitGivesANewObjectItsClassDefaults) {
    // A candle is used because it declares no defaults, so the values below can only come from its
    // superclass's declaration.
    auto candle = pf::make<ZuTestCandle>();
    candle->initWithName("candle");
    EXPECT_EQ(candle->point, (pf::Point{1, 2}));
    EXPECT_EQ(candle->orientation, 90);
    EXPECT_TRUE(candle->enabled);
    EXPECT_EQ(candle->shade.get(), TestShade::standard());
    EXPECT_EQ(candle->nameText(), "candle");
    EXPECT_EQ(candle->zuFilePath(), nullptr);
}

TEST_F(DiffCodingTest, OnlyDifferencesFromTheDefaultsAreCoded) {
    struct Case {
        const char* what;
        std::function<void(TestLamp&)> change;
        std::map<std::string, pf::Ref<pf::Object>> delta;
    };
    // In each row delta is the full set of expected differences. A cleared object is coded as the
    // null object, since a missing entry would mean that it equals its default.
    const Case cases[] = {
        {"untouched", [](TestLamp&) {}, {}},
        {"moved", [](TestLamp& l) { l.point = {9, 9}; }, {{"point", pf::Value::withPoint({9, 9})}}},
        {"moved back",
         [](TestLamp& l) {
             // Values are compared when the object is coded, not tracked as they change, so going
             // to (9, 9) and back to (1, 2) leaves no difference.
             l.point = {9, 9};
             l.point = {1, 2};
         },
         {}},
        {"label gone", [](TestLamp& l) { l.label = nullptr; }, {{"label", pf::Null::null()}}},
        {"an equal label", [](TestLamp& l) { l.label = pf::str("lamp"); }, {}},
        {"another shade", [](TestLamp& l) { l.shade = pf::make<TestShade>(); }, {{"shade", nullptr}}},
        {"switched off", [](TestLamp& l) { l.enabled = false; }, {{"enabled", pf::Number::withBool(false)}}},
        {"a count", [](TestLamp& l) { l.count = 5; }, {{"count", pf::Number::withInt(5)}}},
    };
    for (const Case& c : cases) {
        auto l = lamp();
        c.change(*l);
        pf::Ref<pf::Dictionary> delta = deltaOf(*l);
        // The size is compared first, because the loop below looks up expected keys only and would
        // miss an extra one.
        EXPECT_EQ(delta->count(), c.delta.size()) << c.what << ": " << delta->description();
        for (const auto& [key, value] : c.delta) {
            pf::Object* coded = delta->objectForKey(key);
            ASSERT_TRUE(coded) << c.what << ": " << key;
            // A null expectation marks an object made inside the change, which the table cannot
            // name. The coded object must then be the very one the lamp holds, not a copy.
            if (value) EXPECT_TRUE(coded->isEqual(value)) << c.what << ": " << coded->description();
            else EXPECT_EQ(coded, l->valueForKey(key).get()) << c.what;
        }
    }
}

TEST_F(DiffCodingTest, AScalarWithNoDefaultIsAlwaysStoredAndAnObjectOnlyWhenSet) {
    // A declaration's argument can set a value that no template records, so only a default or a
    // declared value makes a scalar safe to leave out.
    auto candle = pf::make<ZuTestCandle>();
    // All the lamp's values equal their defaults and scent is null, so the one entry left is wick,
    // coded although it is 0.
    candle->initWithZuFilePathName("/games/room.zu", "candle");
    pf::Ref<pf::Dictionary> delta = deltaOf(*candle);
    EXPECT_EQ(delta->count(), 1u) << delta->description();
    EXPECT_TRUE(delta->objectForKey("wick")->isEqual(pf::Number::withInt(0)));
    candle->scent = pf::str("pine");
    EXPECT_TRUE(deltaOf(*candle)->objectForKey("scent")->isEqual(pf::str("pine")));
}

TEST_F(DiffCodingTest, TheDeclarationsValuesReplaceTheClassDefaults) {
    int lookups = 0;
    // The lookup receives the class key, name and file of the object being coded and fills in the
    // values its declaration gave. These take the place of class defaults under the same keys.
    ZuDiffCoding::setDeclaredValuesLookup([&](const std::string& classKey, const std::string& name,
                                              const std::string& file, pf::MutableDictionary& values) {
        ++lookups;
        EXPECT_EQ(classKey, "TestLamp");
        EXPECT_EQ(name, "desk");
        EXPECT_EQ(file, "/games/room.zu");
        // A double on purpose: it must equal the int 180 that the lamp reads back, or the
        // unchanged orientation would be coded.
        values.setObjectForKey(pf::Number::withDouble(180), "orientation");
    });
    auto declared = lamp();
    declared->orientation = 180;  // as the declaration assigns it
    EXPECT_EQ(deltaOf(*declared)->count(), 0u);
    // This lamp keeps the class default of 90. Against the declared 180 that is a difference, so
    // it has to be coded, or the object would come back with 180.
    auto atClassDefault = lamp();
    EXPECT_TRUE(deltaOf(*atClassDefault)->objectForKey("orientation")->isEqual(pf::Number::withInt(90)));
    // Two lamps were coded, with one lookup each.
    EXPECT_EQ(lookups, 2);

    auto madeInCode = pf::make<TestLamp>();
    madeInCode->initWithName("desk");
    deltaOf(*madeInCode);
    EXPECT_EQ(lookups, 2) << "no file: only the class defaults serve";
}

TEST_F(DiffCodingTest, ADecodedObjectHasItsDefaultsAndWakesWithItsDifferences) {
    auto original = lamp();
    original->point = {40, 50};
    original->label = nullptr;
    MapCoder coder;
    original->encodeWithCoder(coder);

    // alloc runs no initialiser, which leaves that to initWithCoder. The reference here owns the
    // object, and decoded merely points at it.
    pf::Ref<pf::Object> allocated = TestLamp::staticClass().alloc();
    auto* decoded = pf::as<TestLamp>(allocated.get());
    // Decoding works in two steps: this one sets the name, the file and the defaults and holds the
    // differences back; awakeFromCoder then applies them.
    decoded->initWithCoder(coder);
    EXPECT_FALSE(decoded->initialised) << "decoding does not run init";
    EXPECT_EQ(decoded->nameText(), "desk");
    EXPECT_EQ(decoded->zuFilePath()->str(), "/games/room.zu");
    EXPECT_EQ(decoded->point, (pf::Point{1, 2})) << "the class defaults, until it wakes";
    // The original's label was null, so a label at this point is the default, still waiting to be
    // replaced.
    ASSERT_TRUE(decoded->label);
    decoded->awakeFromCoder();
    EXPECT_EQ(decoded->point, (pf::Point{40, 50}));
    EXPECT_EQ(decoded->label, nullptr) << "saved as NSNull, back as none";
    // The differences are dropped once applied, so they do not linger beside the values they set.
    EXPECT_EQ(decoded->delta(), nullptr);
}

TEST_F(DiffCodingTest, WakingAppliesOnlyCodedKeysWithValuesOfTheirType) {
    struct Case {
        const char* key;
        pf::Ref<pf::Object> value;
        bool applied;
    };
    // A value is applied when its key is a compared one and its type fits. Numbers convert, so the
    // double 45 suits an int orientation; the null object clears an object property but does not
    // fit a scalar.
    const Case cases[] = {
        {"orientation", pf::Number::withDouble(45), true},
        {"point", pf::Value::withPoint({7, 7}), true},
        {"shade", pf::Null::null(), true},
        {"point", pf::str("7,7"), false},             // not a point
        {"point", pf::Value::withSize({7, 7}), false},  // a size is not a point
        {"enabled", pf::Null::null(), false},         // no object for a scalar
        {"shade", pf::str("grey"), false},            // not a TestShade
        {"colour", pf::str("red"), false},            // no such key
        {"name", pf::str("other"), false},            // not among the compared keys
        {"transform", pf::Value::withTransform({}), false},
    };
    for (const Case& c : cases) {
        auto l = lamp();
        auto delta = pf::MutableDictionary::make();
        delta->setObjectForKey(c.value, c.key);
        l->setDelta(delta);
        std::vector<std::string> lines;
        // A refused entry is reported in the log with its key, and an applied one logs nothing, so
        // the captured lines show which happened. The sink captures a local, so the previous one
        // is put back before any check can leave the test.
        pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
        l->awakeFromCoder();
        pf::setLogSink(previous);
        EXPECT_EQ(lines.empty(), c.applied) << c.key << " = " << c.value->description();
        if (!c.applied) {
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines[0].find(c.key), std::string::npos) << lines[0];
        } else if (c.value == pf::Null::null()) {
            EXPECT_EQ(l->valueForKey(c.key).get(), nullptr) << c.key;
        } else {
            pf::Ref<pf::Object> now = l->valueForKey(c.key);
            EXPECT_TRUE(now->isEqual(c.value)) << c.key;
        }
        // Checked for refused rows too: the name entry must not rename the lamp, and the
        // differences are dropped even when none could be applied.
        EXPECT_EQ(l->nameText(), "desk");
        EXPECT_EQ(l->delta(), nullptr);
    }
}

TEST_F(DiffCodingTest, TheClassKeyNameDropsTheEnginePrefix) {
    // The leading Zu is removed where there is one; TestLamp has none and keeps its name whole.
    EXPECT_EQ(ZuDiffCoding::classKeyName(ZuTestCandle::staticClass()), "TestCandle");
    EXPECT_EQ(ZuDiffCoding::classKeyName(TestLamp::staticClass()), "TestLamp");
    EXPECT_EQ(ZuDiffCoding::classKeyName(ZuDiffCoding::staticClass()), "DiffCoding");
    // The same answer has to be reachable by name on the class object, not just through the C++
    // call.
    pf::Ref<pf::Object> viaOperation = pf::perform(&ZuTestCandle::staticClass(), "classKeyName");
    EXPECT_EQ(pf::as<pf::String>(viaOperation.get())->str(), "TestCandle");
}

TEST_F(DiffCodingTest, TheComparedKeysLeaveOutTheNameFileAndDifferences) {
    pf::Ref<pf::MutableArray> keys = ZuCodingReflective::encodeKeysFor(TestLamp::staticClass());
    // These three are coded under keys of their own, so having them among the compared keys would
    // code them a second time inside the differences.
    for (const char* own : {"zuFilePath", "name", "delta"}) EXPECT_FALSE(keys->containsObject(pf::str(own))) << own;
    EXPECT_TRUE(keys->containsObject(pf::str("point")));
    MapCoder coder;
    lamp()->encodeWithCoder(coder);
    std::vector<std::string> written;
    for (const auto& [key, value] : coder.entries) written.push_back(key);
    // The map iterates in key order, so this list is alphabetical and says nothing about the order
    // of writing. The lamp is untouched, yet delta is still written.
    EXPECT_EQ(written, (std::vector<std::string>{"delta", "name", "zuFilePath"}));
}

}  // namespace
