// The earlier room's path search: a path finder per search that avoids other items as their frames
// grown by the mover's size, a base path finder cached only while the room is active, and the move
// test with circles inscribed in the sprite frames.

#include <vector>

#include "apps/demo/engine/room_path_search.h"
#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/sprites/polygon.h"

namespace {

// The fixture's helpers put walkable areas into a room and turn a found path into plain points
// that can be compared and tested against a rectangle.
class RoomPathSearch : public SpriteAspectTest {
protected:
    // The aspect is wanted only for its effect on the item, so the reference that aspectOf returns
    // is dropped.
    ZuItem* makeArea(const std::string& name, ZuItem* room, pf::Point at, pf::Rect rect) {
        ZuItem* area = makeThing(name, room, at, rect);
        aspectOf<ZuWalkableAreaAspect>(area);
        return area;
    }
    // A path arrives as an array of boxed points with the goal first and the start last, and that
    // order is kept here.
    static std::vector<pf::Point> pointsOf(const pf::Array* path) {
        std::vector<pf::Point> points;
        for (const pf::Ref<pf::Object>& entry : *path) points.push_back(pf::as<pf::Value>(entry.get())->pointValue());
        return points;
    }
    // Tests each step against the rectangle and each point but the first for lying inside it. A
    // path of fewer than two points never enters the loop and counts as not crossing, so callers
    // also check the number of points.
    static bool crosses(const std::vector<pf::Point>& path, pf::Rect r) {
        pf::Ref<ZuPolygon> block = ZuPolygon::polygonWithRect(r);
        for (std::size_t i = 1; i < path.size(); ++i)
            if (block->intersectsExclusiveLineFromTo(path[i - 1], path[i]) ||
                block->categorizePoint(path[i]) == ZuPolygon::kInside)
                return true;
        return false;
    }
};

TEST(DemoRoomExpand, GrowsEverySide) {
    // The origin moves out by the margin and the size grows by twice the margin: 10 - 5 = 5, 20 -
    // 5 = 15, 30 + 10 = 40 and 40 + 10 = 50.
    EXPECT_EQ(demo::expand({{10, 20}, {30, 40}}, 5), (pf::Rect{{5, 15}, {40, 50}}));
    EXPECT_EQ(demo::expand({{10, 20}, {30, 40}}, 0), (pf::Rect{{10, 20}, {30, 40}}));
}

// One room is searched three times with the same ends: without the other items, with them, and
// with them again once the room is no longer top-down. The box, at x 90 to 110 and y 40 to 60,
// sits on the straight line at y = 50.
TEST_F(RoomPathSearch, OtherItemsAreObstaclesOnlyWhenIncludedAndAsGrownRectangles) {
    ZuItem* hall = makeRoom("hall", {200, 100});
    ZuItem* floor = makeArea("floor", hall, {0, 0}, {{0, 0}, {200, 100}});
    ZuItem* walker = makeThing("walker", hall, {10, 40}, {{0, 0}, {10, 10}});  // half the smaller side: 5
    ZuItem* box = makeThing("box", hall, {90, 40}, {{0, 0}, {20, 20}});
    // The hot spot covers the full height of the hall, so no way across would be left if it
    // counted as an obstacle.
    ZuItem* spot = makeThing("spot", hall, {60, 0}, {{0, 0}, {80, 100}});
    aspectOf<ZuHotSpotAspect>(spot);
    ZuItem* door = makeThing("door", hall, {60, 30}, {{0, 0}, {80, 40}});
    aspectOf<ZuPortalAspect>(door);
    runRounds(2);
    ::ZuRoomAspect* room = zuRoom(*hall);
    // Obstacles count only in a top-down room, so this must be set before the search that includes
    // the other items.
    room->setTopDown(true);
    demo::ZuRoomAspect search(room);
    // The floor is not transparent either, yet the search that includes the other items still
    // finds a way across it.
    for (ZuItem* item : {spot, door}) EXPECT_TRUE(demo::ZuRoomAspect::isTransparentItem(*item)) << item->nameText();
    for (ZuItem* item : {floor, box}) EXPECT_FALSE(demo::ZuRoomAspect::isTransparentItem(*item)) << item->nameText();

    EXPECT_EQ(pointsOf(search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, false)),
              (std::vector<pf::Point>{{180, 50}, {20, 50}}))
        << "the first walk ignores the other items";

    std::vector<pf::Point> around = pointsOf(search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, true));
    ASSERT_GE(around.size(), 3u);
    EXPECT_EQ(around.front(), (pf::Point{180, 50}));
    EXPECT_EQ(around.back(), (pf::Point{20, 50}));
    // The box's frame grown by 5; its corners lie outside any circle that fits the grown box's sides.
    EXPECT_FALSE(crosses(around, {{86, 36}, {28, 28}})) << "around the grown rectangle";
    // These bounds tell the box from the door. Grown by 5, the box spans y 35 to 65, but the door
    // would span 25 to 75 and force the path out to one of those limits.
    for (pf::Point p : around) EXPECT_TRUE(p.y > 25 && p.y < 75) << "the hot spot and the portal stand in no way";

    room->setTopDown(false);
    EXPECT_EQ(pointsOf(search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, true)),
              (std::vector<pf::Point>{{180, 50}, {20, 50}}))
        << "a room that is not top-down has no obstacles";
}

