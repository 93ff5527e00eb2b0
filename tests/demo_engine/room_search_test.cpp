// The Demo room's search as its walks meet it: the first walk of a top-down room ignores the other
// items, a stalled one plans again around them, hot spots and portals never stand in the way, the
// base path finder lives only while the room is on show, and a walker may leave an item it overlaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/walk_behavior.h"
#include "apps/demo/engine/walk_rule.h"
#include "tests/demo_engine/demo_support.h"

namespace demo_test {
namespace {

using demo::ZuItem;

// A walkable area drawn as a rectangle with holes.
pf::Ref<ZuItem> areaItem(const std::string& name, pf::Rect rect, std::vector<pf::Rect> holes = {}) {
    pf::Ref<ZuItem> area = makeItem(name);
    auto sprite = pf::make<demo::ZuPolygonSprite>();
    sprite->initWithName(pf::str("default"));
    sprite->setRect(rect);
    auto polygons = pf::MutableArray::make();
    for (pf::Rect hole : holes) polygons->addObject(ZuPolygon::polygonWithRect(hole));
    sprite->setNegativePolygons(polygons);
    area->addSprite(sprite);
    auto role = pf::make<demo::ZuWalkableAreaRole>();
    role->initWithItem(area);
    role->setInversePropertyOnItem();
    return area;
}

// An item whose sprite is centred on its position.
pf::Ref<ZuItem> centredItem(const std::string& name, pf::Size size, pf::Point at) {
    pf::Ref<ZuItem> item = makeItem(name, {{0, 0}, size}, at);
    item->spriteWithName("default")->setAnchorPoint({0.5f, 0.5f});
    return item;
}

template <typename Role>
Role* attach(ZuItem* item) {
    auto role = pf::make<Role>();
    role->initWithItem(item);
    role->setInversePropertyOnItem();
    return role.get();
}

std::vector<pf::Point> pointsOf(const pf::MutableArray* path) {
    std::vector<pf::Point> points;
    for (const pf::Ref<pf::Object>& node : path->items()) points.push_back(pf::as<demo::ZuPathNode>(node.get())->position());
    return points;
}

// Whether a leg of the path passes through the inside of the rectangle, sampled every point.
bool passesThrough(const std::vector<pf::Point>& path, pf::Rect r) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        pf::Point a = path[i - 1], b = path[i];
        int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y)));
        for (int s = 0; s <= steps; ++s) {
            float t = static_cast<float>(s) / steps;
            float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            if (x > r.minX() && x < r.maxX() && y > r.minY() && y < r.maxY()) return true;
        }
    }
    return false;
}

class DemoRoomSearch : public DemoWorld {
protected:
    void SetUp() override {
        DemoWorld::SetUp();
        logged.clear();
        previousSink_ = pf::setLogSink([this](const std::string& line) { logged.push_back(line); });
        player = centredItem("player", {10, 10}, {40, 100});  // inscribed circle: radius 5
        pf::make<demo::ZuWalkRule>()->activate();
    }
    void TearDown() override {
        pf::setLogSink(previousSink_);
        DemoWorld::TearDown();
    }
    // A room on show with the player, a floor over it and the other items; top-down when asked.
    void showFloor(bool topDown, std::vector<pf::Ref<ZuItem>> others) {
        others.insert(others.begin(), {areaItem("floor", {{0, 0}, {400, 200}}), player});
        room = showRoom({400, 200}, others, player);
        attach<demo::ZuRoomRole>(room)->setTopDown(topDown);
    }
    // Sends a walk to the point and answers the walk it starts.
    pf::Ref<demo::ZuActiveWalkBehavior> walkTo(pf::Point to) {
        auto n = pf::make<demo::ZuNotification>();
        n->initWithNameTargetSourceContextInputEventPoint(pf::str(kZuWalkToEvent), nullptr, nullptr, context(),
                                                          nullptr, to);
        EXPECT_TRUE(n->dispatch());
        return pf::Ref<demo::ZuActiveWalkBehavior>(pf::as<demo::ZuActiveWalkBehavior>(player->currentBehavior()));
    }
    // Rounds until the walk ends, at most `limit`.
    void walkToEnd(demo::ZuActiveWalkBehavior* walk, int limit = 600) {
        for (int n = 0; n < limit && !walk->isFinished(); ++n) round();
        EXPECT_TRUE(walk->isFinished()) << "the walk ends";
    }
    demo::ZuRoomRole* roomRole() const { return room->roomRole(); }

