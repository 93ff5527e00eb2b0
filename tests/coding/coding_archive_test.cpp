/*
 * Encodes small object graphs with ZuEncode, decodes them with ZuDecode and compares the two
 * sides, sometimes changing the JSON text in between. Most tests start from sampleThing, whose
 * child refers back to its parent, so values, identity and a cycle are covered together. The
 * fixture registers the classes before decoding starts and collects log lines, because a failed
 * decode answers null and gives its reason through the log and an error string. Other tests fix
 * the stored form itself: wrappers for geometry and sixteen keys for a transform.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/files.h"
#include "tests/coding/coding_classes.h"

using namespace pf;
using Json = nlohmann::ordered_json;

namespace {

struct CodingArchiveTest : ::testing::Test {
    std::vector<std::string> logged;
    LogSink previous;
    CodingArchiveTest() {
        installCodingRegistry();
        // The sink writes into this object, so the destructor has to put the previous one back
        // before the object is gone.
        previous = setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    ~CodingArchiveTest() override { setLogSink(previous); }

    // The archive's table entry that `entry` ({"$ref": n}) refers to.
    static const Json& referenced(const Json& archive, const Json& entry) {
        return archive["objects"][entry["$ref"].get<std::size_t>()];
    }
};

// Only the parent runs init; the child is left with the zero values of its fields. The parent link
// is weak, so the caller must hold the returned object for as long as the child's link is used.
Ref<CodingThing> sampleThing() {
    auto t = make<CodingThing>();
    t->init();
    t->a_ = 3;
    t->c_ = 5;
    t->b_ = str("door");
    t->setPoint({10, 20.5f});
    t->scale_ = 0.75f;
    t->time_ = 12.125;
    t->flag_ = true;
    t->frame_ = {{1, 2}, {30, 40}};
    t->extent_ = {640, 480};
    t->transient_ = str("not saved");
    auto child = make<CodingThing>();
    child->a_ = 11;
    child->parent_ = t.get();  // step <-> parent: the back link is weak
    t->item_ = child;
    t->anything_ = child;      // the same object along a second reference
    return t;
}

TEST_F(CodingArchiveTest, RoundTripKeepsCodedKeysIdentityAndTheCycle) {
    Ref<CodingThing> original = sampleThing();
    Ref<Object> decoded = ZuDecode(ZuEncode(original));
    auto* t = as<CodingThing>(decoded.get());
    ASSERT_TRUE(t);
    EXPECT_NE(t, original.get());
    EXPECT_EQ(t->a_, 3);
    EXPECT_EQ(t->c_, 5);
    EXPECT_EQ(t->b_->str(), "door");
    EXPECT_EQ(t->point_, (Point{10, 20.5f}));
    // The setter counts its calls, so 1 on a freshly decoded object shows that the point was
    // restored once and through the setter.
    EXPECT_EQ(t->pointSets, 1);  // written through its setter, as a point
    EXPECT_EQ(t->scale_, 0.75f);
    EXPECT_EQ(t->time_, 12.125);
    EXPECT_TRUE(t->flag_);
    EXPECT_EQ(t->frame_, (Rect{{1, 2}, {30, 40}}));
    EXPECT_EQ(t->extent_, (Size{640, 480}));
    ASSERT_TRUE(t->item_);
    EXPECT_EQ(t->item_->a_, 11);
    EXPECT_EQ(t->anything_.get(), t->item_.get());
    EXPECT_EQ(t->item_->parent_.get(), t);
    EXPECT_EQ(t->awakenings, 0);  // the program wakes decoded objects, not the coder
    // Walks the key list of the class itself, so a newly coded key is compared here without a
    // change to the test.
    Ref<MutableArray> keys = ZuCodingReflective::encodeKeysFor(CodingThing::staticClass());
    for (const auto& key : *keys) {
        const std::string& k = as<String>(key.get())->str();
        if (k == "item" || k == "anything" || k == "parent") continue;  // objects: identity checked above
        // Null is checked first, since isEqual cannot be called on a missing value; a key that is
        // null before must be null afterwards.
        EXPECT_TRUE(isNull(valueForKey(original, k)) ? isNull(valueForKey(t, k))
                                                     : valueForKey(original, k)->isEqual(valueForKey(t, k)))
            << k;
    }
}

// Decoding does not run init. Whatever init sets and the archive does not hold therefore comes
// back as zero or null, not as the default that init gives.
TEST_F(CodingArchiveTest, ADecodedObjectHasOnlyWhatTheArchiveGivesIt) {
    Ref<Object> decoded = ZuDecode(ZuEncode(sampleThing()));
    auto* t = as<CodingThing>(decoded.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cachedCount_, 0);        // init set 99; cached fields are never saved
    EXPECT_FALSE(t->cachedLook_);         // init set it
    EXPECT_FALSE(t->transient_);          // dropped from the key list
    EXPECT_EQ(t->item_->scale_, 0);       // the child never ran init, and saved its zero
    EXPECT_FALSE(t->item_->b_);
}

TEST_F(CodingArchiveTest, AScalarKeyMissingFromTheArchiveKeepsItsZero) {
    Json archive = Json::parse(ZuEncode(sampleThing())->bytes());
    // The root object is the first entry of the table. Its keys are erased in the parsed JSON,
    // which is then written out again as a valid but poorer archive.
    Json& root = archive["objects"][0];
    root.erase("a");
    root.erase("scale");
    root.erase("point");
    root.erase("b");
    Ref<Object> decoded = ZuDecode(Data::withBytes(archive.dump()));
    auto* t = as<CodingThing>(decoded.get());
    ASSERT_TRUE(t) << (logged.empty() ? "" : logged.back());
    EXPECT_EQ(t->a_, 0);
    EXPECT_EQ(t->scale_, 0);
    EXPECT_EQ(t->point_, Point{});
    // The setter is not called at all for a missing key; calling it with a zero point would count
    // 1 here.
    EXPECT_EQ(t->pointSets, 0);
    EXPECT_FALSE(t->b_);
    // A key that was left in place still decodes, so the gaps do not disturb their neighbours.
    EXPECT_EQ(t->c_, 5);
}

TEST_F(CodingArchiveTest, GeometryFieldsAreStoredAsWrappersWithOneValueEntry) {
    Json archive = Json::parse(ZuEncode(sampleThing())->bytes());
    const Json& root = archive["objects"][0];
    struct Case {
        const char* key;
        const char* wrapper;
        Json value;
    };
    // A rectangle is stored flat, origin first and then size: {{1, 2}, {30, 40}} becomes [1, 2,
    // 30, 40].
    const Case cases[] = {
        {"point", "ZuEncodedCGPoint", Json::array({10.0, 20.5})},
        {"frame", "ZuEncodedCGRect", Json::array({1.0, 2.0, 30.0, 40.0})},
        {"extent", "ZuEncodedCGSize", Json::array({640.0, 480.0})},
    };
    for (const Case& k : cases) {
        // The field holds only a reference, so the wrapper has to be fetched from the table. It
        // must have exactly the two entries, as one more would make the comparison fail.
        const Json& stored = referenced(archive, root[k.key]);
        EXPECT_EQ(stored, Json({{"$class", k.wrapper}, {"value", k.value}})) << k.key;
    }
}

TEST_F(CodingArchiveTest, CoderDelegateWrapsOnlyPointsRectanglesAndSizes) {
    auto delegate = make<ZuCoderDelegate>();
    Ref<Object> number = Number::withFloat(2.5f), text = str("x"), transform = Value::withTransform({});
    // The same object must come back, not an equal copy, hence the comparison of addresses.
    EXPECT_EQ(delegate->willEncodeObject(number).get(), number.get());
    EXPECT_EQ(delegate->willEncodeObject(text).get(), text.get());
    EXPECT_EQ(delegate->willEncodeObject(transform).get(), transform.get());

    Ref<Object> p = delegate->willEncodeObject(Value::withPoint({3, 4}));
    ASSERT_TRUE(as<ZuEncodedCGPoint>(p.get()));
    EXPECT_EQ(as<ZuEncodedCGPoint>(p.get())->value(), (Point{3, 4}));
    Ref<Object> r = delegate->willEncodeObject(Value::withRect({{1, 2}, {3, 4}}));
    ASSERT_TRUE(as<ZuEncodedCGRect>(r.get()));
    EXPECT_EQ(as<ZuEncodedCGRect>(r.get())->value(), (Rect{{1, 2}, {3, 4}}));
    Ref<Object> s = delegate->willEncodeObject(Value::withSize({5, 6}));
    ASSERT_TRUE(as<ZuEncodedCGSize>(s.get()));
    EXPECT_EQ(as<ZuEncodedCGSize>(s.get())->value(), (Size{5, 6}));
}

// Wrapping is not limited to fields: a point inside a dictionary and a size inside an array are
// wrapped too, and come back as plain values that equal the originals. The explicit null entry
// survives as well.
TEST_F(CodingArchiveTest, GeometryInsideCollectionsComesBackAsValues) {
    auto delta = MutableDictionary::make();
    delta->setObjectForKey(Value::withPoint({7, 8}), "point");
    delta->setObjectForKey(Null::null(), "sprite");
    Ref<Object> decoded = ZuDecode(ZuEncode(Array::of({delta, Value::withSize({1, 1})})));
    auto* list = as<Array>(decoded.get());
    ASSERT_TRUE(list);
    auto* d = as<Dictionary>(list->objectAtIndex(0));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isEqual(delta));
    EXPECT_TRUE(list->objectAtIndex(1)->isEqual(Value::withSize({1, 1})));
}

TEST_F(CodingArchiveTest, TransformIsSixteenFloatKeysAndAbsentDecodesAsZeroMatrix) {
    auto sprite = make<CodingSprite>();
    sprite->frameIndex_ = 2;
    // Sixteen different values from -3 to 4.5 in steps of 0.5, so two swapped cells would show.
    // Each is exact in a float and can be compared without a tolerance.
    const Transform3D t{-3, -2.5f, -2, -1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f};
    sprite->layerTransform_ = t;
    Ref<Data> data = ZuEncode(sprite);
    Json root = Json::parse(data->bytes())["objects"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : root.items()) keys.push_back(k);
    // Expects 18 keys in this order: the class, the frame index, and then the cells row by row
    // from m11 to m44.
    std::vector<std::string> want = {"$class", "frameIndex"};
    for (const char* row : {"1", "2", "3", "4"})
        for (const char* col : {"1", "2", "3", "4"}) want.push_back(std::string("layerTransform/m") + row + col);
    EXPECT_EQ(keys, want);
    EXPECT_EQ(root["layerTransform/m11"], -3.0);
    EXPECT_EQ(root["layerTransform/m44"], 4.5);

    Ref<Object> back = ZuDecode(data);
    ASSERT_TRUE(as<CodingSprite>(back.get()));
    EXPECT_EQ(as<CodingSprite>(back.get())->layerTransform_, t);

    Json stripped = Json::parse(data->bytes());
    // Removes the sixteen cells and leaves the class and the frame index.
    for (const std::string& k : want)
        if (k.starts_with("layerTransform")) stripped["objects"][0].erase(k);
    Ref<Object> bare = ZuDecode(Data::withBytes(stripped.dump()));
    ASSERT_TRUE(as<CodingSprite>(bare.get()));
    // Missing cells decode as 0, so the result is the zero matrix and not the identity: m11 is 0
    // rather than 1.
    const Transform3D zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(as<CodingSprite>(bare.get())->layerTransform_, zero);
    EXPECT_EQ(as<CodingSprite>(bare.get())->frameIndex_, 2);
}

TEST_F(CodingArchiveTest, AValueTheDelegateCannotWrapIsAClearFailure) {
    // The delegate passes a transform through unchanged, and the archiver has no form for such a
    // value. As a field it works only because it is split into float keys.
    EXPECT_THROW(ZuEncode(Array::of({Value::withTransform({})})), Failure);
}

TEST_F(CodingArchiveTest, CorruptArchivesAndUnknownClassesAnswerNoneWithTheReasonLogged) {
    std::string good = ZuEncode(sampleThing())->bytes();
    Json wrongType = Json::parse(good);
    wrongType["objects"][0]["a"] = "three";
    std::string unknown = good;
    // The 13 characters are the 11 of the name and its two quotes. Only the first occurrence
    // changes, and one unknown class is enough to reject the archive.
    unknown.replace(unknown.find("\"CodingThing\""), 13, "\"ZuTrojanHorse\"");
    struct Case {
        const char* what;
        std::string data;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 40), "truncated"},
        {"bit noise", std::string("\x01\x02garbage", 9), "malformed"},
        {"unknown class", unknown, "ZuTrojanHorse"},
        {"wrong type for a field", wrongType.dump(), "CodingThing (object 0)"},
    };
    for (const Case& k : cases) {
        logged.clear();
        std::string error;
        EXPECT_FALSE(ZuDecode(Data::withBytes(k.data), &error)) << k.what;
        // The error has to name the cause, and the last log line has to contain that same error,
        // so that the log alone explains a failed load.
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
        ASSERT_FALSE(logged.empty()) << k.what;
        EXPECT_NE(logged.back().find(error), std::string::npos) << k.what << ": " << logged.back();
    }
    EXPECT_FALSE(ZuDecode(nullptr));
}

TEST_F(CodingArchiveTest, FilesRoundTripAndFailuresAreReported) {
    // An array and not a pointer to the literal, because mkdtemp writes the chosen name over the X
    // characters.
    char tmpl[] = "/tmp/zu_coding_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/Game";
    ASSERT_TRUE(ZuEncodeToPath(sampleThing(), path));
    Ref<Object> back = ZuDecodePath(path);
    ASSERT_TRUE(as<CodingThing>(back.get()));
    EXPECT_EQ(as<CodingThing>(back.get())->b_->str(), "door");

    logged.clear();
    // The folder "missing" does not exist and is not created: saving answers false and logs one
    // line with the path.
    EXPECT_FALSE(ZuEncodeToPath(sampleThing(), dir + "/missing/Game"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(dir + "/missing/Game"), std::string::npos);

    std::string error;
    EXPECT_FALSE(ZuDecodePath(dir + "/NoSuchEpisode", &error));
    EXPECT_NE(error.find("NoSuchEpisode"), std::string::npos) << error;

    const std::string fixture = std::string(ZU_FIXTURES) + "/foundation/archives/unknown_class.json";
    logged.clear();
    EXPECT_FALSE(ZuDecodePath(fixture, &error));
    EXPECT_NE(error.find("ZuTrojanHorse"), std::string::npos) << error;
    // One failure gives one line, and that line names the file as well, which the error string
    // need not do.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(fixture), std::string::npos) << logged[0];
    files::removeRecursive(dir);
}

}  // namespace
