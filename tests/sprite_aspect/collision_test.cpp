// Hot spots and the collision aspect: the event names by mode and heading, and the entries and
// exits a moving item dispatches.

#include <functional>

#include "tests/support/failures.h"
#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/collision_aspect.h"
#include "zuvalo/aspects/hot_spot_aspect.h"

namespace {

using Names = std::vector<std::string>;

class HotSpotTest : public SpriteAspectTest {
protected:
    // A hot spot of a new item.
    ZuHotSpotAspect* spotWithMode(const char* mode) {
        // The counter gives each item its own name, spot1, spot2 and so on, since one test makes
        // many of them. Asking for the aspect is also what turns the item into a hot spot.
        auto* spot = aspectOf<ZuHotSpotAspect>(makeItem("spot" + std::to_string(++spots)));
        spot->setMode(pf::str(mode));
        return spot;
    }
    int spots = 0;
};

// Angles run from east at 0 over north at 90. With eastWest, 91 to 269 is West and the rest East;
// with northSouth, 0 to 180 is North and the rest South. The four-way mode has quarters ending at
// 45, 135, 225 and 315, each limit belonging to the quarter before it. Other angles are wrapped
// first: -90 counts as 270, South, and 820 as 100, North.
TEST_F(HotSpotTest, TheEventNamesTheHeadingAsTheModeAsks) {
    struct Case {
        const char* mode;
        int heading;
        const char* direction;  // "" for the plain events
    };
    const Case cases[] = {
        {"nondirectional", 0, ""},        {"nondirectional", 181, ""},     {"eastWest", 90, "East"},
        {"eastWest", 91, "West"},         {"eastWest", 269, "West"},       {"eastWest", 270, "East"},
        {"eastWest", 0, "East"},          {"northSouth", 180, "North"},    {"northSouth", 181, "South"},
        {"northSouth", 0, "North"},       {"northSouth", 359, "South"},    {"eastWestNorthSouth", 45, "East"},
        {"eastWestNorthSouth", 46, "North"}, {"eastWestNorthSouth", 135, "North"},
        {"eastWestNorthSouth", 136, "West"}, {"eastWestNorthSouth", 225, "West"},
        {"eastWestNorthSouth", 226, "South"}, {"eastWestNorthSouth", 315, "South"},
        {"eastWestNorthSouth", 316, "East"}, {"eastWestNorthSouth", -90, "South"},
        {"eastWestNorthSouth", -1, "East"}, {"eastWestNorthSouth", 720 + 100, "North"},
    };
    for (const Case& c : cases) {
        ZuHotSpotAspect* spot = spotWithMode(c.mode);
        // The plain events have no heading part at all, so an empty direction must drop the word
        // "Heading" too.
        std::string heading = *c.direction ? std::string("Heading") + c.direction : "";
        EXPECT_EQ(spot->enterEventForAngle(c.heading)->str(), "kZuCollideWhenEntered" + heading + "Event")
            << c.mode << " " << c.heading;
        EXPECT_EQ(spot->exitEventForAngle(c.heading)->str(), "kZuCollideWhenExited" + heading + "Event")
            << c.mode << " " << c.heading;
    }
}

TEST_F(HotSpotTest, TheModeIsOneOfFourNames) {
    auto* spot = aspectOf<ZuHotSpotAspect>(makeItem("spot"));
    EXPECT_EQ(spot->mode()->str(), "nondirectional") << "the class default";
    spot->setMode(pf::str("northSouth"));
    EXPECT_EQ(spot->modeEnum(), ZuHotSpotAspect::kNorthSouth);
    EXPECT_NE(failureOf([&] { spot->setMode(pf::str("upDown")); }).find("Mode is an illegal string: upDown"),
              std::string::npos);
    EXPECT_EQ(spot->mode()->str(), "northSouth") << "a refused string leaves the mode";
    // The text form is checked when it is set, the number only when it is used: setModeEnum takes
    // 7, and then mode() and both event methods fail on it.
    spot->setModeEnum(7);
    EXPECT_NE(failureOf([&] { spot->mode(); }).find("Mode is an illegal value: 7"), std::string::npos);
    EXPECT_NE(failureOf([&] { spot->enterEventForAngle(0); }).find("Invalid mode: 7"), std::string::npos);
    EXPECT_NE(failureOf([&] { spot->exitEventForAngle(0); }).find("Invalid mode: 7"), std::string::npos);
}

class CollisionTest : public SpriteAspectTest {
protected:
    void SetUp() override {
        SpriteAspectTest::SetUp();
        log = pf::make<TestCollisionLog>();
        // The log is in place before a test runs its first round, so even the event of a walker's
        // very first move is recorded.
        log->installOn(game);
        hall = makeRoom("hall", {300, 200});
    }
    // A hot spot of the room covering the band x0 ... x0 + width, all the way down.
    ZuItem* makeSpot(const std::string& name, ZuItem* room, float x0, float width, const char* mode) {
        // The rectangle is relative to the item's own point, so it starts at 0 and the position
        // supplies x0. A spot at 100 with width 50 covers 100 to 150.
        ZuItem* spot = makeThing(name, room, {x0, 0}, {{0, 0}, {width, 200}});
        aspectOf<ZuHotSpotAspect>(spot)->setMode(pf::str(mode));
        return spot;
    }
    ZuItem* makeWalker(ZuItem* room, pf::Point at) {
        ZuItem* walker = makeThing("walker", room, at, {{0, 0}, {10, 10}});
        aspectOf<ZuCollisionAspect>(walker);
        return walker;
    }
    // Setting the point dispatches nothing by itself. The collision aspect notices the move during
    // the round that follows, so every step needs its own round.
    void walkTo(ZuItem* walker, pf::Point p) {
        zuPosition(*walker)->setPoint(p);
        runRound();
    }