    pf::Ref<ZuItem> player;
    pf::Ref<ZuItem> room;
    std::vector<std::string> logged;

private:
    pf::LogSink previousSink_;
};

TEST_F(DemoRoomSearch, AStalledWalkPlansAgainAroundTheOtherItemsGrownByHalfTheWalkersSmallerSide) {
    pf::Ref<ZuItem> box = centredItem("box", {40, 40}, {200, 100});  // circle at (200, 100), radius 20
    showFloor(true, {box});
    pf::Ref<demo::ZuActiveWalkBehavior> walk = walkTo({360, 100});
    ASSERT_TRUE(walk);
    pf::Ref<pf::MutableArray> first(walk->path());
    EXPECT_EQ(pointsOf(first).size(), 2u) << "the first walk goes straight through the box";

    // The step that would touch the box's circle is refused, and the walk stands.
    int rounds = 0;
    while (rounds < 300 && logged.empty()) {
        round();
        ++rounds;
    }
    ASSERT_EQ(logged.size(), 3u) << "refused once";
    float stoppedAt = player->position().x;
    EXPECT_LT(stoppedAt, 175.01f) << "the circles do not overlap";
    EXPECT_GT(stoppedAt, 170.0f);
    EXPECT_NE(logged[0].find("item:shouldMoveTo: itemFrame = "), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("containedItemCircle = ({200, 100}, 20.000000)"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("Item [Item player] cannot move to "), std::string::npos) << logged[2];
    EXPECT_NE(logged[2].find(" because it would collide with [Item box]"), std::string::npos) << logged[2];
    round(0.04);
    round(0.04);
    EXPECT_EQ(walk->path(), first.get()) << "standing up to a tenth of a second is not yet a stall";
    EXPECT_EQ(player->position().x, stoppedAt);

    round(0.04);
    ASSERT_NE(walk->path(), first.get()) << "planned again";
    std::vector<pf::Point> around = pointsOf(walk->path());
    EXPECT_GT(around.size(), 2u);
    EXPECT_FALSE(passesThrough(around, {{175, 75}, {50, 50}})) << "around the box's frame grown by 5";
    walkToEnd(walk);
    EXPECT_EQ(player->position().x, 360);
    EXPECT_EQ(player->position().y, 100);
}

TEST_F(DemoRoomSearch, HotSpotsAndPortalsNeverStandInTheWay) {
    struct Case {
        const char* name;
        std::function<void(ZuItem*)> give;
        bool blocks;
    };
    const Case cases[] = {
        {"a plain item", [](ZuItem*) {}, true},
        {"an item that collides with others", [](ZuItem* i) { attach<demo::ZuCollisionRole>(i); }, true},
        {"a hot spot entered", [](ZuItem* i) { attach<demo::ZuCollisionRole>(i)->setCollideWhenEnteringOrExiting(true); },
         false},
        {"a hot spot stopped on", [](ZuItem* i) { attach<demo::ZuCollisionRole>(i)->setCollideWhenStoppedOn(true); },
         false},
        {"a portal", [](ZuItem* i) { attach<demo::ZuPortalRole>(i); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pf::Ref<ZuItem> thing = centredItem("thing", {40, 40}, {200, 100});
        c.give(thing);
        showFloor(true, {thing});
        pf::Ref<demo::ZuActiveWalkBehavior> walk = walkTo({360, 100});
        ASSERT_TRUE(walk);
        pf::Ref<pf::MutableArray> first(walk->path());
        walkToEnd(walk);
        EXPECT_EQ(player->position().x, 360);
        EXPECT_EQ(walk->path() != first.get(), c.blocks) << "planned again around it";
        EXPECT_EQ(logged.empty(), !c.blocks);
    }
}

TEST_F(DemoRoomSearch, ATopDownRoomTakesNoPolygonsFromAWalkableHotSpot) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "not top-down");
        TearDown();
        SetUp();
        pf::Ref<ZuItem> rug = areaItem("rug", {{0, 0}, {210, 200}});
        rug->setPosition({390, 0});
        attach<demo::ZuCollisionRole>(rug)->setCollideWhenStoppedOn(true);
        // The floor ends at 400; the rug, overlapping it and going on, is walkable too, and a hot spot.
        player->setPosition({350, 100});
        room = showRoom({600, 200}, {areaItem("floor", {{0, 0}, {400, 200}}), rug, player}, player);
        attach<demo::ZuRoomRole>(room)->setTopDown(topDown);
        pf::Ref<demo::ZuActiveWalkBehavior> walk = walkTo({500, 100});
        ASSERT_TRUE(walk);
        walkToEnd(walk);
        if (topDown) EXPECT_NEAR(player->position().x, 400, 10) << "only as far as the floor goes";
        else EXPECT_EQ(player->position().x, 500) << "onto the rug";
    }
}

