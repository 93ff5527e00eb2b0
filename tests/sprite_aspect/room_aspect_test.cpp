// The room aspect: depth order, the walkable area under a point, the path finder built from the
// walkable areas, paths around the items of a top-down room, and the step test.

#include <algorithm>
#include <cmath>

#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/walkable_area_aspect.h"

namespace {

using Names = std::vector<std::string>;

// Builds small rooms in code, runs rounds so that items become active and layers follow positions,
// and then questions the room aspect directly. Moving an item takes effect for depth order and
// step circles in the next round, so the tests run one between setPoint() and the check. The path
// finder is kept by the room after the first search, which is why a test that wants other areas
// needs another room. The helpers turn containers and paths into plain vectors that compare by
// value.
class RoomAspectTest : public SpriteAspectTest {
protected:
    // Keeps the container's own order, since that order is what the depth test compares. The cast
    // relies on every entry being a ZuItem.
    static Names namesIn(const ZuContainerAspect* container) {
        Names names;
        for (const pf::Ref<pf::Object>& entry : *container->containedItems())
            names.push_back(static_cast<ZuItem*>(entry.get())->nameText());
        return names;
    }
    // A walkable area at the point of the room, covering the rectangle of its own layer.
    ZuItem* makeArea(const std::string& name, ZuItem* room, pf::Point at, pf::Rect rect) {
        ZuItem* area = makeThing(name, room, at, rect);
        aspectOf<ZuWalkableAreaAspect>(area);
        return area;
    }
    static std::vector<pf::Point> pointsOf(const pf::Array* path) {
        std::vector<pf::Point> points;
        // A path is an array of boxed points, goal first and start last.
        for (const pf::Ref<pf::Object>& entry : *path) points.push_back(pf::as<pf::Value>(entry.get())->pointValue());
        return points;
    }
    // The least distance from the point to any segment of the path.
    static double clearance(const std::vector<pf::Point>& path, pf::Point c) {
        // A path of fewer than two points has no segment and so yields infinity; callers check the
        // size first.
        double best = INFINITY;
        for (std::size_t i = 1; i < path.size(); ++i) {
            double ax = path[i - 1].x, ay = path[i - 1].y, bx = path[i].x, by = path[i].y;
            double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
            // t is where the point projects onto the segment, held to 0..1 so that the ends count
            // as nearest beyond them. len is the squared length: from (20, 50) to (180, 50) with c
            // at (100, 50), t = 80 * 160 / 25600 = 0.5 and the distance is 0. A segment of zero
            // length takes t = 0 instead of dividing by zero.
            double t = len > 0 ? std::clamp(((c.x - ax) * dx + (c.y - ay) * dy) / len, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(ax + t * dx - c.x, ay + t * dy - c.y));
        }
        return best;
    }
};

TEST_F(RoomAspectTest, DepthOrderIsStableAndOnlyARealSwapMarksTheRoomChanged) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    makeThing("a", hall, {0, 30}, {{0, 0}, {10, 10}});
    ZuItem* b = makeThing("b", hall, {0, 10}, {{0, 0}, {10, 10}});
    makeThing("c", hall, {0, 30}, {{0, 0}, {10, 10}});
    ZuItem* d = makeThing("d", hall, {0, 20}, {{0, 0}, {10, 10}});
    spriteOf(d)->currentSprite()->setZOrderingYOffset(15);  // depth 35
    ZuRoomAspect* room = zuRoom(*hall);
    runRound();
    // Depth is the y of the position plus the sprite's offset: b 10, a 30, c 30, d 20 + 15 = 35.
    // The tie between a and c keeps the order in which they were added.
    EXPECT_EQ(namesIn(room), (Names{"b", "a", "c", "d"}));

    // Taken after the sorting round, so a later difference can come only from a further change.
    const double stamp = room->lastChange();
    runRounds(3);
    EXPECT_EQ(namesIn(room), (Names{"b", "a", "c", "d"}));
    EXPECT_EQ(room->lastChange(), stamp) << "a sorted list is not marked changed";

    zuPosition(*b)->setPoint({0, 30});  // ties with a and c, and stays behind them
    runRound();
    EXPECT_EQ(namesIn(room), (Names{"b", "a", "c", "d"}));
    EXPECT_EQ(room->lastChange(), stamp);
    zuPosition(*b)->setPoint({0, 31});
    runRound();
    // With b at 31 the depths are a 30, c 30, b 31, d 35, so b really has to pass two items.
    EXPECT_EQ(namesIn(room), (Names{"a", "c", "b", "d"}));
    EXPECT_GT(room->lastChange(), stamp);
}