    pf::Ref<TestCollisionLog> log;
    ZuItem* hall = nullptr;
};

// The gate covers x from 100 to 150. Going from 20 to 120 enters it heading east, 120 to 200
// leaves it, and 200 to 120 enters it again heading west, even with 10 points of downward drift.
// The point in each event is where the step began, not where it ended. Rounds without a move add
// no events.
TEST_F(CollisionTest, EnteringAndLeavingAHotSpotDispatchesOneEventEach) {
    ZuItem* gate = makeSpot("gate", hall, 100, 50, "eastWest");
    ZuItem* walker = makeWalker(hall, {20, 100});
    runRounds(3);
    EXPECT_TRUE(log->events.empty()) << "standing still outside";

    walkTo(walker, {120, 100});
    runRounds(3);  // standing still inside
    walkTo(walker, {200, 100});
    walkTo(walker, {120, 110});
    EXPECT_EQ(log->events, (Names{
                               "kZuCollideWhenEnteredHeadingEastEvent gate<-walker from {20, 100}",
                               "kZuCollideWhenExitedHeadingEastEvent gate<-walker from {120, 100}",
                               "kZuCollideWhenEnteredHeadingWestEvent gate<-walker from {200, 100}",
                           }));
    auto* collision = zuCollision(*walker);
    EXPECT_EQ(collision->currentPoint(), (pf::Point{120, 110}));
    ASSERT_EQ(collision->currentPassThroughCollisions()->count(), 1u);
    EXPECT_EQ(collision->currentPassThroughCollisions()->firstObject(), gate);
}

// The previous point starts as (0, 0), so a walker placed inside a spot still enters it in its
// first round. The move to (120, 100) goes down and right, an angle of about 320, which northSouth
// calls South. The second round finds no move and adds nothing.
TEST_F(CollisionTest, TheFirstMoveIsMeasuredFromTheOrigin) {
    makeSpot("pit", hall, 100, 50, "northSouth");
    makeWalker(hall, {120, 100});  // heading from (0, 0) down and to the right
    runRounds(2);
    EXPECT_EQ(log->events, (Names{"kZuCollideWhenEnteredHeadingSouthEvent pit<-walker from {0, 0}"}));
}

// Spot a covers 100 to 150 and b covers 140 to 200, so 120 lies only in a and 170 only in b.
// Entries are dispatched before exits, and both events of the step carry the same starting point.
TEST_F(CollisionTest, AMoveIntoAnOverlappingSpotEntersItBeforeLeavingTheOther) {
    makeSpot("a", hall, 100, 50, "nondirectional");
    makeSpot("b", hall, 140, 60, "nondirectional");
    ZuItem* walker = makeWalker(hall, {20, 100});
    runRounds(2);
    walkTo(walker, {120, 100});
    walkTo(walker, {170, 100});  // out of a and into b in one step
    EXPECT_EQ(log->events, (Names{
                               "kZuCollideWhenEnteredEvent a<-walker from {20, 100}",
                               "kZuCollideWhenEnteredEvent b<-walker from {120, 100}",
                               "kZuCollideWhenExitedEvent a<-walker from {120, 100}",
                           }));
}

// The trapdoor covers the same band as the statue but in another room, and the statue is in the
// right room but has no hot spot aspect, so the walk past them stays silent.
TEST_F(CollisionTest, OnlyHotSpotsOfTheWalkersOwnContainerCount) {
    ZuItem* cellar = makeRoom("cellar", {300, 200});
    makeSpot("trapdoor", cellar, 100, 50, "nondirectional");
    ZuItem* statue = makeThing("statue", hall, {100, 0}, {{0, 0}, {50, 200}});  // no hot spot
    ZuItem* walker = makeWalker(hall, {20, 100});
    runRounds(2);
    walkTo(walker, {120, 100});
    walkTo(walker, {200, 100});
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(zuCollision(*walker)->findCurrentCollisionsAt({120, 100})->count(), 0u);
    // Adding the aspect is enough: the same query now finds the statue, without another round. It
    // takes the point as an argument, so the walker can stay at (200, 100).
    aspectOf<ZuHotSpotAspect>(statue);
    EXPECT_EQ(zuCollision(*walker)->findCurrentCollisionsAt({120, 100})->count(), 1u);
}

}  // namespace
