// Saves keep their bytes: a graph holding every kind of entry an archive has encodes to exactly the
// bytes the archiver wrote for it when the fixture was made, and that fixture decodes to the graph.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "tests/support/earlier_archive.h"
#include "platform/foundation/files.h"
#include "tests/coding/coding_classes.h"

using namespace pf;

namespace {

// Codes a key twice: the second value takes the first one's place.
class CodedTwice : public Object {
    PF_OBJECT(CodedTwice, Object)
public:
    CodedTwice() = default;
    int first = 0, second = 0;
    bool supportsCoding() const override { return true; }
    // The entry "other" stands between the two values so that the bytes also show the place of the
    // replaced one, not just its value.
    void encodeWithCoder(Coder& c) const override {
        c.encodeInt(first, "value");
        c.encodeObject(str("after"), "other");
        c.encodeInt(second, "value");
    }
    // Only second is read back. After decoding, first keeps its initial 0 and second holds what
    // was coded last.
    void initWithCoder(Coder& c) override { second = static_cast<int>(c.decodeInt("value")); }
};
PF_DEFINE_CLASS(CodedTwice)

const std::string kFixture = std::string(ZU_FIXTURES) + "/foundation/archives/every_kind.json";

Ref<MutableArray> listOf(std::initializer_list<Ref<Object>> items) {
    auto a = MutableArray::make();
    for (const auto& i : items) a->addObject(i);
    return a;
}

// The graph together with direct references to the two objects that close its strong cycle, which
// unlink needs in order to free it.
struct EveryKind {
    Ref<Array> root;
    Ref<CodingThing> thing;
    Ref<MutableArray> shared;
};

void installRegistry() {
    ClassRegistry& registry = installCodingRegistry();
    // Runs more than once in a process, as everyKind and the decoding test both call it, so the
    // class is added only while the registry does not know it.
    if (!registry.classNamed("CodedTwice")) registry.add(CodedTwice::staticClass());
}

// Builds the graph whose encoding is the fixture. A changed value, a changed order or one more
// object changes the bytes, so the fixture file and this function belong together.
EveryKind everyKind() {
    installRegistry();

    auto thing = make<CodingThing>();
    thing->a_ = INT_MAX;
    thing->c_ = INT_MIN;
    thing->b_ = str("Grüße, 世界 🎲");
    thing->setPoint({0.1f, -2.5f});
    thing->scale_ = FLT_MAX;
    // One third has no finite binary or decimal form, so it comes back equal only if enough digits
    // are written.
    thing->time_ = 1.0 / 3;
    thing->flag_ = true;
    thing->frame_ = {{1e-7f, -0.0f}, {FLT_MIN, 16777216.0f}};
    thing->extent_ = {640, 480};

    // One object that is later referred to three times, by the child and twice by the shared list.
    // This shows whether the archive keeps identity or writes copies.
    Ref<Value> point = Value::withPoint({3.25f, -4});
    auto child = make<CodingLeaf>();  // drops "time" from its keys
    child->parent_ = thing.get();     // a weak link back: a cycle
    child->anything_ = point;
    thing->item_ = child;

    // The length 10 is given because the text holds a zero byte: without it the string would end
    // after the 8 bytes in front of that byte.
    auto words = Array::of({str(""), str("plain"), str("quote \" backslash \\ slash /"), str("\b\f\n\r\t"),
                            str(std::string("\x01\x1f\x7f nul:\0.", 10)), str("é 日本 🎲")});
    // Values at the limits of each kind, negative zeros, and numbers that look whole but are
    // floats or doubles. The literal 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // it is stored as 9007199254740992.
    auto numbers = Array::of({
        Number::withBool(false), Number::withBool(true), Number::withInt(0),
        Number::withInt(std::numeric_limits<long long>::max()), Number::withInt(std::numeric_limits<long long>::min()),
        Number::withFloat(FLT_MAX), Number::withFloat(-FLT_MAX), Number::withFloat(FLT_MIN),
        Number::withFloat(std::numeric_limits<float>::denorm_min()), Number::withFloat(-0.0f),
        Number::withFloat(0.1f), Number::withFloat(16777216.0f), Number::withFloat(1e-5f), Number::withFloat(123456.7f),
        Number::withDouble(DBL_MAX), Number::withDouble(-DBL_MAX), Number::withDouble(DBL_MIN),
        Number::withDouble(std::numeric_limits<double>::denorm_min()), Number::withDouble(-0.0),
        Number::withDouble(0.1), Number::withDouble(1e15), Number::withDouble(1e16), Number::withDouble(1e21),
        Number::withDouble(1e-4), Number::withDouble(1e-5), Number::withDouble(9007199254740993.0),
        Number::withDouble(2.0),
    });
    auto deep = MutableDictionary::make();
    // One empty list of each array class, nested in a third, so that empty containers and the
    // class of each are covered.
    deep->setObjectForKey(Array::of({Array::of({}), listOf({})}), str("deep"));
    deep->setObjectForKey(Null::null(), str("nothing"));
    auto dict = MutableDictionary::make();
    dict->setObjectForKey(deep, str("b"));
    // The key is a number here, unlike the text keys around it, so keys have to keep their type as
    // well.
    dict->setObjectForKey(str("a number key"), Number::withInt(2));
    dict->setObjectForKey(Value::withRect({{1, 2}, {3, 4.5f}}), str("rect"));
    auto set = Set::make();
    set->addObject(str("x"));
    set->addObject(Number::withDouble(1.5));
    set->addObject(Value::withSize({7, 8}));

    auto sprite = make<CodingSprite>();
    sprite->frameIndex_ = -1;
    sprite->layerTransform_ = {1, 0.5f, 0, 0, -0.5f, 1, 0, 0, 0, 0, 1, -0.002f, 10, 20, 0, 1};
    auto twice = make<CodedTwice>();
    twice->first = 1;
    twice->second = 2;

    // The tests read this list by position: 0 is the thing, 1 and 2 are the same point, 4 the
    // words, 5 the numbers and 14 the object that codes a key twice. New entries belong at the
    // end, or those indices have to change too.
    auto shared = listOf({thing, point, point, Value::withSize({0, 0}), words, numbers, dict->copy(), set,
                          Ref<Object>(Null::null()), Date::withTimeIntervalSince1970(1797667173.2259874),
                          Date::withTimeIntervalSince1970(-62135596800.0),
                          Data::withBytes(std::string("\0\xff\x10 bytes", 9)), Color::rgba(0.1f, 0.5f, 1, 0.25f),
                          sprite, twice});
    thing->anything_ = shared;  // the list holds the thing that holds it
    return {Array::of({thing, shared, dict, child}), thing, shared};
}

std::string fixtureBytes() {
    std::optional<std::string> bytes = files::readFile(kFixture);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // If the file is missing, the empty string makes the calling test fail at its own check.
    EXPECT_TRUE(bytes) << kFixture;
    return bytes.value_or("");
}

// Unlinks the cycles through strong references, so the graph is freed.
void unlink(CodingThing* thing, MutableArray* shared) {
    // The thing and the list hold each other. The caller needs a further reference to the list,
    // since clearing anything_ gives up one before the list itself is emptied. The parent link of
    // the child is weak and needs no care.
    if (thing) thing->anything_ = nullptr;
    if (shared) shared->removeAllObjects();
}

TEST(ArchiveBytes, EveryKindOfEntryIsWrittenAsItAlwaysWas) {
    EveryKind g = everyKind();
    std::string written = ZuEncode(g.root)->bytes();
    EXPECT_EQ(written, fixtureBytes());
    unlink(g.thing, g.shared);
}

TEST(ArchiveBytes, TheFixtureDecodesToTheGraphAndWritesItsBytesAgain) {
    // Decoding finds classes by name, so they have to be registered before the first ZuDecode.
    installRegistry();
    const std::string bytes = fixtureBytes();
    std::string error;
    Ref<Object> decoded = ZuDecode(Data::withBytes(bytes), &error);
    ASSERT_TRUE(decoded) << error;
    auto* root = as<Array>(decoded.get());
    ASSERT_TRUE(root);
    ASSERT_EQ(root->count(), 4u);
    auto* thing = as<CodingThing>(root->objectAtIndex(0));
    auto* shared = as<MutableArray>(root->objectAtIndex(1));
    ASSERT_TRUE(thing && shared);
    // Encoding the decoded graph again also catches losses in entries that the checks below do not
    // look at one by one.
    EXPECT_EQ(ZuEncode(decoded)->bytes(), bytes);

    // These compare addresses, not values: an object referred to from several places must come
    // back as one object.
    EXPECT_EQ(thing->anything_.get(), shared);
    EXPECT_EQ(shared->objectAtIndex(0), thing);
    auto* child = as<CodingLeaf>(root->objectAtIndex(3));
    ASSERT_TRUE(child);
    EXPECT_EQ(thing->item_.get(), child);
    EXPECT_EQ(child->parent_.get(), thing);
    EXPECT_EQ(child->anything_.get(), shared->objectAtIndex(1));  // one point along three references
    EXPECT_EQ(shared->objectAtIndex(1), shared->objectAtIndex(2));
    EXPECT_TRUE(shared->objectAtIndex(1)->isEqual(Value::withPoint({3.25f, -4})));
    EXPECT_EQ(thing->b_->str(), "Grüße, 世界 🎲");
    EXPECT_EQ(thing->a_, INT_MAX);
    EXPECT_EQ(thing->c_, INT_MIN);
    EXPECT_EQ(thing->scale_, FLT_MAX);
    EXPECT_EQ(thing->time_, 1.0 / 3);
    EXPECT_EQ(thing->frame_, (Rect{{1e-7f, -0.0f}, {FLT_MIN, 16777216.0f}}));

    // A fresh graph serves as the expected value, so the words and numbers need no second list
    // that could drift from the first.
    EveryKind original = everyKind();
    for (std::size_t i : {4u, 5u}) {  // the words and the numbers, kinds included
        auto* got = as<Array>(shared->objectAtIndex(i));
        auto* want = as<Array>(original.shared->objectAtIndex(i));
        ASSERT_TRUE(got && want);
        ASSERT_EQ(got->count(), want->count());
        for (std::size_t k = 0; k < want->count(); ++k) {
            EXPECT_TRUE(got->objectAtIndex(k)->isEqual(want->objectAtIndex(k))) << want->objectAtIndex(k)->description();
            // The kind is compared as well as the value, because 16777216 is the same number
            // whether it is held as a float or as an integer.
            if (auto* n = as<Number>(want->objectAtIndex(k))) {
                EXPECT_EQ(as<Number>(got->objectAtIndex(k))->kind(), n->kind()) << n->description();
            }
        }
    }
    auto* twice = as<CodedTwice>(shared->objectAtIndex(14));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->second, 2);
    // Both graphs contain the cycle, the decoded one too, so each has to be unlinked.
    unlink(original.thing, original.shared);
    unlink(thing, shared);
}