TEST_F(DemoRoomSearch, TheBasePathFinderIsBuiltAgainWhenTheRoomComesBackIntoView) {
    pf::Rect pillar{{100, 0}, {50, 150}}, wall{{250, 50}, {50, 150}};
    pf::Ref<ZuItem> floor = areaItem("floor", {{0, 0}, {400, 200}}, {pillar});
    player->setPosition({50, 100});
    room = showRoom({400, 200}, {floor, player}, player);
    attach<demo::ZuRoomRole>(room);
    pf::Ref<demo::ZuActiveWalkBehavior> walk = walkTo({350, 100});
    ASSERT_TRUE(walk);
    EXPECT_TRUE(roomRole()->pathSearch().cachedPathFinder()) << "built for the walk around the pillar";
    walkToEnd(walk);
    walkToEnd(walkTo({50, 100}));

    // A wall put up while the room is on show is not in the cached finder.
    auto* sprite = pf::as<demo::ZuPolygonSprite>(floor->currentSprite());
    sprite->setNegativePolygons(pf::Array::of({ZuPolygon::polygonWithRect(pillar), ZuPolygon::polygonWithRect(wall)}));
    walk = walkTo({350, 100});
    EXPECT_TRUE(passesThrough(pointsOf(walk->path()), wall)) << "the cached finder knows no wall";
    walkToEnd(walk);
    walkToEnd(walkTo({50, 100}));

    pf::Ref<ZuItem> hall = makeItem("hall", {{0, 0}, {400, 200}});
    game->registerItem(hall);
    game->awakeNewItemsFromZu();
    context()->changeToRoom(hall, nullptr);
    EXPECT_FALSE(roomRole()->pathSearch().cachedPathFinder()) << "dropped when the room left the view";
    context()->changeToRoom(room, nullptr);
    round();
    walk = walkTo({350, 100});
    ASSERT_TRUE(walk);
    std::vector<pf::Point> path = pointsOf(walk->path());
    EXPECT_FALSE(passesThrough(path, wall)) << "built again, with the wall";
    EXPECT_FALSE(passesThrough(path, pillar));
    walkToEnd(walk);
    EXPECT_EQ(player->position().x, 350);
}

TEST_F(DemoRoomSearch, AWalkerOverlappingAnItemMayStepAwayFromItButNotTowardsIt) {
    pf::Ref<ZuItem> rock = centredItem("rock", {20, 40}, {110, 70});  // circle at (110, 70), radius 10
    showFloor(true, {rock});
    // The walker overlaps the rock: it walks away from it, but not into it.
    player->changeDisplayPositionWithoutCheckingForCollisions({100, 70});
    pf::Ref<demo::ZuActiveWalkBehavior> away = walkTo({40, 150});
    ASSERT_TRUE(away);
    walkToEnd(away);
    EXPECT_EQ(player->position().y, 150);
    EXPECT_TRUE(logged.empty()) << "no step refused";
    player->changeDisplayPositionWithoutCheckingForCollisions({100, 70});
    logged.clear();
    pf::Ref<demo::ZuActiveWalkBehavior> towards = walkTo({120, 70});
    round();
    round();
    EXPECT_EQ(player->position().x, 100) << "no step closer";
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("would collide with [Item rock]"), std::string::npos) << logged.back();
}

}  // namespace
}  // namespace demo_test
