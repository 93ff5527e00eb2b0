/*
 * Checks how a sprite combines an optional bitmap and an optional shape. The bitmap has priority
 * for what a layer shows, while the shape has priority for frame, hit tests and polygons; each
 * stands in when the other is absent. Polygons are collected into arrays supplied by the caller,
 * passing through a point transformer on the way. The last case sends a filled sprite through the
 * archive and compares what comes back.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "tests/sprites/sprites_support.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/layer_transformer.h"
#include "zuvalo/sprites/register_geometry.h"
#include "zuvalo/sprites/register_sprites.h"
#include "zuvalo/sprites/sprite.h"

namespace {

// Moves every point by (dx, dy).
struct Shift final : ZuPointTransformer {
    float dx = 0, dy = 0;
    // Has to agree with transformPoint: for an identity transformer the sprite hands over its own
    // polygons untouched, so a wrong true would lose the shift.
    bool isIdentity() const override { return dx == 0 && dy == 0; }
    pf::Point transformPoint(pf::Point p) const override { return {p.x + dx, p.y + dy}; }
};

// The base class is constructed first, so the fixture folder is set and the image cache emptied
// before the sprite and layer exist. They are destroyed again before the base empties the cache a
// second time.
struct SpriteTest : SpriteFixturesTest {
    pf::Ref<ZuSprite> sprite = [] {
        auto s = pf::make<ZuSprite>();
        s->initWithName(pf::str("walk"));
        return s;
    }();
    pf::Ref<pf::Layer> layer = pf::make<pf::Layer>();

    // An outline from (10, 0) to (30, 20), beyond the 2 x 2 frame of the strip, with one hole.
    static pf::Ref<ZuShape> shapeBesideTheStrip() {
        // The outline starts at x = 10 and the strip's frame ends at x = 2, so a point or frame
        // shows which of the two gave the answer. The hole covers (15, 5) to (20, 10).
        auto shape = pf::make<ZuShape>();
        shape->init();
        shape->setPolygon(ZuPolygon::polygonWithRect({{10, 0}, {20, 20}}));
        shape->setNegativePolygons(pf::Array::of({ZuPolygon::polygonWithRect({{15, 5}, {5, 5}})}));
        return shape;
    }
};

TEST_F(SpriteTest, NewSpriteHasItsNameAnchorAtTheOriginAndMovesOnePixelASecond) {
    EXPECT_EQ(sprite->name()->str(), "walk");
    EXPECT_EQ(sprite->anchorPoint(), (pf::Point{0, 0}));
    EXPECT_EQ(sprite->pixelsMovedPerSecond(), 1.0f);
    EXPECT_EQ(sprite->zOrderingYOffset(), 0.0f);
    EXPECT_EQ(sprite->description(), "ZuSprite(walk)");
    // The %@ placeholder prints an object through its description.
    EXPECT_EQ(pf::format("%@", sprite.get()), "ZuSprite(walk)");
}

TEST_F(SpriteTest, WithoutBitmapOrShapeItShowsAndContainsNothing) {
    sprite->attachToLayer(layer);
    // Attaching still hands the anchor point to the layer, but with nothing to show it leaves the
    // delegate unset.
    EXPECT_EQ(layer->delegate(), nullptr);
    EXPECT_EQ(layer->anchorPoint(), (pf::Point{0, 0}));
    EXPECT_EQ(sprite->shapeFrame(), pf::Rect{});
    EXPECT_FALSE(sprite->containsSpritePoint({0, 0}));
    EXPECT_EQ(sprite->frameAfterTimeElapsed(0.7), 0);
}

TEST_F(SpriteTest, ABitmapShowsAndStandsInForTheGeometry) {
    sprite->setAnchorPoint({0.5f, 1});
    auto bitmap = bitmapOf("strip.png", 2);
    // The duration covers the whole strip, not one frame: 2 seconds over 2 frames is 1 second
    // each, so 1.5 seconds falls in frame 1.
    bitmap->setAnimationDuration(2);
    sprite->setBitmap(bitmap);
    sprite->attachToLayer(layer);
    EXPECT_EQ(layer->anchorPoint(), (pf::Point{0.5f, 1}));
    EXPECT_EQ(layer->delegate(), bitmap.get());
    EXPECT_EQ(layer->bounds().size, (pf::Size{2, 2}));

    EXPECT_EQ(sprite->shapeFrame(), (pf::Rect{{0, 0}, {2, 2}}));
    EXPECT_TRUE(sprite->containsSpritePoint({1, 1}));
    // The right edge is outside: a frame 2 wide contains x from 0 up to but not including 2.
    // Shapes differ here, as they count the vertices of their outline as inside.
    EXPECT_FALSE(sprite->containsSpritePoint({2, 1}));

    EXPECT_EQ(sprite->frameAfterTimeElapsed(1.5), 1);
    sprite->animationTickForFrame(1, layer);
    // The contents rectangle is in fractions of the image. Frame 1 of 2 starts at 1/2 and is 1/2
    // wide, over the full height.
    EXPECT_EQ(layer->contentsRect(), (pf::Rect{{0.5f, 0}, {0.5f, 1}}));

    auto positives = pf::MutableArray::make(), negatives = pf::MutableArray::make();
    Shift shift;
    shift.dx = 100;
    sprite->addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives, shift);
    ASSERT_EQ(positives->count(), 1u);
    // Without a shape, the bitmap's frame serves as the single positive polygon, moved from x = 0
    // to x = 100. A bitmap adds no holes.
    EXPECT_EQ(static_cast<ZuPolygon*>(positives->objectAtIndex(0))->bounds(), (pf::Rect{{100, 0}, {2, 2}}));
    EXPECT_EQ(negatives->count(), 0u);

    sprite->detachFromLayer(layer);
    EXPECT_EQ(layer->delegate(), nullptr);
    // Detaching has to clear the image as well as the delegate, or the layer would go on showing
    // the sprite.
    EXPECT_EQ(layer->contents(), nullptr);
}

TEST_F(SpriteTest, WithBitmapAndShapeItShowsTheBitmapButTheShapeGivesTheGeometry) {
    auto bitmap = bitmapOf("strip.png", 2);
    auto shape = shapeBesideTheStrip();
    sprite->setBitmap(bitmap);
    sprite->setShape(shape);
    sprite->attachToLayer(layer);
    EXPECT_EQ(layer->delegate(), bitmap.get());
    EXPECT_TRUE(layer->contents());

    EXPECT_EQ(sprite->shapeFrame(), (pf::Rect{{10, 0}, {20, 20}}));
    EXPECT_TRUE(sprite->containsSpritePoint({12, 2}));
    EXPECT_FALSE(sprite->containsSpritePoint({1, 1})) << "inside the bitmap's frame, outside the shape";
    EXPECT_FALSE(sprite->containsSpritePoint({17, 7})) << "inside the shape's hole";

    auto positives = pf::MutableArray::make(), negatives = pf::MutableArray::make();
    Shift shift;
    shift.dy = -5;
    sprite->addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives, shift);
    ASSERT_EQ(positives->count(), 1u);
    ASSERT_EQ(negatives->count(), 1u);
    // Outline and hole go through the same transformer: the outline's y goes from 0 to -5 and the
    // hole's from 5 to 0. The moved polygons are new objects, so the shape can be asked again with
    // another transformer.
    EXPECT_EQ(static_cast<ZuPolygon*>(positives->objectAtIndex(0))->bounds(), (pf::Rect{{10, -5}, {20, 20}}));
    EXPECT_EQ(static_cast<ZuPolygon*>(negatives->objectAtIndex(0))->bounds(), (pf::Rect{{15, 0}, {5, 5}}));
    EXPECT_EQ(shape->polygon()->bounds(), (pf::Rect{{10, 0}, {20, 20}})) << "the sprite's own outline stays";
}

TEST_F(SpriteTest, AShapeAloneIsShownAndHasNoFrames) {
    sprite->setShape(shapeBesideTheStrip());
    sprite->attachToLayer(layer);
    EXPECT_EQ(layer->delegate(), sprite->shape());
    // The bounds run from the origin to the outline's far corner, 10 + 20 = 30 across and 20 down.
    EXPECT_EQ(layer->bounds(), (pf::Rect{{0, 0}, {30, 20}}));
    EXPECT_EQ(sprite->frameAfterTimeElapsed(0.7), 0);
    // A shape has no frames, so a tick for any frame number, here 3, must leave the layer on its
    // full contents rectangle.
    sprite->animationTickForFrame(3, layer);
    EXPECT_EQ(layer->contentsRect(), (pf::Rect{{0, 0}, {1, 1}}));
    sprite->detachFromLayer(layer);
    EXPECT_EQ(layer->delegate(), nullptr);
}

TEST_F(SpriteTest, AnIdentityTransformerSharesTheSpritesOwnPolygons) {
    auto shape = shapeBesideTheStrip();
    sprite->setShape(shape);
    auto transformer = pf::make<ZuCALayerTransformer>();
    // Going from a layer to the same layer changes no point, which makes this transformer an
    // identity.
    transformer->initWithFromLayerToLayer(layer, layer);
    auto positives = pf::MutableArray::make(), negatives = pf::MutableArray::make();
    pf::perform(sprite, "addPositivePolygonsTo:negativePolygonsTo:transformedBy:",
                {positives.get(), negatives.get(), transformer.get()});
    ASSERT_EQ(positives->count(), 1u);
    // The pointers are compared: these are the sprite's own polygons, not copies. Code that
    // receives them must not change them, as that would alter the shape.
    EXPECT_EQ(positives->objectAtIndex(0), shape->polygon());
    ASSERT_EQ(negatives->count(), 1u);
    EXPECT_EQ(negatives->objectAtIndex(0), shape->negativePolygons()->objectAtIndex(0));

    auto onlyPositives = pf::MutableArray::make();
    // The array for the holes may be null. The shape's hole is then left out and the outline is
    // still added.
    pf::perform(sprite, "addPositivePolygonsTo:negativePolygonsTo:transformedBy:",
                {onlyPositives.get(), nullptr, transformer.get()});
    EXPECT_EQ(onlyPositives->count(), 1u);
}

TEST_F(SpriteTest, ArchiveRoundTripKeepsAllSixFields) {
    pf::ClassRegistry registry;
    pf::registerClasses(registry);
    zuRegisterCodingClasses(registry);
    zuRegisterGeometryClasses(registry);
    zuRegisterSpriteClasses(registry);
    // The registry is a local object, so it has to be uninstalled before the function returns.
    pf::ClassRegistry::install(&registry);

    auto bitmap = bitmapOf("strip.png", 2, "mask.png");
    bitmap->setAnimationDuration(0.5f);
    // The null layer is allowed: the tick moves the bitmap's own contents rectangle to frame 1,
    // which gives the archive a value other than the starting one to keep.
    bitmap->animationTickForFrame(1, nullptr);
    sprite->setBitmap(bitmap);
    sprite->setShape(shapeBesideTheStrip());
    sprite->setAnchorPoint({0.5f, 0.9f});
    sprite->setZOrderingYOffset(-12);
    sprite->setPixelsMovedPerSecond(80);

    std::string error;
    pf::Ref<pf::Object> back = ZuDecode(ZuEncode(sprite), &error);
    // Done before the first assertion, because a failed ASSERT leaves the function at once and
    // would leave a destroyed registry installed.
    pf::ClassRegistry::install(nullptr);
    auto* decoded = pf::as<ZuSprite>(back.get());
    ASSERT_TRUE(decoded) << error;
    EXPECT_NE(decoded, sprite.get());
    EXPECT_EQ(decoded->description(), "ZuSprite(walk)");
    EXPECT_EQ(decoded->anchorPoint(), (pf::Point{0.5f, 0.9f}));
    EXPECT_EQ(decoded->zOrderingYOffset(), -12.0f);
    EXPECT_EQ(decoded->pixelsMovedPerSecond(), 80.0f);
    ZuBitmap* b = decoded->bitmap();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->imagePath()->str(), "strip.png");
    ASSERT_TRUE(b->maskPath());
    EXPECT_EQ(b->maskPath()->str(), "mask.png");
    EXPECT_EQ(b->frames(), 2);
    EXPECT_EQ(b->animationDuration(), 0.5f);
    EXPECT_EQ(b->contentsRect(), (pf::Rect{{0.5f, 0}, {0.5f, 1}}));
    ZuShape* s = decoded->shape();
    ASSERT_TRUE(s && s->polygon());
    EXPECT_EQ(s->frame(), (pf::Rect{{10, 0}, {20, 20}}));
    ASSERT_EQ(s->negativePolygons()->count(), 1u);
    // The two hit tests show that the hole and the outline both came back at their old places.
    EXPECT_FALSE(decoded->containsSpritePoint({17, 7}));
    EXPECT_TRUE(decoded->containsSpritePoint({12, 2}));
}

}  // namespace
