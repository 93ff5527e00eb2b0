// The sprites that own their layers: the polygon sprite's outline with holes, the bitmap sprite's
// frame strip with its alpha hit test and line test, refused sizes, the shape and the path node.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include "apps/demo/engine/aspects.h"
#include "apps/demo/engine/bitmap_sprite.h"
#include "apps/demo/engine/path_node.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/shape.h"
#include "platform/foundation/bundle.h"
#include "platform/graphics/canvas.h"
#include "tests/demo_engine/demo_support.h"
#include "zuvalo/sprites/image_manager.h"

namespace demo_test {
namespace {

// Exercises sprites, shapes and layers through their public calls: each test installs the demo
// registry before making any object, sets it up with plain setters, and then asks for bounds,
// layers, hit answers or pixels. Two small builders supply a polygon outline with one hole. The
// bitmap fixture draws its own strip and mask and writes them to disk, so the sprites load real
// files by relative path through the bundle. The last tests draw the path grid into an image and
// check a path node's costs and text.
pf::Ref<ZuPolygon> square(float x, float y, float w, float h) { return ZuPolygon::polygonWithRect({{x, y}, {w, h}}); }

// The outline covers x 10 to 110 and y 20 to 220, and its one hole covers x 40 to 60 and y 100 to
// 120. The points and lines of the tests below are chosen against these numbers.
pf::Ref<demo::ZuPolygonSprite> ring() {
    auto sprite = pf::make<demo::ZuPolygonSprite>();
    sprite->initWithName(pf::str("floor"));
    sprite->setRect({{10, 20}, {100, 200}});
    sprite->setNegativePolygons(pf::Array::of({square(40, 100, 20, 20)}));
    return sprite;
}

TEST(DemoPolygonSprite, ItsLayerReachesFromTheOriginToTheFarCornerOfTheOutline) {
    installDemoRegistry();
    pf::Ref<demo::ZuPolygonSprite> sprite = ring();
    pf::Rect content = sprite->contentBounds();
    EXPECT_EQ(content.origin.x, 10);
    EXPECT_EQ(content.origin.y, 20);
    EXPECT_EQ(content.size.width, 100);
    EXPECT_EQ(content.size.height, 200);
    // The size is measured from the sprite's own origin, not from the outline's corner: 10 + 100
    // wide and 20 + 200 high. A point in sprite coordinates is therefore also a point in the
    // layer, with no shift by the outline's origin.
    EXPECT_EQ(sprite->size().width, 110);
    EXPECT_EQ(sprite->size().height, 220);
    pf::Layer* layer = sprite->layer();
    EXPECT_EQ(layer->bounds().size.width, 110);
    EXPECT_EQ(layer->delegate(), sprite.get());
    EXPECT_EQ(layer->anchorPoint().x, 0);
}

TEST(DemoPolygonSprite, HolesAreNotOpaqueAndLinesMayNotCrossThem) {
    installDemoRegistry();
    pf::Ref<demo::ZuPolygonSprite> sprite = ring();
    struct PointCase {
        pf::Point p;
        bool opaque;
    };
    // In turn: inside the outline, the middle of the hole, left of the outline yet still inside
    // the 110 wide layer, and close to the far corner. The third case shows that being on the
    // layer is not enough.
    for (const PointCase& c : {PointCase{{20, 30}, true}, PointCase{{50, 110}, false}, PointCase{{5, 30}, false},
                               PointCase{{100, 210}, true}})
        EXPECT_EQ(sprite->containsOpaquePoint(c.p), c.opaque) << c.p.x << "," << c.p.y;
    struct LineCase {
        pf::Point from, to;
        bool opaque;
    };
    // The first line passes above the hole. The second has both ends on opaque ground but runs
    // down x = 50 through the hole at y 100 to 120, so testing the ends alone would wrongly accept
    // it. The third leaves the outline at x = 110, and the fourth starts in the hole.
    for (const LineCase& c : {LineCase{{20, 30}, {100, 30}, true}, LineCase{{50, 50}, {50, 200}, false},
                              LineCase{{20, 30}, {150, 30}, false}, LineCase{{50, 110}, {20, 30}, false}})
        EXPECT_EQ(sprite->containsOpaqueLineFromTo(c.from, c.to), c.opaque)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

TEST(DemoShape, AnswersPointsAndLinesAsItsOutlineWithHoles) {
    installDemoRegistry();
    auto shape = pf::make<demo::ZuShape>();
    shape->init();
    // The shape's polygon is changed in place after init; the hole is given separately, in the
    // same coordinates as the outline.
    shape->polygon()->setRect({{10, 20}, {100, 200}});
    shape->setNegativePolygons(pf::Array::of({square(40, 100, 20, 20)}));
    EXPECT_TRUE(shape->containsShapePoint({20, 30}));
    EXPECT_FALSE(shape->containsShapePoint({50, 110}));
    EXPECT_TRUE(shape->containsShapeLineFromTo({20, 30}, {100, 30}));
    EXPECT_FALSE(shape->containsShapeLineFromTo({50, 50}, {50, 200}));
    auto layer = pf::make<pf::Layer>();
    // Attaching sizes the layer to the far corner, 20 + 200 high, and makes the shape its
    // delegate. Detaching must clear that delegate again, or the layer would go on pointing at a
    // shape it no longer belongs to.
    shape->attachToLayer(layer);
    EXPECT_EQ(layer->bounds().size.height, 220);
    EXPECT_EQ(layer->delegate(), shape.get());
    shape->detachFromLayer(layer);
    EXPECT_FALSE(layer->delegate());
}

// A folder of pictures for the bitmap sprites: a strip of four 100 × 10 frames, the left half of
// each frame opaque, and a mask that hides the top half of the strip.
class DemoBitmapSprite : public ::testing::Test {
protected:
    void SetUp() override {
        installDemoRegistry();
        // One folder per test process: ctest runs the tests side by side.
        folder_ = testing::TempDir() + "demo_bitmap_sprite_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
        pf::Ref<pf::Image> strip = pf::Image::create(400, 10);
        {
            // The inner scope ends the canvas before the picture is written out. Frame f gets red
            // from x = 100f to 100f + 50, so frame 2 is opaque from 200 up to 250 and clear from
            // there to 300.
            pf::Canvas canvas(*strip);
            canvas.setFillColor(*pf::Color::named("red"));
            for (int f = 0; f < 4; ++f) canvas.fillRect({{f * 100.0f, 0}, {50, 10}});
        }
        pf::Ref<pf::Image> mask = pf::Image::create(400, 10);
        {
            pf::Canvas canvas(*mask);
            canvas.setFillColor(*pf::Color::named("white"));
            // White covers rows 0 to 4 and black rows 5 to 9. In this mask white hides and black
            // lets the strip show, as the mask test below relies on.
            canvas.fillRect({{0, 0}, {400, 5}});
            canvas.setFillColor(*pf::Color::named("black"));
            canvas.fillRect({{0, 5}, {400, 5}});
        }
        std::string error;
        // A fatal assertion in SetUp keeps the test body from running, so no sprite is tested
        // against a picture that was not written.
        ASSERT_TRUE(strip->writePNG(folder_ + "/strip.png", error)) << error;
        ASSERT_TRUE(mask->writePNG(folder_ + "/mask.png", error)) << error;
        pf::Bundle::main().setResourcePath(folder_);
        // Every test uses the same relative names, so images kept from an earlier folder are
        // dropped once the path points at this one.
        ZuImageManager::sharedInstance().purgeImages();
    }
    void TearDown() override {
        ZuImageManager::sharedInstance().purgeImages();
        std::filesystem::remove_all(folder_);
    }
    // Builds a sprite over the strip; the layer is not asked for here, so a test can still change
    // settings first. With frames = 1 the whole 400 point strip counts as a single frame.
    pf::Ref<demo::ZuBitmapSprite> sprite(const char* mask = nullptr, int frames = 4) {
        auto s = pf::make<demo::ZuBitmapSprite>();
        s->initWithName(pf::str("walk"));
        s->setImagePath(pf::str("strip.png"));
        if (mask) s->setMaskPath(pf::str(mask));
        s->setFrames(frames);
        return s;
    }
    std::string folder_;
};

TEST_F(DemoBitmapSprite, ShowsOneFrameOfTheStripAtATime) {
    pf::Ref<demo::ZuBitmapSprite> s = sprite();
    EXPECT_TRUE(s->isAnimated());
    // The layer is one frame wide, 400 / 4 = 100, while size() still reports the whole strip.
    EXPECT_EQ(s->layer()->bounds().size.width, 100);
    EXPECT_EQ(s->size().width, 400);
    struct Case {
        double t;
        float x;
    };
    // The duration, 1 second by default, covers the whole strip and not one frame. At 0.3 the
    // frame is the whole part of 0.3 × 4 = 1.2, so 1, which starts at a quarter of the width. 1.3
    // wraps round to the same frame, and 0.99 gives 3.96, still the last frame.
    for (const Case& c : {Case{0.3, 0.25f}, Case{1.3, 0.25f}, Case{0.0, 0.0f}, Case{0.99, 0.75f}}) {
        s->animationTickAfterTimeElapsed(c.t);
        EXPECT_FLOAT_EQ(s->layer()->contentsRect().origin.x, c.x) << c.t;
        EXPECT_FLOAT_EQ(s->layer()->contentsRect().size.width, 0.25f);
    }
    EXPECT_FALSE(sprite(nullptr, 1)->isAnimated());
}

TEST_F(DemoBitmapSprite, IsOpaqueWhereTheFrameOnShowHasPixels) {
    pf::Ref<demo::ZuBitmapSprite> s = sprite();
    s->animationTickAfterTimeElapsed(0.3);  // frame 1
    // Points are given within the frame, and the frame on show decides which strip pixel is read:
    // with frame 1, x = 10 is strip pixel 110, inside the red from 100 to 149.
    EXPECT_TRUE(s->containsOpaquePoint({10, 5}));
    EXPECT_FALSE(s->containsOpaquePoint({60, 5})) << "a transparent pixel";
    EXPECT_FALSE(s->containsOpaquePoint({110, 5})) << "outside the frame, where the next frame has pixels";
    EXPECT_FALSE(s->containsOpaquePoint({-1, 5}));
}

TEST_F(DemoBitmapSprite, TheMaskCutsOutWhatIsShownAndHit) {
    pf::Ref<demo::ZuBitmapSprite> s = sprite("mask.png");
    // Both points lie on red pixels of the strip at x = 10, so only the mask can tell them apart.
    EXPECT_FALSE(s->containsOpaquePoint({10, 2}));
    EXPECT_TRUE(s->containsOpaquePoint({10, 7}));
}

TEST_F(DemoBitmapSprite, ALineIsOpaqueOnlyWhenEveryPixelAlongItIs) {
    pf::Ref<demo::ZuBitmapSprite> s = sprite();
    // 49 is the last opaque column of the frame, so both ends are included. The third line has no
    // length and is judged by its single pixel.
    EXPECT_TRUE(s->containsOpaqueLineFromTo({0, 5}, {49, 5}));
    EXPECT_TRUE(s->containsOpaqueLineFromTo({10, 0}, {40, 9}));
    EXPECT_TRUE(s->containsOpaqueLineFromTo({10, 5}, {10, 5}));
    // Both ends opaque in frame 0, the gap between them not: the strip has another frame's pixels there.
    pf::Ref<demo::ZuBitmapSprite> wide = sprite(nullptr, 1);
    EXPECT_TRUE(wide->containsOpaquePoint({10, 5}));
    EXPECT_TRUE(wide->containsOpaquePoint({120, 5}));
    // Pixels 50 to 99 on the way are transparent.
    EXPECT_FALSE(wide->containsOpaqueLineFromTo({10, 5}, {120, 5}));
}

TEST_F(DemoBitmapSprite, AMissingImageIsNotFound) {
    auto s = pf::make<demo::ZuBitmapSprite>();
    s->initWithName(pf::str("gone"));
    s->setImagePath(pf::str("missing.png"));
    try {
        // Setting the path alone raises nothing; the picture is looked for when the layer is
        // needed, and that is where a caller must expect the exception.
        s->layer();
        ADD_FAILURE() << "no failure";
    } catch (const ZuImageNotFound& e) {
        EXPECT_EQ(e.reason(), "An image with path missing.png was given but could not be found");
    }
}

TEST_F(DemoBitmapSprite, SizesCountsAndDurationsThatCannotBeDividedByAreRefused) {
    pf::Ref<demo::ZuBitmapSprite> s = sprite();
    EXPECT_EQ(failureOf([&] { s->setFrames(0); }), "frames must be greater than 0, not 0");
    EXPECT_EQ(failureOf([&] { s->setFrames(-2); }), "frames must be greater than 0, not -2");
    EXPECT_EQ(failureOf([&] { s->setAnimationDuration(0); }), "animationDuration must be greater than 0, not 0");
    EXPECT_EQ(failureOf([&] { s->setAnimationDuration(-0.5f); }), "animationDuration must be greater than 0, not -0.5");
    // A refused value leaves the old one standing: the four frames from the helper and the default
    // duration.
    EXPECT_EQ(s->frames(), 4);
    EXPECT_EQ(s->animationDuration(), 1.0f);
}

TEST_F(DemoBitmapSprite, TheDraggableAspectShowsItsBitmapOnOneDragLayer) {
    auto bitmap = pf::make<ZuBitmap>();
    bitmap->init();
    bitmap->setImagePath(pf::str("strip.png"));
    bitmap->setFrames(4);
    auto aspect = pf::make<demo::ZuDraggableAspect>();
    aspect->init();
    aspect->setBitmap(bitmap);
    pf::Ref<demo::ZuItem> key = makeItem("key");
    key->addAspect(aspect);
    EXPECT_EQ(key->draggable(), aspect.get());
    // This reference keeps the layer alive after endDrag, so that its state can still be examined.
    pf::Ref<pf::Layer> layer(aspect->startDrag());
    EXPECT_EQ(aspect->startDrag(), layer.get());
    EXPECT_FLOAT_EQ(layer->opacity(), 0.5f);
    EXPECT_EQ(layer->bounds().size.width, 100) << "one frame of the strip";
    EXPECT_TRUE(layer->contents());
    auto holder = pf::make<pf::Layer>();
    // The layer is put into a holder so that endDrag has something to take it out of; it must also
    // drop the contents and the aspect's own layer.
    holder->addSublayer(layer);
    aspect->endDrag();
    EXPECT_FALSE(aspect->layer());
    EXPECT_FALSE(layer->superlayer());
    EXPECT_FALSE(layer->contents());
}

// Renders the grid over a 100 × 70 layer: lines every 30 points from 0, numbered from 0.
TEST(DemoPathGrid, DrawsALineEveryThirtyPoints) {
    installDemoRegistry();
    auto layer = pf::make<pf::Layer>();
    layer->setBounds({{0, 0}, {100, 70}});
    pf::Ref<pf::Image> image = pf::Image::create(100, 70);
    {
        pf::Canvas canvas(*image);
        auto grid = pf::make<demo::ZuPathGridLayerDelegate>();
        // The delegate is called directly with a canvas, so the image holds nothing but what the
        // grid draws.
        grid->drawLayerInContext(layer, &canvas);
    }
    // y = 50 lies between the horizontal lines at 30 and 60, so a hit there comes from the
    // vertical line; x = 80 below does the same for the horizontal ones.
    for (int x : {30, 60, 90}) EXPECT_GT(image->pixel(x, 50).a, 0) << "vertical line at " << x;
    for (int y : {30, 60}) EXPECT_GT(image->pixel(80, y).a, 0) << "horizontal line at " << y;
    for (pf::Point clear : {pf::Point{75, 50}, pf::Point{80, 45}, pf::Point{45, 69}})
        EXPECT_EQ(image->pixel(static_cast<int>(clear.x), static_cast<int>(clear.y)).a, 0) << clear.x << "," << clear.y;
    int numbered = 0;
    // The region is the right half of the second column. It stops before the line at x = 60 and
    // begins below the one at y = 0, so the pixels counted belong to the number.
    for (int x = 45; x < 60; ++x)
        for (int y = 2; y < 16; ++y) numbered += image->pixel(x, y).a > 0;
    EXPECT_GT(numbered, 0) << "the second column's number";
}

TEST(DemoPathNode, DescribesItsPositionAndCosts) {
    installDemoRegistry();
    pf::Ref<demo::ZuPathNode> start = demo::ZuPathNode::nodeAt({0, 0}, 0, 5, nullptr, nullptr);
    pf::Ref<demo::ZuPathNode> next = demo::ZuPathNode::nodeAt({3, 4}, 5, 0.5, start, nullptr);
    EXPECT_EQ(next->parentNode(), start.get());
    // A 3-4-5 triangle: the distance is the straight line, not the sum of the steps along both
    // axes.
    EXPECT_DOUBLE_EQ(start->distanceTo({3, 4}), 5);
    EXPECT_EQ(next->description(), "[PathNode pos={3, 4} costToNode=5.000000 costToEnd=0.500000]");
}

}  // namespace
}  // namespace demo_test
