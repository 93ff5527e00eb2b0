/*
 * Checks a shape built from one outline polygon and a list of hole polygons. Points are tested
 * against both, a layer is sized and drawn from them, and a compositor renders that layer so
 * single pixels can be read back. Values also arrive by operation name or key, where a wrong type
 * ends in pf::Failure. A shape is initialised before its setters are used, since that step gives
 * it the empty outline and the empty hole list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/layers/compositor.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/sprites/shape.h"
#include "zuvalo/sprites/sprite.h"

namespace {

pf::Ref<ZuPolygon> polygonOf(std::vector<pf::Point> points) {
    auto polygon = pf::make<ZuPolygon>();
    polygon->setVertices(points);
    return polygon;
}

// A 40 x 40 square from (0, 0) with a square hole from (6, 6) to (26, 26) and a triangular one.
pf::Ref<ZuShape> squareWithHoles() {
    auto shape = pf::make<ZuShape>();
    shape->init();
    shape->setPolygon(ZuPolygon::polygonWithRect({{0, 0}, {40, 40}}));
    // A rectangle is an origin and a size, so {6, 6} with {20, 20} ends at (26, 26). The triangle
    // is given by its corners; its slanted side runs from (38, 38) back to (30, 30).
    shape->setNegativePolygons(pf::Array::of({ZuPolygon::polygonWithRect({{6, 6}, {20, 20}}),
                                              polygonOf({{30, 30}, {38, 30}, {38, 38}})}));
    return shape;
}

TEST(Shape, ContainsThePointsOfItsOutlineOutsideItsHoles) {
    auto shape = squareWithHoles();
    struct Case {
        pf::Point p;
        bool inside;
        const char* why;
    };
    // The border of a hole still belongs to the shape: a hole takes away just the points strictly
    // inside it, so its vertices count as contained. (36, 33) is in the triangle because x is
    // below 38, y is above 30, and 3 down is less than 6 across.
    const std::vector<Case> cases = {
        {{2, 2}, true, "inside the outline, outside every hole"},
        {{0, 0}, true, "on a vertex of the outline"},
        {{32, 4}, true, "beside the triangle"},
        {{16, 16}, false, "strictly inside the square hole"},
        {{36, 33}, false, "strictly inside the second hole"},
        {{6, 6}, true, "on a vertex of the square hole"},
        {{38, 38}, true, "on a vertex of the triangular hole"},
        {{45, 8}, false, "outside the outline"},
        {{-1, -1}, false, "outside the outline"},
    };
    for (const Case& c : cases) EXPECT_EQ(shape->containsShapePoint(c.p), c.inside) << c.why;
}

TEST(Shape, NewShapeIsAnEmptyOutlineWithoutHoles) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    ASSERT_TRUE(shape->polygon());
    EXPECT_EQ(shape->polygon()->nvert(), 0);
    ASSERT_TRUE(shape->negativePolygons());
    EXPECT_EQ(shape->negativePolygons()->count(), 0u);
    EXPECT_EQ(shape->frame(), pf::Rect{});
    // The empty frame sits at the origin, yet an outline without vertices contains no point, not
    // even that one.
    EXPECT_FALSE(shape->containsShapePoint({0, 0}));
    EXPECT_EQ(shape->description(), shape->polygon()->description());
}

TEST(Shape, HolesMustBePolygons) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    // The element type is checked before the list is stored, so the failed call leaves the earlier
    // empty list in place.
    EXPECT_THROW(pf::setValueForKey(shape, pf::Array::of({pf::str("hole")}), "negativePolygons"), pf::Failure);
    EXPECT_EQ(shape->negativePolygons()->count(), 0u);
}

TEST(Shape, AttachingMakesTheLayerReachToTheOutlinesFarCorner) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    shape->setPolygon(ZuPolygon::polygonWithRect({{5, 6}, {10, 20}}));
    auto layer = pf::make<pf::Layer>();
    shape->attachToLayer(layer);
    EXPECT_EQ(shape->frame(), (pf::Rect{{5, 6}, {10, 20}}));
    // The bounds start at (0, 0), not at the frame's origin, and reach to 5 + 10 = 15 and 6 + 20 =
    // 26. Shape coordinates can thus serve as layer coordinates without a shift.
    EXPECT_EQ(layer->bounds(), (pf::Rect{{0, 0}, {15, 26}}));
    EXPECT_EQ(layer->delegate(), shape.get());
    EXPECT_TRUE(layer->needsDisplay());
    shape->detachFromLayer(layer);
    EXPECT_EQ(layer->delegate(), nullptr);
}

TEST(Shape, ALayerDrawsTheOutlineAndItsHoles) {
    auto shape = squareWithHoles();
    auto layer = pf::make<pf::Layer>();
    // With the anchor in the corner, layer pixels line up with the shape's coordinates, so the
    // probes below use the numbers from squareWithHoles.
    layer->setAnchorPoint({0, 0});
    shape->attachToLayer(layer);
    pf::Compositor compositor(50, 50);
    const pf::Image& frame = compositor.render(*layer);
    auto grey = [&](int x, int y) {
        pf::Pixel p = frame.pixel(x, y);
        // The black background has equal channels too; the threshold on red is what tells a drawn
        // line from it.
        return p.r > 40 && p.r == p.g && p.g == p.b;
    };
    EXPECT_TRUE(grey(20, 0)) << "the outline's top edge";
    EXPECT_TRUE(grey(16, 6)) << "the square hole's top edge";
    EXPECT_TRUE(grey(16, 26)) << "the square hole's bottom edge";
    EXPECT_TRUE(grey(38, 34)) << "the triangle's right edge";
    EXPECT_EQ(frame.pixel(16, 16), (pf::Pixel{0, 0, 0, 255})) << "the hole's inside stays empty";
    EXPECT_EQ(frame.pixel(45, 20), (pf::Pixel{0, 0, 0, 255})) << "nothing beyond the layer";
}

TEST(Shape, ParserArgumentIsAPolygonOrARectangle) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    auto outline = ZuPolygon::polygonWithRect({{1, 2}, {3, 4}});
    pf::perform(shape, "setParserArgument:", {outline.get()});
    EXPECT_EQ(shape->polygon(), outline.get());

    // A rectangle must produce a new polygon. Resizing the current one would also change the
    // outline that the caller still holds.
    pf::perform(shape, "setParserArgument:", {pf::Value::withRect({{0, 0}, {7, 9}}).get()});
    ASSERT_NE(shape->polygon(), outline.get());
    EXPECT_EQ(shape->frame(), (pf::Rect{{0, 0}, {7, 9}}));
    EXPECT_EQ(outline->bounds(), (pf::Rect{{1, 2}, {3, 4}})) << "the earlier polygon is not reused";

    EXPECT_THROW(pf::perform(shape, "setParserArgument:", {pf::str("square").get()}), pf::Failure);
    EXPECT_THROW(pf::perform(shape, "setParserArgument:", {nullptr}), pf::Failure);
}

TEST(Shape, DeclaredInASpriteBodyItBecomesThatSpritesShape) {
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str("door"));
    auto stack = pf::MutableArray::make();
    stack->addObject(sprite);
    auto shape = pf::make<ZuShape>();
    // The sprite is the only entry on the stack, and the shape assigns itself to it during
    // initialisation. This call takes the place of init and must leave a polygon as well.
    pf::perform(shape, "initWithStack:", {stack.get()});
    EXPECT_EQ(sprite->shape(), shape.get());
    ASSERT_TRUE(shape->polygon());
}

}  // namespace
