// Polygons written the way the tracing tool prints them, loaded through the parse driver with no
// factory of a game's: as a shape's outline, as its holes and as the walkable floor a path crosses.

#include <algorithm>

#include "platform/runtime/log.h"
#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/walkable_area_aspect.h"

namespace {

using Points = std::vector<pf::Point>;

class TracedPolygonTest : public SpriteAspectTest {
protected:
    // The outline of the shape of the sprite "look" of the item "thing" declared with the shape text.
    // Each text is a file of its own: a file read again applies its declarations only once.
    Points outlineDeclaredAs(const std::string& shapeText) {
        loadText("thing" + std::to_string(++files_) + ".zu", "Item thing { Sprite look { " + shapeText + " } }\n");
        ZuSprite* look = spriteOf(game->itemWithName("thing"))->spriteWithName(pf::str("look"));
        if (!look || !look->shape()) return {};
        std::span<const pf::Point> v = look->shape()->polygon()->vertices();
        return {v.begin(), v.end()};
    }
    static Points pointsOf(const pf::Array* path) {
        Points points;
        if (path)
            for (const auto& entry : *path) points.push_back(pf::as<pf::Value>(entry.get())->pointValue());
        return points;
    }

private:
    int files_ = 0;
};

struct OutlineCase {
    const char* text;
    Points vertices;
};

TEST_F(TracedPolygonTest, APolygonTakesAListOfPointsOrARectangleAndAShapeTakesEither) {
    const OutlineCase cases[] = {
        {"Shape: Polygon: [ (0, 0) (480, 0) (480, 320) ]", {{0, 0}, {480, 0}, {480, 320}, {0, 0}}},
        {"Shape: Polygon: Rect (0, 0, 10, 10)", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        // The tracing tool's block for a polygon, pasted as it stands.
        {"Shape: [\n    ( 10,  20)\n    (100,  20)\n    ( 56,  90)\n]\n", {{10, 20}, {100, 20}, {56, 90}, {10, 20}}},
        // Its line for a dragged rectangle.
        {"Shape: Rect (10, 20, 40, 60)\n", {{10, 20}, {50, 20}, {50, 80}, {10, 80}, {10, 20}}},
    };
    for (const OutlineCase& c : cases) EXPECT_EQ(outlineDeclaredAs(c.text), c.vertices) << c.text;
}

TEST_F(TracedPolygonTest, APolygonOfAnythingElseFailsTheLoad) {
    std::vector<std::string> lines;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    loadText("bad.zu", "Item thing {\n  Sprite look { Shape: Polygon: \"square\" }\n}\n");
    pf::setLogSink(previous);
    EXPECT_EQ(game->itemWithName("thing"), nullptr);
    const std::string expected = "bad.zu:2: A polygon takes a list of points or a rectangle, not square";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(expected) != std::string::npos; }))
        << "nothing logged " << expected;
}

// A floor traced over the room picture with a pillar dragged out of it: the walk from left to
// right crosses the floor around the pillar.
TEST_F(TracedPolygonTest, ATracedFloorWithADraggedHoleIsWalkedAcross) {
    loadText("hall.zu", R"(
Item hall {
  @Room { resolution = 5 }
  SpriteAndItemState backdrop { Shape: Rect (0, 0, 300, 200) }
  Item .floor {
    @WalkableArea { }
    SpriteAndItemState floor {
      Shape: [
          (  0,  60)
          (300,  60)
          (300, 200)
          (  0, 200)
      ] {
        negativePolygons = [ Polygon: Rect (130, 60, 40, 100)
        ]
      }
    }
  }
}
)");
    ZuItem* hall = game->itemWithName("hall");
    ZuItem* floor = game->itemWithName("hall.floor");
    ASSERT_TRUE(hall && floor);
    context->visible->addObject(hall);
    context->visible->addObject(floor);
    runRounds(3);
    ASSERT_NE(spriteOf(floor)->currentSprite(), nullptr) << "the floor shows its state's sprite";

    Points path = pointsOf(zuRoom(*hall)->findPathForItemFromToIncludeAll(nullptr, {20, 100}, {280, 100}, false));
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the pillar";
    EXPECT_EQ(path.front(), (pf::Point{280, 100}));
    EXPECT_EQ(path.back(), (pf::Point{20, 100}));
    auto pillar = ZuPolygon::polygonWithRect({{130, 60}, {40, 100}});
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_GE(path[i].y, 60) << "point " << i << " on the traced floor";
        EXPECT_NE(pillar->categorizePoint(path[i]), ZuPolygon::kInside) << "point " << i;
        if (i > 0) EXPECT_FALSE(pillar->intersectsExclusiveLineFromTo(path[i - 1], path[i])) << "segment " << i;
    }
}

}  // namespace