// Identity of the cached finder shows when it is kept, and a change to the floor behind its back
// shows when it is stale.
TEST_F(RoomPathSearch, TheBasePathFinderIsCachedUntilTheRoomBecomesInactive) {
    ZuItem* hall = makeRoom("hall", {200, 100});
    ZuItem* floor = makeArea("floor", hall, {0, 0}, {{0, 0}, {200, 100}});
    ZuItem* walker = makeThing("walker", hall, {10, 40}, {{0, 0}, {10, 10}});
    makeThing("box", hall, {90, 40}, {{0, 0}, {20, 20}});
    runRounds(2);
    ::ZuRoomAspect* room = zuRoom(*hall);
    room->setTopDown(true);
    demo::ZuRoomAspect search(room);

    EXPECT_EQ(search.cachedPathFinder(), nullptr);
    // A search without the other items is the one that makes the cached finder; before it there is
    // none.
    search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, false);
    ZuPathFinder* cached = search.cachedPathFinder();
    ASSERT_NE(cached, nullptr);
    // This search has to build a finder of its own with the box in it. Were that one stored, the
    // next plain search would walk around the box.
    search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, true);
    search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, false);
    EXPECT_EQ(search.cachedPathFinder(), cached) << "kept, and untouched by a search with every item";

    // A wall across the floor, added after the cache was made.
    auto wall = pf::Array::of({ZuPolygon::polygonWithRect({{90, 0}, {20, 90}})});
    // The wall leaves only the strip from y = 90 to 100 open. It is put straight into the shape of
    // the sprite on show, which tells the cached finder nothing.
    spriteOf(floor)->currentSprite()->shape()->setNegativePolygons(wall);
    EXPECT_EQ(pointsOf(search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, false)).size(), 2u)
        << "the cached finder does not see the wall";
    // Dropping the cache is what makes the next search read the floor afresh, so a changed floor
    // takes effect only after this call.
    search.didBecomeInactive();
    EXPECT_EQ(search.cachedPathFinder(), nullptr);
    std::vector<pf::Point> rebuilt = pointsOf(search.findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, false));
    EXPECT_GE(rebuilt.size(), 3u) << "rebuilt around the wall";
    EXPECT_FALSE(crosses(rebuilt, {{90, 0}, {20, 90}}));
}

// Each item is taken as a circle around the centre of its frame with half the smaller side as
// radius. Two circles of radius 10 overlap when their centres are less than 20 apart.
TEST_F(RoomPathSearch, AStepMayNotEnterAnItemsCircleNorComeCloserToOneItOverlaps) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* mover = makeThing("mover", hall, {50, 50}, {{0, 0}, {20, 20}});  // centre (60, 60), radius 10
    makeThing("rock", hall, {100, 50}, {{0, 0}, {20, 40}});                 // centre (110, 70), radius 10
    // The hot spot and the floor fill the room, so their circles would be centred on (150, 100)
    // with radius 100. The mover starts inside that circle and the second case brings it closer,
    // so it passes only because neither item counts.
    ZuItem* spot = makeThing("spot", hall, {0, 0}, {{0, 0}, {300, 200}});
    aspectOf<ZuHotSpotAspect>(spot);
    ZuItem* floor = makeThing("floor", hall, {0, 0}, {{0, 0}, {300, 200}});
    aspectOf<ZuWalkableAreaAspect>(floor);
    runRounds(2);
    ::ZuRoomAspect* room = zuRoom(*hall);
    demo::ZuRoomAspect search(room);
    struct Case {
        const char* name;
        bool topDown;
        pf::Point from, to;
        bool allowed;
    };
    // Distances between centres, with the rock at (110, 70): the clear step ends at (70, 70), 40
    // away. The step into the circle ends at (95, 70), 15 away and under 20. From there (84, 60)
    // gives 16 and is allowed, while (86, 60) gives 14 and is refused.
    const Case cases[] = {
        {"not top-down: anything goes", false, {50, 50}, {95, 60}, true},
        {"a step that stays clear", true, {50, 50}, {60, 60}, true},
        {"a step into the circle", true, {50, 50}, {85, 60}, false},
        {"inside, moving away", true, {85, 60}, {84, 60}, true},
        {"inside, coming closer", true, {85, 60}, {86, 60}, false},
    };
    for (const Case& c : cases) {
        room->setTopDown(c.topDown);
        // The start is set directly rather than moved to under the rule, because two cases begin
        // where the mover already overlaps the rock.
        zuPosition(*mover)->setPoint(c.from);
        runRound();
        EXPECT_EQ(search.itemShouldMoveTo(mover, c.to), c.allowed) << c.name;
    }

    zuPosition(*mover)->setPoint({50, 50});
    runRound();
    // Cleared so that the three lines counted below come from the next refused step alone. Its
    // centre would be (95, 60), about 18 from the rock's.
    logged.clear();
    ASSERT_FALSE(search.itemShouldMoveTo(mover, {85, 50}));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("item:shouldMoveTo: itemFrame = "), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("... currentItemCircle = ({60, 60}, 10.000000), proposedItemCircle = ({95, 60}, "
                             "10.000000), containedItemCircle = ({110, 70}, 10.000000)"),
              std::string::npos)
        << logged[1];
    EXPECT_NE(logged[2].find("Item [Item mover:"), std::string::npos) << logged[2];
    EXPECT_NE(logged[2].find("cannot move to {85, 50} because it would collide with [Item rock:"), std::string::npos)
        << logged[2];
}

}  // namespace
