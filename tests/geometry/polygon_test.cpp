/*
 * Checks the polygon's stored ring, its point and line tests, contraction, copying,
 * transformation, coding and calls by name. A ring that is not empty repeats its first vertex at
 * the end, and nvert counts that repeat, so many expected numbers are one higher than the points
 * given. Two shapes recur, a square and a notched polygon, the latter because a line between two
 * of its inner points may still leave it. Coding is tested twice: through MemoryCoder, where
 * single keys can be spoilt, and through the real keyed archive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/foundation/keyed_archiver.h"
#include "platform/runtime/runtime.h"
#include "tests/geometry/memory_coder.h"
#include "zuvalo/sprites/polygon.h"
#include "zuvalo/sprites/register_geometry.h"

namespace {

using pf::Point;

// Pass the points without repeating the first, as setVertices closes the ring itself.
pf::Ref<ZuPolygon> polygonOf(std::vector<Point> points) {
    auto p = pf::make<ZuPolygon>();
    p->setVertices(points);
    return p;
}

std::vector<Point> verticesOf(const ZuPolygon& p) { return {p.vertices().begin(), p.vertices().end()}; }

// The 10 x 10 square at the origin and the concave polygon with a notch at the top.
pf::Ref<ZuPolygon> square() { return ZuPolygon::polygonWithRect({{0, 0}, {10, 10}}); }
// The notch has its tip at (3, 3), and at y = 4 its sides lie at x = 2 and x = 4, which the line
// tests below rely on.
pf::Ref<ZuPolygon> notched() { return polygonOf({{1, 1}, {1, 5}, {3, 3}, {5, 5}, {5, 1}}); }

TEST(Polygon, RectStoresFiveVerticesClosingOnTheFirst) {
    auto p = ZuPolygon::polygonWithRect({{1, 2}, {3, 4}});
    EXPECT_EQ(verticesOf(*p), (std::vector<Point>{{1, 2}, {4, 2}, {4, 6}, {1, 6}, {1, 2}}));
    EXPECT_EQ(p->nvert(), 5);
}

TEST(Polygon, SetVerticesAppendsTheClosingVertexAndReplacesOldOnes) {
    auto p = square();
    p->setVertices(std::vector<Point>{{1, 1}, {1, 5}, {3, 3}, {5, 5}, {5, 1}});
    EXPECT_EQ(p->nvert(), 6);
    EXPECT_EQ(p->vertex(5), (Point{1, 1}));
    EXPECT_EQ(p->vertex(4), (Point{5, 1}));
}

// No closing vertex is added to an empty list, so nvert is 0 and not 1, and the geometric
// questions answer no instead of failing.
TEST(Polygon, EmptyVertexListGivesAnEmptyPolygon) {
    auto p = square();
    p->setVertices(pf::Array::of({}).get());
    EXPECT_EQ(p->nvert(), 0);
    EXPECT_EQ(p->bounds(), pf::Rect{});
    EXPECT_FALSE(p->containsPoint({0, 0}));
    EXPECT_FALSE(p->blocksLineFromTo({-5, -5}, {5, 5}));
    EXPECT_FALSE(p->containsLineFromTo({0, 0}, {0, 0}));
    EXPECT_EQ(p->description(), "Polygon()");
}

// A point that is a vertex gets that vertex's index, and the shared corner (0, 0) gets 0, not the
// 4 of its repeat. On the edges between corners, those at x = 0 and y = 0 count as inside and
// those at x = 10 and y = 10 as outside.
TEST(Polygon, CategorizesTheSquaresPoints) {
    struct Row {
        Point p;
        int category;
    };
    const Row rows[] = {
        {{5, 5}, ZuPolygon::kInside},  {{11, 11}, ZuPolygon::kOutside}, {{-1, 5}, ZuPolygon::kOutside},
        {{0, 0}, 0},                   {{10, 0}, 1},                    {{10, 10}, 2},
        {{0, 10}, 3},                  {{0, 5}, ZuPolygon::kInside},    {{5, 0}, ZuPolygon::kInside},
        {{10, 5}, ZuPolygon::kOutside}, {{5, 10}, ZuPolygon::kOutside},
    };
    auto p = square();
    for (const Row& r : rows) {
        EXPECT_EQ(p->categorizePoint(r.p), r.category) << r.p.x << ", " << r.p.y;
        EXPECT_EQ(p->containsPoint(r.p), r.category != ZuPolygon::kOutside) << r.p.x << ", " << r.p.y;
    }
}

// Points that lie on an edge within rounding: the answers below are those of the crossing computed
// in single precision, multiplying before dividing (double precision or dividing first flips each).
TEST(Polygon, CategorizesPointsNearAnEdgeInSinglePrecision) {
    struct Row {
        Point a, b, c, p;
        int category;
    };
    // In the first row the edge from (5, 1) to (19, 14) reaches the point's height at about x =
    // 9.7628866, while the point is at 9.76288605. Neighbouring floats there are about 0.00000095
    // apart, so rounding decides the answer.
    const Row rows[] = {
        {{5, 1}, {19, 14}, {11, 5}, {9.76288605f, 5.42268038f}, ZuPolygon::kInside},
        {{11, 3}, {16, 9}, {4, 14}, {14.5567007f, 7.26804113f}, ZuPolygon::kOutside},
        {{11, 6}, {18, 1}, {9, 17}, {12.8762884f, 4.65979385f}, ZuPolygon::kInside},
    };
    for (const Row& r : rows)
        EXPECT_EQ(polygonOf({r.a, r.b, r.c})->categorizePoint(r.p), r.category) << r.p.x << ", " << r.p.y;
}

TEST(Polygon, LineTests) {
    struct Row {
        const char* what;
        pf::Ref<ZuPolygon> polygon;
        Point l1, l2;
        // The two answers are not opposites: a line wholly inside is contained and also blocked,
        // and one beside the polygon is neither.
        bool contains, blocks;
    };
    // Both ends inside are not enough for containment: from (1.5, 4) to (4.5, 4) the line crosses
    // the open notch between x = 2 and x = 4. Running along an edge blocks, whereas ending on the
    // left edge does not.
    const Row rows[] = {
        {"inside the square", square(), {2, 2}, {8, 3}, true, true},
        {"corner to outside", square(), {0, 0}, {-1, 10}, false, false},
        {"through the square", square(), {-5, 5}, {15, 5}, false, true},
        {"ending on the left edge", square(), {-5, 5}, {0, 5}, false, false},
        {"outside, passing a corner", square(), {-1, 1}, {1, -1}, false, true},
        {"along the top edge", square(), {2, 0}, {8, 0}, false, true},
        {"along the bottom edge", square(), {2, 10}, {8, 10}, false, true},
        {"through the notch, touching its sides", notched(), {2, 4}, {4, 4}, false, false},
        {"across the notch", notched(), {1.5f, 4}, {4.5f, 4}, false, true},
        {"below the notch", notched(), {2, 2}, {4, 2}, true, true},
        {"beside the polygon", notched(), {6, 0}, {6, 6}, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.polygon->containsLineFromTo(r.l1, r.l2), r.contains) << r.what;
        EXPECT_EQ(r.polygon->blocksLineFromTo(r.l1, r.l2), r.blocks) << r.what;
    }
}

// An end that just touches an edge is not a crossing, so stopping at x = 10 passes and going on to
// 10.5 does not. A polygon vertex in the middle of the line does count.
TEST(Polygon, ExclusiveIntersectionIgnoresTheLinesOwnEndsButNotVerticesOnIt) {
    auto p = square();
    EXPECT_FALSE(p->intersectsExclusiveLineFromTo({5, 5}, {10, 5}));    // ends on the right edge
    EXPECT_TRUE(p->intersectsExclusiveLineFromTo({5, 5}, {10.5f, 5}));  // crosses it
    EXPECT_TRUE(p->intersectsExclusiveLineFromTo({-5, 5}, {5, -5}));    // vertex (0, 0) on the line
}

// The right side is -8 + 7 = -1 and the bottom -7 + 5 = -2. A maximum that started from 0 instead
// of from a vertex would wrongly stay at 0.
TEST(Polygon, BoundsHoldEveryVertexAlsoInNegativeCoordinates) {
    auto p = polygonOf({{-3, -7}, {-1, -2}, {-8, -4}});
    EXPECT_EQ(p->bounds(), (pf::Rect{{-8, -7}, {7, 5}}));
    EXPECT_LT(p->bounds().maxX(), 0);
    EXPECT_LT(p->bounds().maxY(), 0);
}

TEST(Polygon, VertexOutsideTheRingIsABrokenContract) {
    auto p = square();
    // The square stores five vertices, so 0 to 4 are valid and these are the nearest indices on
    // either side.
    for (int bad : {-1, 5}) {
        try {
            p->vertex(bad);
            ADD_FAILURE() << "vertex " << bad << " answered";
        } catch (const pf::Failure& f) {
            EXPECT_EQ(std::string(f.what()), pf::format("Invalid vertex: %d", bad));
        }
    }
}

TEST(Polygon, WriteVerticesCopiesTheDistinctVerticesAfterTheOffset) {
    std::vector<Point> out(7, Point{-1, -1});
    auto p = square();
    // Four points go into slots 2 to 5, without the closing repeat, and the result is the next
    // free index, so several polygons can be written one after another.
    EXPECT_EQ(p->writeVerticesOffset(out, 2), 6);
    EXPECT_EQ(out, (std::vector<Point>{{-1, -1}, {-1, -1}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {-1, -1}}));
    // From offset 4 the four points would need 8 slots and there are 7. An empty polygon needs
    // none, so even the offset just past the end is accepted.
    EXPECT_THROW(p->writeVerticesOffset(out, 4), pf::Failure);
    EXPECT_EQ(pf::make<ZuPolygon>()->writeVerticesOffset(out, 7), 7);
}

TEST(Polygon, DescriptionListsEveryStoredVertex) {
    EXPECT_EQ(square()->description(), "Polygon({0, 0}{10, 0}{10, 10}{0, 10}{0, 0})");
    // The one point is listed twice because the ring is closed even then.
    EXPECT_EQ(polygonOf({{0.5f, -2.25f}})->description(), "Polygon({0.5, -2.25}{0.5, -2.25})");
}

// Vertices move by a fixed distance rather than by a scale: (0, 0) lies about 5.39 from the middle
// (5, 2) and ends about 3.39 from it.
TEST(Polygon, ContractionMovesEveryVertexTowardsTheMiddle) {
    const double d = 2;
    auto original = ZuPolygon::polygonWithRect({{0, 0}, {10, 4}});
    auto contracted = original->copyAndContractBy(static_cast<float>(d));
    const Point middle{5, 2};
    ASSERT_EQ(contracted->nvert(), original->nvert());
    for (int i = 0; i < original->nvert(); ++i) {
        const Point from = original->vertex(i), to = contracted->vertex(i);
        const double before = std::hypot(middle.x - from.x, middle.y - from.y);
        const double after = std::hypot(middle.x - to.x, middle.y - to.y);
        EXPECT_NEAR(before - after, d, 1e-5) << i;
        // Still on the line from the vertex to the middle.
        EXPECT_NEAR((to.x - from.x) * (middle.y - from.y) - (to.y - from.y) * (middle.x - from.x), 0, 1e-4) << i;
    }
    EXPECT_EQ(verticesOf(*original), verticesOf(*ZuPolygon::polygonWithRect({{0, 0}, {10, 4}})));
    // A negative amount pushes vertices outwards: the corner (0, 0) moves to about (-0.93, -0.37),
    // so the new shape takes in (-0.3, -0.3).
    auto grown = original->copyAndContractBy(-1);
    EXPECT_TRUE(grown->containsPoint({-0.3f, -0.3f}));
    EXPECT_FALSE(original->containsPoint({-0.3f, -0.3f}));
}

// Such a vertex has distance 0 to the middle and thus no direction to move in; dividing by that
// distance would give NaN and spoil the bounds.
TEST(Polygon, ContractionLeavesAVertexOnTheMiddleInPlace) {
    auto p = polygonOf({{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}});  // (2, 2) is the middle of the bounds
    auto contracted = p->copyAndContractBy(1);
    EXPECT_EQ(contracted->vertex(2), (Point{2, 2}));
    EXPECT_FALSE(std::isnan(contracted->bounds().size.width));
}

TEST(Polygon, CopyOwnsItsVertices) {
    auto p = square();
    auto c = pf::Ref<ZuPolygon>(pf::as<ZuPolygon>(p->copy().get()));
    ASSERT_TRUE(c);
    EXPECT_NE(c.get(), p.get());
    // Changing the original after copying would show through in the copy if both used the same
    // vertices.
    p->setRect({{1, 1}, {1, 1}});
    EXPECT_EQ(verticesOf(*c), verticesOf(*square()));
}

// The identity flag is independent of the mapping, so a test can claim identity for a transformer
// that would visibly move points. The axes are treated differently, which would expose swapped
// coordinates.
struct ShiftTransformer : ZuPointTransformer {
    bool identity = false;
    bool isIdentity() const override { return identity; }
    Point transformPoint(Point p) const override { return {p.x * 2 + 1, p.y - 3}; }
};

TEST(Polygon, TransformedByAnIdentityIsTheReceiverItself) {
    auto p = square();
    ShiftTransformer same;
    same.identity = true;
    EXPECT_EQ(p->polygonTransformedBy(same).get(), p.get());
}

// For example (1, 2) becomes (1 * 2 + 1, 2 - 3) = (3, -1). The first vertex and its repeat must
// map alike, or the ring would no longer close.
TEST(Polygon, TransformedCopyMapsEveryVertexTheClosingOneIncluded) {
    auto p = ZuPolygon::polygonWithRect({{0, 0}, {1, 2}});
    auto t = p->polygonTransformedBy(ShiftTransformer{});
    EXPECT_NE(t.get(), p.get());
    EXPECT_EQ(verticesOf(*t), (std::vector<Point>{{1, -3}, {3, -3}, {3, -1}, {1, -1}, {1, -3}}));
    EXPECT_EQ(p->vertex(1), (Point{1, 0}));
}

TEST(Polygon, CodingRoundTripKeepsEveryVertex) {
    auto p = notched();
    MemoryCoder coder;
    p->encodeWithCoder(coder);
    // Five given points and the closing one make six, the last stored under Vert5.
    EXPECT_EQ(std::get<long long>(coder.entries.at("nvert")), 6);
    EXPECT_EQ(std::get<Point>(coder.entries.at("Vert5")), (Point{1, 1}));
    coder.decoding = true;
    auto decoded = pf::make<ZuPolygon>();
    decoded->initWithCoder(coder);
    EXPECT_EQ(verticesOf(*decoded), verticesOf(*p));
}

TEST(Polygon, DecodingRefusesACountTheKeysDoNotBearOut) {
    MemoryCoder coder;
    notched()->encodeWithCoder(coder);
    coder.decoding = true;
    auto decoded = pf::make<ZuPolygon>();

    // MemoryCoder answers a missing key with a default point, so the refusal has to come from the
    // polygon's own decoding.
    coder.entries.erase("Vert3");
    EXPECT_THROW(decoded->initWithCoder(coder), pf::Failure);

    coder.entries["nvert"] = -1LL;
    EXPECT_THROW(decoded->initWithCoder(coder), pf::Failure);

    // This is 1099511627776, too large for a 32-bit integer; cut down to 32 bits it would be 0 and
    // pass for an empty polygon.
    coder.entries["nvert"] = 1LL << 40;
    EXPECT_THROW(decoded->initWithCoder(coder), pf::Failure);
}

// The archive test holds its polygons in an array, so the runtime's own classes are registered
// along with the geometry.
pf::ClassRegistry geometryRegistry() {
    pf::ClassRegistry registry;
    pf::registerClasses(registry);
    zuRegisterGeometryClasses(registry);
    return registry;
}

TEST(Polygon, KeyedArchiveRoundTrip) {
    auto shape = pf::MutableArray::make();
    shape->addObject(notched());
    shape->addObject(pf::make<ZuPolygon>());
    const std::string data = pf::KeyedArchiver::archivedData(shape, nullptr);
    EXPECT_NE(data.find("\"Vert5\""), std::string::npos);
    std::string error;
    auto back = pf::KeyedUnarchiver::unarchive(data, geometryRegistry(), &error);
    auto* list = pf::as<pf::Array>(back.get());
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->count(), 2u);
    auto* notch = pf::as<ZuPolygon>(list->objectAtIndex(0));
    ASSERT_TRUE(notch);
    EXPECT_EQ(verticesOf(*notch), verticesOf(*notched()));
    EXPECT_EQ(notch->bounds(), notched()->bounds());
    // The decoded notch must also behave like the original, not merely list the same vertices.
    EXPECT_FALSE(notch->containsLineFromTo({2, 4}, {4, 4}));
    EXPECT_EQ(pf::as<ZuPolygon>(list->objectAtIndex(1))->nvert(), 0);
}

TEST(Polygon, KeyedArchiveWithTooFewVerticesIsRefused) {
    std::string data = pf::KeyedArchiver::archivedData(notched(), nullptr);
    const std::size_t key = data.find("\"nvert\"");
    ASSERT_NE(key, std::string::npos);
    const std::size_t digit = data.find('6', key);
    ASSERT_NE(digit, std::string::npos);
    // The count now claims nine vertices while the keys end at Vert5, so Vert6 is the first one
    // missing and the one the error must name.
    data[digit] = '9';
    std::string error;
    pf::Ref<pf::Object> back;
    // Unlike direct decoding, the unarchiver reports the refusal through the error string and an
    // empty result, not an exception.
    EXPECT_NO_THROW(back = pf::KeyedUnarchiver::unarchive(data, geometryRegistry(), &error));
    EXPECT_FALSE(back);
    EXPECT_NE(error.find("Vert6"), std::string::npos) << error;
}

TEST(Polygon, DescriptionFilesSetVerticesAndRectByName) {
    auto p = pf::make<ZuPolygon>();
    auto points = pf::Array::of({pf::Value::withPoint({1, 1}), pf::Value::withPoint({1, 5}),
                                 pf::Value::withPoint({5, 1})});
    pf::perform(p, "setVertices:", {points.get()});
    EXPECT_EQ(verticesOf(*p), (std::vector<Point>{{1, 1}, {1, 5}, {5, 1}, {1, 1}}));
    pf::perform(p, "setRect:", {pf::Value::withRect({{0, 0}, {10, 10}}).get()});
    EXPECT_EQ(verticesOf(*p), verticesOf(*square()));
    auto n = pf::perform(p, "nvert", {});
    EXPECT_EQ(pf::as<pf::Number>(n.get())->intValue(), 5);
    // The first entry is a valid point and only the second is wrong, so a setter that stored
    // points while still checking them would leave the polygon half changed.
    auto spoilt = pf::Array::of({pf::Value::withPoint({2, 2}), pf::str("x")});
    EXPECT_THROW(pf::perform(p, "setVertices:", {spoilt.get()}), pf::Failure);
    EXPECT_EQ(verticesOf(*p), verticesOf(*square())) << "a refused list leaves the polygon as it was";
}

TEST(Polygon, RegisteredAsCodableClass) {
    pf::ClassRegistry registry;
    zuRegisterGeometryClasses(registry);
    pf::Class* cls = registry.classNamed("ZuPolygon");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(registry.isCodable(*cls));
    // An instance made through the registered class must report that same class name.
    EXPECT_EQ(cls->alloc()->objClass().name(), "ZuPolygon");
}

}  // namespace
