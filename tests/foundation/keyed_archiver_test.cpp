/*
 * Writes object graphs to JSON with the keyed archiver and reads them back through a class
 * registry. Objects go into a table and are referred to by index, which is how shared objects and
 * cycles survive; strings and numbers are written in place. The first tests compare graphs before
 * and after the trip, others look at the JSON itself, and the rest feed hand-made archives to the
 * unarchiver, which has to answer none with a reason. Strong rings must be broken by hand in the
 * tests that build them, or reference counting would never free them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/foundation/test_objects.h"

using namespace pf;
using Json = nlohmann::ordered_json;

namespace {

// An error is recorded without stopping the test, and the result is then null, so callers assert
// on it before they use it.
Ref<Object> roundTrip(Object* root, ArchiverDelegate* delegate = nullptr) {
    std::string error;
    Ref<Object> back = KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(root, delegate), testRegistry(), &error);
    EXPECT_EQ(error, "");
    return back;
}

Ref<MutableArray> mutableArrayOf(std::initializer_list<Ref<Object>> items) {
    auto a = MutableArray::make();
    for (const auto& i : items) a->addObject(i);
    return a;
}

TEST(KeyedArchiver, ValueClassesRoundTripKeepingClassAndNumberKind) {
    auto dict = MutableDictionary::make();
    dict->setObjectForKey(str("b"), Number::withInt(2));
    dict->setObjectForKey(str("a"), str("first key"));
    auto set = Set::make();
    set->addObject(str("x"));
    set->addObject(Number::withInt(1));
    // The values are picked to lose something in a careless format. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold and would round to 9007199254740992. The float 3.0 and the double
    // 2.0 are whole, so their kind has to be stored apart from their digits. The data starts with
    // a zero byte, hence the explicit length of 9.
    const Ref<Object> values[] = {
        Number::withBool(true),
        Number::withInt(-7),
        Number::withInt(9007199254740993LL),
        Number::withFloat(0.1f),
        Number::withFloat(3.0f),
        Number::withDouble(0.1),
        Number::withDouble(2.0),
        str("Grüße, \"quoted\"\n"),
        Array::of({str("a"), Number::withInt(1)}),
        mutableArrayOf({str("m")}),
        dict,
        dict->copy(),
        set,
        Ref<Object>(Null::null()),
        Date::withTimeIntervalSince1970(1700000000.25),
        Data::withBytes(std::string("\0\xff\x10 bytes", 9)),
        Color::rgba(0.1f, 0.5f, 1, 0.25f),
    };
    for (const Ref<Object>& v : values) {
        Ref<Object> back = roundTrip(v);
        ASSERT_TRUE(back) << v->description();
        // Classes are compared by identity, so a MutableArray that came back as an Array fails
        // here whatever isEqual says.
        EXPECT_EQ(&back->objClass(), &v->objClass()) << v->description();
        EXPECT_TRUE(back->isEqual(v)) << v->description() << " came back as " << back->description();
        if (auto* n = as<Number>(v.get())) {
            EXPECT_EQ(as<Number>(back.get())->kind(), n->kind()) << v->description();
        }
    }
    // Dictionary order is kept.
    Ref<Object> ordered = roundTrip(dict);
    auto* d = as<Dictionary>(ordered.get());
    ASSERT_TRUE(d);
    // setObjectForKey takes the object before the key, so the keys are 2 and "first key", expected
    // in the order they were added.
    EXPECT_TRUE(d->allKeys()->isEqual(Array::of({Number::withInt(2), str("first key")})));
}

TEST(KeyedArchiver, SharedObjectsAndCyclesDecodeAsOneObject) {
    auto a = ArchNode::named("a"), b = ArchNode::named("b"), c = ArchNode::named("c");
    auto children = mutableArrayOf({b, c, b});
    a->next = children;
    b->back = a.get();  // weak back link: child to parent
    b->next = c;        // c reached along three references
    c->back = children.get();
    c->count = 42;

    Ref<Object> back = roundTrip(a);
    auto* a2 = as<ArchNode>(back.get());
    ASSERT_TRUE(a2);
    auto* kids = as<MutableArray>(a2->next.get());
    ASSERT_TRUE(kids);
    ASSERT_EQ(kids->count(), 3u);
    auto* b2 = as<ArchNode>(kids->objectAtIndex(0));
    auto* c2 = as<ArchNode>(kids->objectAtIndex(1));
    ASSERT_TRUE(b2 && c2);
    // These compare addresses, not contents: two equal copies of b would pass isEqual but fail
    // here.
    EXPECT_EQ(kids->objectAtIndex(2), b2);
    EXPECT_EQ(b2->next.get(), c2);
    EXPECT_EQ(b2->back.get(), a2);
    EXPECT_EQ(c2->back.get(), kids);
    EXPECT_EQ(c2->count, 42);
    EXPECT_NE(a2, a.get());
}

// A reader that expects a root of one class gets none for another, and what was made, ring and
// all, is freed: a ring that a root of the wrong kind held would otherwise outlive it.
TEST(KeyedUnarchiver, ARootOfAnotherClassThanTheOneAskedForIsRefusedAndFreed) {
    auto a = ArchNode::named("a");
    auto ring = mutableArrayOf({a});
    a->next = ring;  // the node holds the list that holds it
    const std::string data = KeyedArchiver::archivedData(ring.get(), nullptr);
    // The archive is already a string, so the source ring can be broken now; otherwise a and the
    // list would keep each other alive after the test.
    a->next = nullptr;
    // Counted while a is still held. Any node decoded below and not freed would raise the number.
    const int before = ArchNode::alive();

    std::string error;
    EXPECT_EQ(KeyedUnarchiver::unarchive(data, testRegistry(), &error, &Dictionary::staticClass()), nullptr);
    EXPECT_EQ(error, "the archive holds MutableArray, not a Dictionary");
    // The decoded node and list hold each other, so dropping the root is not enough: the
    // unarchiver has to take the ring apart for the count to come back to before.
    EXPECT_EQ(ArchNode::alive(), before) << "the decoded node is freed";

    Ref<Object> asked = KeyedUnarchiver::unarchive(data, testRegistry(), &error, &Array::staticClass());
    EXPECT_EQ(error, "") << "a subclass of the class asked for is taken";
    auto* list = as<MutableArray>(asked.get());
    ASSERT_NE(list, nullptr);
    auto* node = as<ArchNode>(list->objectAtIndex(0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->next.get(), list);
    // After a successful decode the ring belongs to the caller, so the test breaks it itself.
    node->next = nullptr;
}

// A ring that the root reaches only through a weak link holds nothing but itself once decoding
// ends; it is freed, where a ring the root holds stays whole.
TEST(KeyedUnarchiver, ARingReachedOnlyThroughAWeakLinkIsFreed) {
    auto root = ArchNode::named("root"), weaklyReached = ArchNode::named("weak"), held = ArchNode::named("held");
    weaklyReached->next = mutableArrayOf({weaklyReached});
    held->next = mutableArrayOf({held});
    // The back link is weak, so nothing but its own ring holds weaklyReached once the data is
    // decoded. The archive still stores that ring in full, because the weak link is written as an
    // ordinary reference.
    root->back = weaklyReached.get();
    root->next = held;
    const std::string data = KeyedArchiver::archivedData(root.get(), nullptr);
    weaklyReached->next = held->next = nullptr;
    const int before = ArchNode::alive();

    std::string error;
    Ref<Object> back = KeyedUnarchiver::unarchive(data, testRegistry(), &error);
    ASSERT_EQ(error, "");
    auto* root2 = as<ArchNode>(back.get());
    ASSERT_NE(root2, nullptr);
    EXPECT_EQ(root2->back.get(), nullptr) << "the weakly reached ring is gone";
    // Three nodes are decoded and two remain. The lists do not count, since alive counts ArchNode
    // objects.
    EXPECT_EQ(ArchNode::alive(), before + 2) << "the root and the ring it holds";
    auto* held2 = as<ArchNode>(root2->next.get());
    ASSERT_NE(held2, nullptr);
    auto* heldList = as<MutableArray>(held2->next.get());
    ASSERT_NE(heldList, nullptr);
    EXPECT_EQ(heldList->objectAtIndex(0), held2);
    held2->next = nullptr;
}

TEST(KeyedArchiver, LayoutStoresEachObjectOnceWithItsClassAndKeysInOrder) {
    auto a = ArchNode::named("a");
    auto b = ArchNode::named("b");
    a->next = b;
    b->back = a.get();
    Json j = Json::parse(KeyedArchiver::archivedData(a, nullptr));
    // Objects are numbered as they are reached: the root is 0, and b, reached through next, is 1.
    EXPECT_EQ(j["top"]["rootObject"], Json({{"$ref", 0}}));
    ASSERT_EQ(j["objects"].size(), 2u);
    Json first = j["objects"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : first.items()) keys.push_back(k);
    // Comparing the key order works because Json is the ordered variant of the library type; the
    // default one sorts its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"$class", "name", "next", "back", "count"}));
    EXPECT_EQ(first["name"], "a");
    EXPECT_EQ(first["next"], Json({{"$ref", 1}}));
    // An empty reference is written as null, so the key is present even though there is no object.
    EXPECT_EQ(first["back"], nullptr);
    EXPECT_EQ(j["objects"][1]["back"], Json({{"$ref", 0}}));
}

// Stands in for an owner that knows how to store geometry: a Value is swapped for a PointBox, and
// other objects are handed back as they are. The names in asked show how often the archiver calls
// it.
struct BoxingDelegate : ArchiverDelegate {
    std::vector<std::string> asked;
    Ref<Object> willEncodeObject(Object* o) override {
        asked.push_back(o->objClass().name());
        auto* v = as<Value>(o);
        if (!v) return Ref<Object>(o);
        auto box = make<PointBox>();
        box->point = v->pointValue();
        return box;
    }
};

TEST(KeyedArchiver, DelegateReplacesAnObjectOnceBeforeItIsStored) {
    auto node = ArchNode::named("n");
    Ref<Value> p = Value::withPoint({1.5f, -2});
    node->next = Array::of({p, p});
    BoxingDelegate delegate;
    std::string data = KeyedArchiver::archivedData(node, &delegate);
    // The array holds p twice but Value is asked about once, so the answer is remembered by
    // object. The new PointBox is not offered to the delegate again.
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"ArchNode", "String", "Array", "Value"}));
    Json j = Json::parse(data);
    // The node is object 0, the array 1 and the box 2. The name was offered to the delegate as a
    // String but takes no slot, because text is written inside the object that owns it.
    ASSERT_EQ(j["objects"].size(), 3u);
    EXPECT_EQ(j["objects"][2], Json({{"$class", "PointBox"}, {"value", {1.5, -2.0}}}));
    EXPECT_EQ(j["objects"][1]["items"], Json::array({Json({{"$ref", 2}}), Json({{"$ref", 2}})}));

    // A null error pointer is accepted when the caller does not want the reason.
    Ref<Object> back = KeyedUnarchiver::unarchive(data, testRegistry(), nullptr);
    auto* list = as<Array>(as<ArchNode>(back.get())->next.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectAtIndex(0), list->objectAtIndex(1));
    EXPECT_EQ(as<PointBox>(list->objectAtIndex(0))->point, (Point{1.5f, -2}));
}

TEST(KeyedArchiver, ObjectsThatCannotBeCodedFailClearly) {
    auto node = ArchNode::named("n");
    node->next = Value::withPoint({1, 2});
    try {
        KeyedArchiver::archivedData(node, nullptr);
        FAIL() << "a geometry value was archived";
    } catch (const Failure& f) {
        EXPECT_NE(std::string(f.what()).find("archiver delegate"), std::string::npos) << f.what();
        // The message has to name the key that led to the value as well as the missing delegate,
        // so that the object to repair can be found.
        EXPECT_NE(std::string(f.what()).find("next"), std::string::npos) << f.what();
    }
    node->next = Recorder::create("r", nullptr);
    EXPECT_THROW(KeyedArchiver::archivedData(node, nullptr), Failure);
}

// An ArchSwap turns into the String "swapped x" once it is decoded. It is reached first through
// first->next, then through second->next and the list itself, and all three places must hold that
// same String and not the object it replaced.
TEST(KeyedArchiver, AwakeReplacementServesEveryLaterReference) {
    auto swap = make<ArchSwap>();
    swap->label = "x";
    auto first = ArchNode::named("first"), second = ArchNode::named("second");
    first->next = swap;
    second->next = swap;
    Ref<Object> back = roundTrip(Array::of({first, second, swap}));
    auto* list = as<Array>(back.get());
    ASSERT_TRUE(list);
    Object* s1 = as<ArchNode>(list->objectAtIndex(0))->next.get();
    ASSERT_TRUE(as<String>(s1));
    EXPECT_EQ(as<String>(s1)->str(), "swapped x");
    EXPECT_EQ(as<ArchNode>(list->objectAtIndex(1))->next.get(), s1);
    EXPECT_EQ(list->objectAtIndex(2), s1);
}

// Codes one of each scalar and reads them back, and a second time with nothing stored.
class Scalars : public Object {
    PF_OBJECT(Scalars, Object)
public:
    Scalars() = default;
    bool write = true;
    bool b = false;
    long long i = 0;
    float f = 0;
    double d = 0;
    Point p;
    Size s;
    Rect r;
    bool hadKey = false;
    bool supportsCoding() const override { return true; }
    // Writing nothing leaves an entry with a class and no keys, which is how the second half of
    // the test gets its missing values.
    void encodeWithCoder(Coder& c) const override {
        if (!write) return;
        c.encodeBool(true, "b");
        // The integer needs more than 32 bits, and 1.0 / 3 below needs all the digits of a double,
        // so a narrower path would change them.
        c.encodeInt(-1234567890123LL, "i");
        c.encodeFloat(0.3f, "f");
        c.encodeDouble(1.0 / 3, "d");
        c.encodePoint({1.25f, -0.1f}, "p");
        c.encodeSize({640, 480}, "s");
        c.encodeRect({{1, 2}, {3, 4.5f}}, "r");
    }
    void initWithCoder(Coder& c) override {
        // A stored false and a missing key both decode as false; asking for the key is what tells
        // them apart.
        hadKey = c.containsValueForKey("b");
        b = c.decodeBool("b");
        i = c.decodeInt("i");
        f = c.decodeFloat("f");
        d = c.decodeDouble("d");
        p = c.decodePoint("p");
        s = c.decodeSize("s");
        r = c.decodeRect("r");
    }
};
PF_DEFINE_CLASS(Scalars)

TEST(KeyedArchiver, ScalarsRoundTripAndMissingKeysDecodeAsZero) {
    ClassRegistry& registry = testRegistry();
    // roundTrip calls testRegistry() for itself, so the class has to be in that shared registry
    // before the first decode.
    registry.add(Scalars::staticClass());
    auto full = make<Scalars>();
    Ref<Object> fullBack = roundTrip(full);
    auto* back = as<Scalars>(fullBack.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->hadKey);
    EXPECT_TRUE(back->b);
    EXPECT_EQ(back->i, -1234567890123LL);
    // Exact comparison is intended: the written digits must lead back to the same float.
    EXPECT_EQ(back->f, 0.3f);
    EXPECT_EQ(back->d, 1.0 / 3);
    EXPECT_EQ(back->p, (Point{1.25f, -0.1f}));
    EXPECT_EQ(back->s, (Size{640, 480}));
    EXPECT_EQ(back->r, (Rect{{1, 2}, {3, 4.5f}}));

    auto empty = make<Scalars>();
    empty->write = false;
    Ref<Object> emptyBack = roundTrip(empty);
    auto* zero = as<Scalars>(emptyBack.get());
    ASSERT_TRUE(zero);
    EXPECT_FALSE(zero->hadKey);
    EXPECT_FALSE(zero->b);
    EXPECT_EQ(zero->i, 0);
    EXPECT_EQ(zero->f, 0);
    EXPECT_EQ(zero->d, 0);
    EXPECT_EQ(zero->p, Point{});
    EXPECT_EQ(zero->r, Rect{});
}

TEST(KeyedArchiver, FloatsAreWrittenReadablyAndDoublesInFull) {
    auto list = Array::of({Number::withFloat(0.1f), Number::withDouble(0.1), Number::withFloat(1e-7f)});
    Json j = Json::parse(KeyedArchiver::archivedData(list, nullptr));
    // A float is written with the fewest digits that restore it: 0.1f gives 0.1, where widening it
    // to double would give 0.10000000149011612. A double carries a $double tag so that it does not
    // come back as a float.
    EXPECT_EQ(j["objects"][0]["items"].dump(), R"([0.1,{"$double":0.1},1e-07])");
}

// An archive of one ArchNode whose entries the cases below replace.
std::string nodeArchive(const std::string& entries, const std::string& extraObjects = "") {
    return R"({"$archiver": "pf.KeyedArchiver", "$version": 1, "top": {"rootObject": {"$ref": 0}},
              "objects": [{"$class": "ArchNode", )" + entries + "}" + extraObjects + "]}";
}

TEST(KeyedUnarchiver, BadArchivesAnswerNoneWithAClearReason) {
    std::string good = KeyedArchiver::archivedData(ArchNode::named("fine"), nullptr);
    struct Case {
        const char* what;
        std::string data;
        const char* reason;  // a fragment the error names
    };
    // The first group fails as text or as an envelope, the later ones while objects are decoded.
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were forced into a signed
    // integer, so the message must show it unchanged. Loops that run through collections alone are
    // refused, directly or by way of a second list, whereas a loop through an ArchNode is legal
    // and decodes in the tests above.
    const Case cases[] = {
        {"empty", "", "malformed"},
        {"truncated", good.substr(0, good.size() / 2), "malformed or truncated"},
        {"not JSON", "\x89PNG\r\n", "malformed"},
        {"not an archive", R"({"rootObject": 1})", "no keyed archive"},
        {"a JSON list", "[1, 2]", "no keyed archive"},
        {"other version", R"({"$archiver": "pf.KeyedArchiver", "$version": 7, "top": {}, "objects": []})", "version 7"},
        {"no table", R"({"$archiver": "pf.KeyedArchiver", "$version": 1, "top": {}})", "object table"},
        {"no root", R"({"$archiver": "pf.KeyedArchiver", "$version": 1, "top": {}, "objects": []})", "no root"},
        {"unknown class", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "ZuTrojan"})"), "ZuTrojan"},
        {"registered, not codable", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Recorder"})"),
         "class Recorder"},
        {"geometry value in the table", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Value"})"), "Value"},
        {"no class name", nodeArchive(R"("next": {"$ref": 1})", R"(, {"next": null})"), "no class name"},
        {"reference out of range", nodeArchive(R"("next": {"$ref": 5})"), "object 5"},
        {"negative reference", nodeArchive(R"("next": {"$ref": -1})"), "not an object index"},
        {"text as a reference", nodeArchive(R"("next": {"$ref": "0"})"), "not an object index"},
        {"number where an integer goes", nodeArchive(R"("count": "many")"), "key count holds text"},
        {"list where an object goes", nodeArchive(R"("next": [1, 2])"), "key next holds a list"},
        {"unknown entry form", nodeArchive(R"("next": {"$weird": 1})"), "key next"},
        {"huge integer", nodeArchive(R"("next": 18446744073709551615)"), "out of range"},
        {"list holding none", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Array", "items": [null]})"),
         "no object"},
        {"odd hex", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Data", "hex": "abc"})"), "hex"},
        {"dictionary entry no pair",
         nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Dictionary", "entries": [["k"]]})"), "pair"},
        {"reference beyond every index", nodeArchive(R"("next": {"$ref": 18446744073709551615})"),
         "refers to object 18446744073709551615"},
        {"JSON nested past any archive", nodeArchive(R"("next": )" + std::string(2000, '[') + std::string(2000, ']')),
         "malformed"},
        {"integer longer than 64 bits", nodeArchive(R"("count": 123456789012345678901234567890)"), "malformed"},
        {"text that is not UTF-8", nodeArchive("\"name\": \"caf\xe9\""), "malformed"},
        {"immutable list holding itself",
         nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Array", "items": [{"$ref": 1}]})"), "refers back"},
        {"mutable list holding itself",
         nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "MutableArray", "items": [{"$ref": 1}]})"),
         "makes the collection (object 1) hold itself"},
        {"set holding itself", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Set", "items": [{"$ref": 1}]})"),
         "hold itself"},
        {"dictionary holding itself through a list",
         nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "MutableDictionary", "entries": [["k", {"$ref": 2}]]},
                                                  {"$class": "MutableArray", "items": [{"$ref": 1}]})"),
         "makes the collection (object 1) hold itself"},
        {"date past the year 9999", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Date", "time": 1e300})"),
         "outside the years 1 to 9999"},
        {"date before the year 1", nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "Date", "time": -1e12})"),
         "outside the years 1 to 9999"},
        // The node and its list hold each other when the count fails: LeakSanitizer sees them freed.
        {"failure after a cycle was built",
         nodeArchive(R"("next": {"$ref": 1}, "count": "many")", R"(, {"$class": "MutableArray", "items": [{"$ref": 0}]})"),
         "key count holds text"},
    };
    for (const Case& k : cases) {
        // Declared inside the loop so that a reason left over from one case cannot satisfy the
        // next.
        std::string error;
        Ref<Object> got = KeyedUnarchiver::unarchive(k.data, testRegistry(), &error);
        EXPECT_FALSE(got) << k.what;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
    }
}

// Builds from the tail, so the node made last is the head. A length of 0 gives null.
Ref<ArchNode> chain(int length) {
    Ref<ArchNode> head;
    for (int i = 0; i < length; ++i) {
        auto n = ArchNode::named("n");
        n->next = head;
        head = n;
    }
    return head;
}

// Unlinks iteratively, so a long chain does not unwind recursively when dropped.
void drop(Ref<ArchNode> head) {
    while (head) {
        // The rest of the chain is held before the link to it is cleared. In the other order,
        // clearing the link would free the whole remainder, one destructor inside another.
        Ref<ArchNode> next(as<ArchNode>(head->next.get()));
        head->next = nullptr;
        head = next;
    }
}

TEST(KeyedUnarchiver, AByteOrderMarkBeforeAGoodArchiveIsSkipped) {
    std::string data = "\xEF\xBB\xBF" + KeyedArchiver::archivedData(ArchNode::named("fine"), nullptr);
    std::string error;
    Ref<Object> got = KeyedUnarchiver::unarchive(data, testRegistry(), &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(as<ArchNode>(got.get())->name, "fine");
}

TEST(KeyedUnarchiver, DeepNestingIsRejectedRatherThanExhaustingTheStack) {
    // 900 nested nodes have to pass and 3000 have to be refused, so the unarchiver's limit may be
    // moved between those two without changing this test.
    auto deepButFine = chain(900);
    auto back = roundTrip(deepButFine);
    EXPECT_TRUE(back);
    drop(Ref<ArchNode>(as<ArchNode>(back.get())));
    drop(deepButFine);

    auto tooDeep = chain(3000);
    std::string data = KeyedArchiver::archivedData(tooDeep, nullptr);  // archiving does not recurse
    // The chain is dropped as soon as the text exists, by the loop in drop; letting the reference
    // go out of scope would recurse 3000 deep.
    drop(tooDeep);
    std::string error;
    EXPECT_FALSE(KeyedUnarchiver::unarchive(data, testRegistry(), &error));
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
}

TEST(KeyedUnarchiver, AKeyWrittenTwiceByHandDecodesItsFirstValue) {
    std::string many;  // past the keys the unarchiver lists for an object
    for (int i = 0; i < 100; ++i) many += "\"filler" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // Runs once with a few keys and once with 100 more in front, since the unarchiver lists keys
    // up to a limit and both sides of it have to agree that the first value wins. The unread
    // filler keys must do no harm.
    for (const std::string& filler : {std::string(), many}) {
        std::string data = nodeArchive(filler + R"("count": 1, "name": "first", "count": 2, "name": "second")");
        std::string error;
        Ref<Object> got = KeyedUnarchiver::unarchive(data, testRegistry(), &error);
        auto* node = as<ArchNode>(got.get());
        ASSERT_TRUE(node) << error;
        EXPECT_EQ(node->name, "first");
        EXPECT_EQ(node->count, 1);
    }
}

TEST(KeyedUnarchiver, AWrongEntryInsideANestedObjectNamesThatObjectAndKey) {
    std::string data = nodeArchive(R"("next": {"$ref": 1})", R"(, {"$class": "PointBox", "value": "here"})");
    std::string error;
    EXPECT_FALSE(KeyedUnarchiver::unarchive(data, testRegistry(), &error));
    // The error names object 1, where the text stands in place of a point, and not object 0, which
    // was being decoded when it was reached.
    EXPECT_NE(error.find("PointBox (object 1)"), std::string::npos) << error;
    EXPECT_NE(error.find("value"), std::string::npos) << error;
}

}  // namespace
