/*
 * Checks that layers can be read and written through string keys, that their classes can be found
 * by name, and that a tree of layers survives being stored and read back. The key tests send boxed
 * values in and compare what comes out. The storing test uses MemoryCoder, which holds encoded
 * values in a map and gives each layer a nested coder of its own. Decoding then builds new layers
 * by class name, so a registry must be installed while it runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <variant>

#include "platform/layers/layer.h"
#include "platform/layers/register.h"
#include "platform/runtime/runtime.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

TEST(LayerKeys, PropertiesAndNamedValuesByKey) {
    auto l = make<Layer>();
    auto delegate = make<FillingDelegate>();
    struct Case {
        const char* key;
        Ref<Object> value;
    };
    // The cases run in order on one layer and build on each other. The frame comes last because
    // its result depends on the anchor point and the bounds origin set before it.
    const Case cases[] = {
        {"position", Value::withPoint({3, 4})},
        {"bounds", Value::withRect({{1, 2}, {30, 40}})},
        {"anchorPoint", Value::withPoint({0, 1})},
        {"transform", Value::withTransform(makeScale(2, 3))},
        {"zPosition", Number::withFloat(-1000)},
        {"opacity", Number::withFloat(0.5f)},
        {"hidden", Number::withBool(true)},
        {"contentsRect", Value::withRect({{0.25f, 0}, {0.25f, 1}})},
        {"contentsScale", Number::withFloat(2)},
        {"backgroundColor", Color::rgba(0, 0, 0)},
        {"contents", Image::create(2, 2)},
        {"delegate", delegate},
        {"name", str("sprite")},
        {"ZuName", str("rootLayer")},
        {"anyOtherKey", Number::withInt(7)},
        {"frame", Value::withRect({{10, 20}, {30, 40}})},
    };
    for (const Case& c : cases) {
        setValueForKey(l, c.value, c.key);
        // The comparison is by value, so a number or rect that is boxed afresh on reading still
        // passes.
        Ref<Object> back = valueForKey(l, c.key);
        EXPECT_TRUE(back && back->isEqual(c.value)) << c.key << ": " << (back ? back->description() : "none");
    }
    EXPECT_EQ(l->bounds(), (Rect{{1, 2}, {30, 40}}));  // the frame kept the bounds origin
    // The position follows from the frame: x = 10 + 0 × 30 = 10 and y = 20 + 1 × 40 = 60. The
    // scale set earlier plays no part in it.
    EXPECT_EQ(l->position(), (Point{10, 60}));         // anchor (0, 1)
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(l->delegate(), delegate.get());

    // Setting null takes a named value away, and reading a key that has no value gives null
    // instead of a failure.
    setValueForKey(l, nullptr, "ZuName");
    EXPECT_FALSE(valueForKey(l, "ZuName"));
    EXPECT_FALSE(valueForKey(l, "neverSet"));
}

TEST(LayerKeys, TheDelegateIsNotKeptAlive) {
    auto l = make<Layer>();
    auto delegate = make<FillingDelegate>();
    l->setDelegate(delegate);
    // This drops the last owning reference, and the layer then answers null instead of a dangling
    // pointer.
    delegate = nullptr;
    EXPECT_EQ(l->delegate(), nullptr);
}

TEST(LayerKeys, TransformComponentsAreKeys) {
    auto l = make<Layer>();
    l->setTransform(makeTranslation(5, 6));
    // Writing one component must keep the others: the translation by (5, 6) set above has to
    // survive the new rotation.
    setValueForKeyPath(l, Number::withDouble(3.14), "transform.rotation.x");
    Transform3D want = concat(makeRotation(3.14f, 1, 0, 0), makeTranslation(5, 6));
    float got[16], expected[16];
    // The matrices are copied out as 16 floats so that each element can be compared with a
    // tolerance; exact equality would fail on rounding.
    std::memcpy(got, &l->transform(), sizeof got);
    std::memcpy(expected, &want, sizeof expected);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << "element " << i;

    Ref<Object> read = valueForKeyPath(l, "transform.rotation.x");
    auto* angle = as<Number>(read.get());
    ASSERT_TRUE(angle);
    // An angle of 3.14 lies just short of half a turn, so the reading must not come back as its
    // near neighbour on the negative side.
    EXPECT_NEAR(angle->doubleValue(), 3.14, 1e-5);
    // A uniform scale is set under one key and read back through one of its axes. Here the dotted
    // name goes through setValueForKey, not the key path call used above.
    setValueForKey(l, Number::withInt(2), "transform.scale");
    EXPECT_NEAR(as<Number>(valueForKey(l, "transform.scale.y").get())->doubleValue(), 2, 1e-5);
    // A string cannot serve as an angle, and the write reports that by throwing.
    EXPECT_THROW(setValueForKey(l, str("steep"), "transform.rotation.x"), Failure);
}

TEST(LayerKeys, TheLayerClassesAreRegistered) {
    // This registry is used directly and is never installed, so the test leaves the current one
    // alone.
    ClassRegistry registry;
    registerLayerClasses(registry);
    Class* cls = registry.classNamed("Layer");
    ASSERT_TRUE(cls);
    EXPECT_TRUE(registry.isCodable(*cls));
    // The reference keeps the new object alive while the plain layer pointer below looks at it.
    Ref<Object> made = cls->alloc();
    auto* layer = as<Layer>(made.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->anchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(layer->opacity(), 1);
    EXPECT_EQ(layer->contentsRect(), (Rect{{0, 0}, {1, 1}}));
    ASSERT_TRUE(registry.classNamed("BasicAnimation"));
    // An animation class can be found by name but is not offered for coding, unlike Layer.
    EXPECT_FALSE(registry.isCodable(*registry.classNamed("BasicAnimation")));
}

// A keyed coder in memory. Objects that code themselves are stored as their class name and their
// own keys; values and collections of them are stored as they are.
class MemoryCoder final : public Coder {
public:
    using Entry = std::variant<bool, long long, float, double, Point, Size, Rect, Ref<Object>>;
    // The same object serves both directions: it is filled while encoding and then flipped, with
    // its values kept.
    explicit MemoryCoder(bool decoding) : decoding_(decoding) {}
    bool isDecoding() const override { return decoding_; }

    // Objects are wrapped on the way in and unwrapped on the way out, so decoding one layer key
    // twice builds two separate layers.
    void encodeObject(const Object* o, const std::string& key) override { values_[key] = wrap(o); }
    void encodeBool(bool v, const std::string& key) override { values_[key] = v; }
    void encodeInt(long long v, const std::string& key) override { values_[key] = v; }
    void encodeFloat(float v, const std::string& key) override { values_[key] = v; }
    void encodeDouble(double v, const std::string& key) override { values_[key] = v; }
    void encodePoint(Point p, const std::string& key) override { values_[key] = p; }
    void encodeSize(Size s, const std::string& key) override { values_[key] = s; }
    void encodeRect(Rect r, const std::string& key) override { values_[key] = r; }

    // This lets a reader tell a key that was never written from one that holds zero, false or
    // null.
    bool containsValueForKey(const std::string& key) const override { return values_.count(key) > 0; }
    Ref<Object> decodeObject(const std::string& key) override { return unwrap(get<Ref<Object>>(key)); }
    bool decodeBool(const std::string& key) override { return get<bool>(key); }
    long long decodeInt(const std::string& key) override { return get<long long>(key); }
    float decodeFloat(const std::string& key) override { return get<float>(key); }
    double decodeDouble(const std::string& key) override { return get<double>(key); }
    Point decodePoint(const std::string& key) override { return get<Point>(key); }
    Size decodeSize(const std::string& key) override { return get<Size>(key); }
    Rect decodeRect(const std::string& key) override { return get<Rect>(key); }

    void flipToDecoding() { decoding_ = true; }

private:
    class Coded final : public Object {
    public:
        std::string className;
        // Owned by this object and freed with it, so dropping the outermost wrapper frees the
        // coders of the whole nested tree.
        MemoryCoder* coder;
        explicit Coded(std::string n) : className(std::move(n)), coder(new MemoryCoder(false)) {}
        ~Coded() override { delete coder; }
    };

    // Null stays null, and arrays are wrapped item by item. Layers become a class name with their
    // own coder, and other objects are kept as they are.
    static Ref<Object> wrap(const Object* o) {
        if (!o) return nullptr;
        if (auto* a = as<Array>(o)) {
            std::vector<Ref<Object>> items;
            for (Object* item : *a) items.push_back(wrap(item));
            return Array::withVector(std::move(items));
        }
        // The object itself is shared, not copied, so a colour that was encoded is the same object
        // when decoded. The const is dropped because a Ref holds a mutable object.
        if (!as<Layer>(o)) return Ref<Object>(const_cast<Object*>(o));
        auto coded = make<Coded>(o->objClass().name());
        // When the layer encodes an object or an array, the call comes back through encodeObject
        // into wrap, which is how a tree is followed down.
        o->encodeWithCoder(*coded->coder);
        coded->coder->flipToDecoding();
        return coded;
    }

    // The reverse of wrap: arrays are rebuilt item by item, wrappers become new layers, and
    // anything else is handed back as it is.
    static Ref<Object> unwrap(const Ref<Object>& o) {
        if (auto* a = as<Array>(o.get())) {
            std::vector<Ref<Object>> items;
            for (Object* item : *a) items.push_back(unwrap(Ref<Object>(item)));
            return Array::withVector(std::move(items));
        }
        auto* coded = dynamic_cast<Coded*>(o.get());
        if (!coded) return o;
        // The class is looked up in the registry current at this moment, so it must be installed
        // and know the name. The object is allocated with its defaults first and then filled from
        // its own coder.
        Ref<Object> fresh = ClassRegistry::current().classNamed(coded->className)->alloc();
        fresh->initWithCoder(*coded->coder);
        return fresh;
    }

    // A key that is absent gives the type's empty value, such as 0, false or a null reference. A
    // key stored under another type makes std::get throw, so a float must be read back as a float
    // and not as a double.
    template <class T>
    T get(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return T{};
        return std::get<T>(it->second);
    }

    bool decoding_;
    // Encoding a key a second time replaces its first value.
    std::map<std::string, Entry> values_;
};

TEST(LayerCoding, ALayerTreeComesBackWithItsModelValuesAndNamedValues) {
    ClassRegistry registry;
    registerClasses(registry);
    registerLayerClasses(registry);
    // The coder finds classes through the installed registry. It gets both sets of classes, the
    // runtime's and the layers'.
    ClassRegistry::install(&registry);

    auto bubble = make<Layer>();
    bubble->setName("bubble");
    bubble->setBounds({{0, 0}, {120, 40}});
    bubble->setPosition({60, 200});
    bubble->setAnchorPoint({0.5f, 0});
    bubble->setZPosition(3);
    bubble->setOpacity(0.75f);
    bubble->setHidden(true);
    bubble->setBackgroundColor(Color::rgba(1, 0.5f, 0));
    bubble->setContentsRect({{0.5f, 0}, {0.5f, 1}});
    setValueForKey(bubble, str("bubbleLayer"), "ZuName");
    auto inner = make<Layer>();
    inner->setTransform(makeRotation(3.14f, 1, 0, 0));
    inner->setContents(Image::create(4, 4));
    bubble->addSublayer(inner);
    // The tree is three levels deep, so the nested coders have to work more than once; the
    // innermost layer is owned by the tree alone.
    inner->addSublayer(make<Layer>());

    MemoryCoder coder(false);
    coder.encodeObject(bubble, "root");
    coder.flipToDecoding();
    // The Ref takes its own hold on the layer before the temporary result of decodeObject goes
    // away at the end of the statement.
    Ref<Layer> back(as<Layer>(coder.decodeObject("root").get()));
    // The registry is a local object, so it is uninstalled before the first ASSERT, which could
    // leave the test early and strand the pointer.
    ClassRegistry::install(nullptr);

    ASSERT_TRUE(back);
    // A different address shows that the layer was rebuilt and not just handed back.
    EXPECT_NE(back.get(), bubble.get());
    EXPECT_EQ(back->name(), "bubble");
    EXPECT_EQ(back->bounds(), bubble->bounds());
    EXPECT_EQ(back->position(), bubble->position());
    EXPECT_EQ(back->anchorPoint(), bubble->anchorPoint());
    EXPECT_EQ(back->zPosition(), 3);
    EXPECT_EQ(back->opacity(), 0.75f);
    EXPECT_TRUE(back->isHidden());
    EXPECT_TRUE(back->backgroundColor()->isEqual(bubble->backgroundColor()));
    EXPECT_EQ(back->contentsRect(), bubble->contentsRect());
    EXPECT_TRUE(str("bubbleLayer")->isEqual(valueForKey(back, "ZuName")));
    ASSERT_EQ(back->sublayers().size(), 1u);
    Layer* innerBack = back->sublayers()[0];
    EXPECT_EQ(innerBack->superlayer(), back.get());
    EXPECT_EQ(innerBack->transform(), inner->transform());
    EXPECT_EQ(innerBack->contents(), nullptr);  // contents are drawn again, not stored
    EXPECT_TRUE(innerBack->needsDisplay());
    EXPECT_EQ(innerBack->sublayers().size(), 1u);
}

}  // namespace
}  // namespace pf