TEST_F(RoomAspectTest, TheWalkableAreaUnderAPointPrefersAValidHint) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* left = makeArea("left", hall, {0, 0}, {{0, 0}, {100, 100}});
    // In room coordinates left spans x 0 to 100 and right x 50 to 150, so both hold (75, 50), left
    // alone holds (25, 50) and right alone (125, 50).
    ZuItem* right = makeArea("right", hall, {50, 0}, {{0, 0}, {100, 100}});
    ZuItem* cellar = makeRoom("cellar", {300, 200});
    // Covers (75, 50) in its own room, so as a hint it can be turned down only for belonging to
    // the cellar.
    ZuItem* elsewhere = makeArea("elsewhere", cellar, {0, 0}, {{0, 0}, {300, 200}});
    runRounds(2);
    auto* leftArea = left->aspect<ZuWalkableAreaAspect>();
    auto* rightArea = right->aspect<ZuWalkableAreaAspect>();
    struct Case {
        const char* name;
        pf::Point point;
        ZuWalkableAreaAspect* hint;
        ZuWalkableAreaAspect* expected;
    };
    // A hint decides between overlapping areas but is no fallback: the last case passes one and
    // still expects null.
    const Case cases[] = {
        {"no hint: the first listed", {75, 50}, nullptr, leftArea},
        {"a hint under the point", {75, 50}, rightArea, rightArea},
        {"a hint in another room", {75, 50}, elsewhere->aspect<ZuWalkableAreaAspect>(), leftArea},
        {"a hint not under the point", {25, 50}, rightArea, leftArea},
        {"only the second holds it", {125, 50}, nullptr, rightArea},
        {"on no area", {200, 150}, leftArea, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zuRoom(*hall)->topWalkableAreaAtPointHint(c.point, c.hint), c.expected) << c.name;
}

TEST_F(RoomAspectTest, ThePathFinderIsBuiltOnceFromTheWalkableAreasAndTheirHoles) {
    ZuItem* hall = makeRoom("hall", {200, 100});
    // The floor stands at (10, 10) of the room; a wall hangs from its top edge down to y 70 of the room.
    ZuItem* floor = makeArea("floor", hall, {10, 10}, {{0, 0}, {180, 80}});
    // The hole is in the floor's own coordinates. With the floor at (10, 10) it covers x 90 to 130
    // and y 10 to 70 of the room, the rectangle that wall repeats below.
    auto hole = ZuPolygon::polygonWithRect({{80, 0}, {40, 60}});
    spriteOf(floor)->currentSprite()->shape()->setNegativePolygons(pf::Array::of({hole}));
    runRounds(2);
    ZuRoomAspect* room = zuRoom(*hall);

    // No walker is given. The straight line at y 20 would cross the wall, so the path needs at
    // least one point between start and goal.
    pf::Ref<pf::MutableArray> path = room->findPathForItemFromToIncludeAll(nullptr, {20, 20}, {180, 20}, false);
    std::vector<pf::Point> points = pointsOf(path);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front(), (pf::Point{180, 20})) << "goal first";
    EXPECT_EQ(points.back(), (pf::Point{20, 20})) << "start last";
    pf::Ref<ZuPolygon> wall = ZuPolygon::polygonWithRect({{90, 10}, {40, 60}});
    // Starts at 1 because each step looks at the segment from the point before; points[0] is the
    // goal, already compared above.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_FALSE(wall->intersectsExclusiveLineFromTo(points[i - 1], points[i])) << "segment " << i;
        EXPECT_NE(wall->categorizePoint(points[i]), ZuPolygon::kInside);
    }
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](pf::Point p) { return p.y >= 70; })) << "under the wall";

    ZuPathFinder* cached = room->cachedPathFinder();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->roomSize(), (pf::Size{200, 100}));
    // 200 / 5 = 40 cells need 41 grid lines, counting both edges.
    EXPECT_EQ(cached->gridWidth(), 41) << "the room's resolution of 5";
    // Without the hole a rebuilt finder could go straight across, so getting the same points again
    // shows that the old one answered.
    spriteOf(floor)->currentSprite()->shape()->setNegativePolygons(pf::make<pf::Array>());
    pf::Ref<pf::MutableArray> again = room->findPathForItemFromToIncludeAll(nullptr, {20, 20}, {180, 20}, true);
    EXPECT_EQ(room->cachedPathFinder(), cached) << "built once";
    EXPECT_EQ(pointsOf(again), points) << "later changes of the areas do not rebuild it";
}