TEST(ArchiveBytes, ARootWithoutTableObjectsIsWrittenAsItAlwaysWas) {
    installCodingRegistry();
    struct Case {
        Ref<Object> root;
        const char* bytes;
    };
    // Null, text and numbers are written directly inside "top" and take no place in the table, so
    // "objects" stays empty.
    const Case cases[] = {
        {nullptr, "{\"$archiver\":\"pf.KeyedArchiver\",\"$version\":1,\n\"top\": {\"rootObject\":null},\n\"objects\": "
                  "[\n]}\n"},
        {str("text"), "{\"$archiver\":\"pf.KeyedArchiver\",\"$version\":1,\n\"top\": {\"rootObject\":\"text\"},\n"
                      "\"objects\": [\n]}\n"},
        {Number::withDouble(0.5), "{\"$archiver\":\"pf.KeyedArchiver\",\"$version\":1,\n\"top\": "
                                  "{\"rootObject\":{\"$double\":0.5}},\n\"objects\": [\n]}\n"},
    };
    for (const Case& k : cases) {
        std::string written = ZuEncode(k.root)->bytes();
        EXPECT_EQ(written, k.bytes);
        Ref<Object> back = ZuDecode(Data::withBytes(written));
        // A null root decodes to null, so for that case an empty answer is the success.
        EXPECT_TRUE(k.root ? k.root->isEqual(back) : !back) << written;
    }
}