TEST_F(RoomAspectTest, ARoomWhoseAreasGiveNoPolygonSaysSoOnceNamingTheWalker) {
    ZuItem* hall = makeRoom("hall", {200, 100});
    ZuItem* floor = makeShownItem("hall.floor");
    aspectOf<ZuWalkableAreaAspect>(floor);
    // Uses addSprite() alone, where makeArea() would also make the sprite current and so give the
    // area a polygon.
    spriteOf(floor)->addSprite(rectSprite("floor", {{0, 0}, {200, 100}}));  // filed, but not shown
    floor->setNestedIn(hall);
    ZuItem* walker = makeThing("hero", hall, {20, 20}, {{0, 0}, {10, 10}});
    runRounds(2);
    // Drops whatever the setup logged, so that the comparison below sees the lines of the three
    // searches alone.
    logged.clear();
    for (int search = 0; search < 3; ++search)
        EXPECT_EQ(zuRoom(*hall)->findPathForItemFromToIncludeAll(walker, {20, 20}, {180, 20}, false)->count(), 0u);
    EXPECT_EQ(logged, std::vector<std::string>{"Room hall has no walkable area with a polygon, so hero has nowhere to walk"});
}

TEST_F(RoomAspectTest, InATopDownRoomPathsGoAroundTheOtherItemsButNotAroundTransparentOnes) {
    ZuItem* hall = makeRoom("hall", {200, 100});
    ZuItem* floor = makeArea("floor", hall, {0, 0}, {{0, 0}, {200, 100}});
    ZuItem* walker = makeThing("walker", hall, {10, 40}, {{0, 0}, {10, 10}});  // radius 5
    ZuItem* box = makeThing("box", hall, {90, 40}, {{0, 0}, {20, 20}});          // centre (100, 50), radius 10
    // The hot spot, the portal and the box all have their centre at (100, 50), right on the line
    // walked below. If the first two counted as obstacles, the path would have to swing much wider
    // than the box requires.
    ZuItem* spot = makeThing("spot", hall, {60, 0}, {{0, 0}, {80, 100}});
    aspectOf<ZuHotSpotAspect>(spot);
    ZuItem* door = makeThing("door", hall, {60, 30}, {{0, 0}, {80, 40}});
    aspectOf<ZuPortalAspect>(door);
    runRounds(2);
    ZuRoomAspect* room = zuRoom(*hall);
    for (ZuItem* item : {floor, spot, door}) EXPECT_TRUE(ZuRoomAspect::isTransparentItem(*item)) << item->nameText();
    for (ZuItem* item : {walker, box}) EXPECT_FALSE(ZuRoomAspect::isTransparentItem(*item)) << item->nameText();

    // Both values of includeAll must give the same outcome here, with topDown switched between
    // searches on one and the same room.
    for (bool includeAll : {false, true}) {
        SCOPED_TRACE(includeAll ? "includeAll" : "not includeAll");
        room->setTopDown(false);
        EXPECT_EQ(pointsOf(room->findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, includeAll)),
                  (std::vector<pf::Point>{{180, 50}, {20, 50}}))
            << "straight through the box";
        room->setTopDown(true);
        std::vector<pf::Point> around =
            pointsOf(room->findPathForItemFromToIncludeAll(walker, {20, 50}, {180, 50}, includeAll));
        ASSERT_GE(around.size(), 3u);
        EXPECT_EQ(around.front(), (pf::Point{180, 50}));
        EXPECT_EQ(around.back(), (pf::Point{20, 50}));
        // The path is that of the walker's centre, so it must keep 10 + 5 = 15 from the box's
        // centre, and more than that because touching counts as a collision.
        EXPECT_GT(clearance(around, {100, 50}), 15.0) << "the box's radius grown by the walker's";
        // The band reaches 25 to each side of the box's centre, 10 more than the least clearance.
        for (pf::Point p : around)
            EXPECT_TRUE(p.y > 25 && p.y < 75) << "close around the box: the hot spot and the portal stand in no way";
    }
}

TEST_F(RoomAspectTest, AStepMayNotEnterAnItemsCircleNorComeCloserToOneItOverlaps) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* mover = makeThing("mover", hall, {50, 50}, {{0, 0}, {20, 20}});  // centre (60, 60), radius 10
    makeThing("rock", hall, {100, 50}, {{0, 0}, {20, 20}});                 // centre (110, 60), radius 10
    ZuItem* spot = makeThing("spot", hall, {0, 0}, {{0, 0}, {300, 200}});
    aspectOf<ZuHotSpotAspect>(spot);
    ZuItem* floor = makeThing("floor", hall, {0, 0}, {{0, 0}, {300, 200}});
    aspectOf<ZuWalkableAreaAspect>(floor);
    runRounds(2);
    ZuRoomAspect* room = zuRoom(*hall);
    struct Case {
        const char* name;
        bool topDown;
        pf::Point from;
        pf::Point to;
        bool allowed;
    };
    // Points are positions; the mover's centre lies 10 further right and down. The radii add up to
    // 20, and the rock's centre is at x 110. Going to 85 puts the centre at 95, 15 away and
    // refused; going to 80 gives exactly 20, refused too. From 85 the circles already overlap at
    // distance 15, so 84 (16 away) and 115 (15 on the far side) pass, while 86 (14) does not.
    const Case cases[] = {
        {"not top-down: anything goes", false, {50, 50}, {95, 50}, true},
        {"a step that stays clear", true, {50, 50}, {60, 50}, true},
        {"a step into the circle", true, {50, 50}, {85, 50}, false},
        {"touching counts as entering", true, {50, 50}, {80, 50}, false},
        {"inside, moving away", true, {85, 50}, {84, 50}, true},
        {"inside, keeping the distance", true, {85, 50}, {115, 50}, true},
        {"inside, coming closer", true, {85, 50}, {86, 50}, false},
    };
    for (const Case& c : cases) {
        room->setTopDown(c.topDown);
        zuPosition(*mover)->setPoint(c.from);
        runRound();  // the circles are those of the layers, which follow the positions in the round
        EXPECT_EQ(room->itemShouldMoveTo(mover, c.to), c.allowed) << c.name;
    }

    zuPosition(*mover)->setPoint({50, 50});
    runRound();
    // The refused cases above have logged as well, so the list is emptied before the one step
    // whose lines are read.
    logged.clear();
    ASSERT_FALSE(room->itemShouldMoveTo(mover, {85, 50}));
    // Three lines for one obstacle: the hot spot and the floor cover the mover too, but as
    // transparent items they add none.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("item:shouldMoveTo: containedItem = [Item rock:"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("... currentItemCircle = ({60, 60}, 10.000000), proposedItemCircle = ({95, 60}, "
                             "10.000000), containedItemCircle = ({110, 60}, 10.000000)"),
              std::string::npos)
        << logged[1];
    EXPECT_NE(logged[2].find("... cannot move to {85, 50} because it would collide with [Item rock:"),
              std::string::npos)
        << logged[2];
}

TEST_F(RoomAspectTest, ViewOriginsSizeAndTheRoomCast) {
    ZuItem* hall = makeRoom("hall", {480, 320});
    ZuRoomAspect* room = zuRoom(*hall);
    EXPECT_EQ(room->soundKey()->str(), "normal");
    EXPECT_EQ(room->resolution(), 5.0f);
    EXPECT_EQ(room->soundItem(), hall);
    EXPECT_EQ(room->roomSize(), (pf::Size{480, 320}));
    auto origins = pf::MutableDictionary::make();
    origins->setObjectForKey(pf::Value::withPoint({160, 0}), "door");
    room->setViewOrigins(origins);
    // Goes by selector through the runtime, so the point comes back boxed as a Value; the missing
    // name below is asked for by a direct call.
    pf::Ref<pf::Object> door = pf::perform(room, "viewOriginWithName:", {pf::str("door").get()});
    EXPECT_TRUE(door->isEqual(pf::Value::withPoint({160, 0})));
    try {
        room->viewOriginWithName(pf::str("window"));
        ADD_FAILURE() << "a missing view origin must fail";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("No view point named window"), std::string::npos);
    }

    // asRoom is a checked cast: a room answers itself, another container fails. The item's room
    // operation further down gives null instead when there is no room aspect.
    EXPECT_EQ(pf::perform(room, "asRoom").get(), room);
    ZuItem* bag = makeItem("bag");
    auto* inventory = aspectOf<ZuInventoryAspect>(bag);
    try {
        pf::perform(inventory, "asRoom");
        ADD_FAILURE() << "an inventory is not a room";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Not a room"), std::string::npos);
    }
    EXPECT_EQ(pf::perform(hall, "room").get(), room);
    EXPECT_EQ(pf::perform(bag, "room").get(), nullptr);
}

}  // namespace