// Numbers and text of every form, drawn at random (with a fixed seed) and at their edges, are
// written as the earlier archiver, which built a JSON tree and dumped it, wrote them.
TEST(ArchiveBytes, NumbersAndTextAreWrittenAsTheEarlierArchiverWroteThem) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20261219);
    auto list = MutableArray::make();
    for (int i = 0; i < 20000; ++i) {
        // Taking the drawn bits as a float reaches all magnitudes, tiny denormal ones included,
        // which drawing from a range would hardly do. Some patterns are infinite or not a number,
        // and the checks below leave those out.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isfinite(f)) list->addObject(Number::withFloat(f));
        if (std::isfinite(d)) list->addObject(Number::withDouble(d));
        list->addObject(Number::withInt(static_cast<long long>(random())));
        // Whole floats, where a float is written without its round trip through text.
        const float whole = static_cast<float>(static_cast<long long>(random() % 40000000) - 20000000);
        // The range is -20000000 to 19999999. It reaches past 2^24 = 16777216 on both sides, from
        // where on a float can no longer hold each whole number.
        list->addObject(Number::withFloat(whole));
        // Dividing by 8 is exact in binary and adds up to three fractional bits: 3 becomes 0.375.
        list->addObject(Number::withFloat(whole / 8));
    }
    // Starts at the smallest float above zero and grows tenfold until it overflows to infinity,
    // which ends the loop. The next line does the same for doubles.
    for (float f = 1e-45f; std::isfinite(f); f *= 10) list->addObject(Number::withFloat(f));
    for (double d = 5e-324; std::isfinite(d); d *= 10) list->addObject(Number::withDouble(d));
    for (float f : {16777215.0f, 16777216.0f, 16777218.0f, -16777216.0f, 8388607.5f, 1e7f, 3e10f, -0.0f, 0.0f})
        list->addObject(Number::withFloat(f));

    const std::string pieces[] = {"a", "Z", " ", "\"", "\\", "/", "\b", "\f", "\n", "\r", "\t",
                                  std::string(1, '\0'), "\x01", "\x1f", "\x7f", "é", "日", "🎲", "\xef\xbf\xbf"};
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        // Joins 0 to 11 pieces, so empty texts and neighbouring escapes both occur.
        for (std::uint64_t n = random() % 12; n > 0; --n) text += pieces[random() % std::size(pieces)];
        list->addObject(str(text));
    }
    // The whole list is compared in one go. No delegate is needed, since it holds only numbers and
    // text and no geometry.
    EXPECT_EQ(KeyedArchiver::archivedData(list, nullptr), earlier::KeyedArchiver::archivedData(list, nullptr));

    // Text that is not UTF-8 cannot be archived, by either.
    for (const char* bad : {"caf\xe9", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe6\x97", "\xff"}) {
        // The samples break UTF-8 in different ways: a lead byte without its followers, an
        // overlong form, a surrogate, a code point above the Unicode range, a sequence cut short,
        // and a byte that UTF-8 does not use.
        auto one = Array::of({str(bad)});
        EXPECT_THROW(KeyedArchiver::archivedData(one, nullptr), Failure) << bad;
        EXPECT_THROW(earlier::KeyedArchiver::archivedData(one, nullptr), Failure) << bad;
    }
}

}  // namespace
