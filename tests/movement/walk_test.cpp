// Walking along the paths a room finds, and approaching another item.

#include <cmath>

#include "tests/movement/movement_support.h"
#include "zuvalo/aspects/approach_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/circle.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/movement/linear_move_behavior.h"
#include "zuvalo/movement/walk_behavior.h"

namespace {

// The factor multiplies the speed of the walking sprite, so 1.0 walks at the sprite's own speed.
pf::Ref<ZuWalkBehavior> walkTo(pf::Point p, double factor = 1.0) {
    auto walk = pf::make<ZuWalkBehavior>();
    walk->initWithDestinationSpeedScaleFactor(p, factor);
    return walk;
}

// Unpacks the boxed points in the order of the path, which runs from the goal back to the start. A
// null path gives an empty list.
std::vector<pf::Point> points(const pf::Array* path) {
    std::vector<pf::Point> out;
    if (path)
        for (const pf::Ref<pf::Object>& p : *path) out.push_back(pf::as<pf::Value>(p.get())->pointValue());
    return out;
}

class WalkTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        for (const char* name : {"walk-right", "walk-up", "walk-left", "walk-down"}) addSprite(*hero, name, speed);
        // Each number is the upper limit of a range of directions: 90 falls under 135 and shows
        // walk-up. Right needs two entries because its range straddles 0, from 315 to 360 and from
        // 0 to 45.
        enterState(*hero, "awake",
                   {{"walking", degreesAndNames({{45, "walk-right"}, {135, "walk-up"}, {225, "walk-left"},
                                                 {315, "walk-down"}, {360, "walk-right"}})}});
    }
    pf::Point at() { return zuPosition(*hero)->point(); }
    ZuActiveWalkBehavior* walk(ZuWalkBehavior* description) { return pf::as<ZuActiveWalkBehavior>(start(description)); }

    float speed = 60;
};

// Whether p lies on the segment from a to b, within a small tolerance.
bool onSegment(pf::Point p, pf::Point a, pf::Point b) {
    // The detour through p is zero only on the segment itself. From (0, 0) to (10, 0), the point
    // (5, 0) gives 0, while (5, 1) gives about 0.2 and is rejected.
    double along = ZuGetDistance(a, p) + ZuGetDistance(p, b) - ZuGetDistance(a, b);
    return along < 0.01;
}

TEST_F(WalkTest, FollowsThePathPointByPointAtItsSpeedFacingEachLeg) {
    // A wall from the top edge leaves a gap at the bottom: the way round has several legs.
    ZuItem* deck = makeRoom("deck", {{0, 0}, {300, 200}}, false, {{{140, 0}, {20, 150}}});
    place(*hero, *deck, {50, 50});
    pf::Point goal{250, 50};
    // Solves the same route beforehand on a copy of the room's finder, to have something to
    // compare the walk with. The result lists the goal first and the start last, so the walk runs
    // through it backwards.
    std::vector<pf::Point> path = points(zuRoom(*deck)->copyBasePathFinder()->solvePathWithStartPointEndPoint(at(), goal));
    ASSERT_GE(path.size(), 4u) << "the way goes round the wall";
    ASSERT_EQ(path.back(), at());
    ASSERT_EQ(path.front(), goal);

    showHero();
    hero->Behavior()->forceActiveBehaviorRepeat(walkTo(goal), false);
    std::size_t leg = path.size() - 1;  // the hero walks from path[leg] to path[leg - 1]
    int rounds = 0;
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += ZuGetDistance(path[i], path[i - 1]);
    // The limit keeps a walk that does not arrive from looping forever.
    while (hero->Behavior()->activeBehavior() && rounds < 1000) {
        pf::Point before = at();
        runRound();
        ++rounds;
        pf::Point now = at();
        // At 60 pixels per second a round of 1/30 s covers 2 pixels. Rounding a corner within a
        // round only shortens the straight distance, so this upper bound holds there too.
        EXPECT_LE(ZuGetDistance(before, now), speed / 30 + 0.01) << "round " << rounds;
        while (leg > 0 && !onSegment(now, path[leg], path[leg - 1])) --leg;
        // The leg index only moves forward, so it reaches 0 when neither the current leg nor a
        // later one contains the position.
        ASSERT_GT(leg, 0u) << "left the path at (" << now.x << ", " << now.y << ")";
        // On the corner itself the hero may already face the next leg, so the orientation is
        // compared only between corners.
        if (now != path[leg - 1]) {
            EXPECT_EQ(zuPosition(*hero)->orientation(), ZuGetAngleInDegrees(path[leg], path[leg - 1]));
        }
    }
    EXPECT_EQ(at(), goal);
    EXPECT_EQ(leg, 1u) << "every leg was walked";
    // Each corner may cost part of a round, so the tolerance grows with the number of points in
    // the path.
    EXPECT_NEAR(rounds, length / (speed / 30), path.size() + 1.0) << "at the walking speed";
}

TEST_F(WalkTest, EachLegTakesTheSpeedAndTheSpriteOfItsDirection) {
    ZuItem* deck = makeRoom("deck", {{0, 0}, {300, 200}}, false);
    place(*hero, *deck, {100, 150});
    speed = 50;
    // SetUp made the sprites at 60 pixels per second before the test body ran, so the new speed is
    // set on the sprites themselves.
    for (const char* name : {"walk-right", "walk-up", "walk-left", "walk-down"})
        ZuSpriteAspect::of(*hero)->spriteWithName(pf::str(name))->setPixelsMovedPerSecond(50);
    struct Case {
        pf::Point to;
        double factor;
        double lasts;
        int orientation;
        const char* sprite;
    };
    // Distances and factors are matched so that each walk lasts one second: 100 pixels at 50 x 2,
    // 50 pixels at 50 x 1, and 25 pixels at 50 x 0.5. With y pointing down, a goal at y 175 lies
    // below the hero, at 270 degrees.
    for (Case c : {Case{{200, 150}, 2.0, 1.0, 0, "walk-right"}, Case{{100, 50}, 2.0, 1.0, 90, "walk-up"},
                   Case{{50, 150}, 1.0, 1.0, 180, "walk-left"}, Case{{100, 175}, 0.5, 1.0, 270, "walk-down"}}) {
        zuPosition(*hero)->setPoint({100, 150});
        ZuActiveWalkBehavior* running = walk(walkTo(c.to, c.factor));
        ASSERT_TRUE(running->moveBehavior()) << c.sprite;
        EXPECT_DOUBLE_EQ(running->duration(), c.lasts) << c.sprite;
        auto* leg = pf::as<ZuLinearMoveBehavior>(running->moveBehavior()->config());
        EXPECT_EQ(leg->destinationPoint(), c.to) << c.sprite;
        // The way is a single straight leg, so the leg lasts as long as the whole walk. Direction,
        // sprite and scale are already set by starting it, without a tick.
        EXPECT_DOUBLE_EQ(leg->duration(), c.lasts) << c.sprite;
        EXPECT_EQ(zuPosition(*hero)->orientation(), c.orientation) << c.sprite;
        EXPECT_EQ(spriteShown(*hero), c.sprite);
        EXPECT_EQ(ZuSpriteAspect::of(*hero)->scaleFactor(), static_cast<float>(c.factor)) << c.sprite;
    }
}

TEST_F(WalkTest, AWalkWithNowhereToGoEndsAtOnceAsArrived) {
    struct Case {
        const char* label;
        bool inRoom;
        pf::Rect walkable;
        pf::Point to;
        std::vector<std::string> logged;
    };
    // Standing on the goal counts as arrival and logs nothing. A walkable area of no size and a
    // missing room both leave the finder without a path, which is logged but still ends as "ok".
    const Case cases[] = {
        {"to where it stands", true, {{0, 0}, {300, 200}}, {100, 100}, {}},
        {"without a way", true, {{0, 0}, {0, 0}}, {200, 100},
         {"hero finds no path from {100, 100} to {200, 100} in room room without a way"}},
        {"outside any room", false, {}, {200, 100}, {"hero finds no path from {100, 100} to {200, 100} in no room"}},
    };
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so the previous sink has to be put back before
    // this function returns.
    pf::LogSink previous = pf::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    for (const Case& c : cases) {
        if (c.inRoom) place(*hero, *makeRoom(std::string("room ") + c.label, c.walkable, false), {100, 100});
        else hero->setNestedIn(nullptr);
        zuPosition(*hero)->setPoint({100, 100});
        owner->ends.clear();
        // Emptied after the room is set up, so that only lines logged by the walk itself are
        // compared.
        logged.clear();
        ZuActiveWalkBehavior* running = walk(walkTo(c.to));
        // The end is reported while the walk is being started; nothing has been ticked yet.
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"}) << c.label;
        EXPECT_EQ(running->moveBehavior(), nullptr) << c.label;
        EXPECT_EQ(at(), (pf::Point{100, 100})) << c.label;
        EXPECT_EQ(logged, c.logged) << c.label;
    }
    pf::setLogSink(previous);
}

TEST_F(WalkTest, AWalkerWhoseStateHasNoWalkingSpritesKeepsShowingItsSprite) {
    struct Case {
        const char* state;
        std::vector<std::pair<std::string, pf::Ref<pf::Array>>> groups;
    };
    const Case cases[] = {
        {"no groups", {}},
        {"only a talking group", {{"talking", degreesAndNames({{360, "walk-right"}})}}},
    };
    ZuItem* deck = makeRoom("deck", {{0, 0}, {300, 200}}, false);
    showHero();
    for (const Case& c : cases) {
        place(*hero, *deck, {100, 100});
        // Replaces the state from SetUp, whose walking group would otherwise supply a sprite for
        // the walk.
        enterState(*hero, c.state, c.groups);
        hero->Behavior()->forceActiveBehaviorRepeat(walkTo({160, 100}), false);
        int rounds = 0;
        while (hero->Behavior()->activeBehavior() && rounds < 200) {
            runRound();
            ++rounds;
            ASSERT_EQ(spriteShown(*hero), "hero-body") << c.state << ", round " << rounds;
        }
        EXPECT_EQ(at(), (pf::Point{160, 100})) << c.state;
        // 60 pixels at 50 pixels per second take 1.2 s, which is 36 rounds of 1/30 s.
        EXPECT_NEAR(rounds, 60 / (50.0 / 30), 2) << c.state << ": at the speed of the sprite it shows";
    }
}

TEST_F(WalkTest, ARepeatingWalkStaysAttachedAfterArriving) {
    place(*hero, *makeRoom("deck", {{0, 0}, {300, 200}}, false), {100, 100});
    ZuActiveWalkBehavior* running = walk(walkTo({100, 100}));
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
    owner->ends.clear();
    // The same walk, already at its goal, but started as repeating: no end is reported and the
    // owner keeps it as its running behaviour.
    running = pf::as<ZuActiveWalkBehavior>(start(walkTo({100, 100}), true));
    EXPECT_TRUE(owner->ends.empty());
    EXPECT_EQ(owner->running, running);
}

TEST_F(WalkTest, AWalkingSpeedThatIsNotPositiveIsRefused) {
    place(*hero, *makeRoom("deck", {{0, 0}, {300, 200}}, false), {100, 100});
    // Zeroes only the sprite used for walking right, so the first walk fails because of its
    // sprite.
    ZuSpriteAspect::of(*hero)->spriteWithName(pf::str("walk-right"))->setPixelsMovedPerSecond(0);
    EXPECT_THROW(walk(walkTo({200, 100})), pf::Failure) << "Can't have a speed of zero!";
    // This walk goes up, where the sprite still has its speed of 60, so the factor of 0 alone
    // makes the product zero.
    EXPECT_THROW(walk(walkTo({100, 50}, 0.0)), pf::Failure);
}

TEST_F(WalkTest, DetachingLeavesTheItemWhereItStands) {
    place(*hero, *makeRoom("deck", {{0, 0}, {300, 200}}, false), {100, 100});
    double begin = game->currentTime();
    ZuActiveWalkBehavior* running = walk(walkTo({220, 100}));
    // This reference keeps the leg alive after the walk has let go of it, so that it can still be
    // ticked below.
    pf::Ref<ZuActiveBehavior> leg = running->moveBehavior();
    running->tick(begin + 1.0);
    // One second at 60 pixels per second takes the hero from x 100 to 160, halfway to the goal.
    EXPECT_EQ(at(), (pf::Point{160, 100}));
    running->didDetachFrom(owner);
    EXPECT_EQ(running->moveBehavior(), nullptr);
    leg->tick(begin + 2.0);  // the released leg moves nothing it reports to
    running->tick(begin + 2.0);
    EXPECT_TRUE(owner->ends.empty());
    EXPECT_EQ(running->moveBehavior(), nullptr);
}

TEST_F(WalkTest, ABlockedLegMakesTheWalkPlanAgainAroundTheOtherItems) {
    ZuItem* deck = makeRoom("deck", {{0, 0}, {300, 200}}, true);
    ZuItem* crate = makeItem("crate");
    place(*hero, *deck, {20, 95});
    place(*crate, *deck, {150, 10});
    for (ZuItem* item : {deck, hero, crate}) context->visible->addObject(item);
    hero->Behavior()->forceActiveBehaviorRepeat(walkTo({250, 95}), false);
    runRound();
    // The one point left is the goal. A path straight from the finder would also hold the start,
    // as in the test of the way round the wall.
    ASSERT_EQ(points(pf::as<ZuActiveWalkBehavior>(hero->Behavior()->activeBehavior())->path()).size(), 1u)
        << "a straight way while the crate stands aside";
    // The crate now stands on the line y = 95 that the hero is following, after the path was
    // planned, so the walk has to discover it on the way.
    zuPosition(*crate)->setPoint({150, 95});  // pushed into the way
    int rounds = 0, stood = 0;
    while (hero->Behavior()->activeBehavior() && rounds < 1000) {
        pf::Point before = at();
        runRound();
        ++rounds;
        if (at() == before) ++stood;
        // Both circles are taken in the deck's layer, so they share one coordinate system and can
        // be compared.
        ZuCircle mine = ZuSpriteAspect::of(*hero)->collisionCircleInLayer(zuSpriteLayer(*deck));
        ZuCircle its = ZuSpriteAspect::of(*crate)->collisionCircleInLayer(zuSpriteLayer(*deck));
        // Checked in each round, including those spent standing: the hero has to stop before
        // touching the crate, not after.
        EXPECT_FALSE(ZuCircleIntersectsCircle(mine, its)) << "round " << rounds;
    }
    EXPECT_EQ(at(), (pf::Point{250, 95}));
    EXPECT_GE(stood, 3) << "it stood blocked before planning again";
}

class ApproachTest : public WalkTest {
protected:
    void SetUp() override {
        // The base has to go first, since it gives the hero the walking sprites and the state that
        // an approach walks with.
        WalkTest::SetUp();
        deck = makeRoom("deck", {{0, 0}, {300, 200}}, false);
        chest = makeItem("chest");
        place(*hero, *deck, {50, 50});
        place(*chest, *deck, {200, 100});
    }
    // Creates the aspect on first use. SetUp does not call this, so a chest has no approach point
    // until a test asks for one.
    ZuApproachAspect* approachAspect() {
        return static_cast<ZuApproachAspect*>(chest->addOrCreateAspectOfClass(ZuApproachAspect::staticClass()));
    }
    pf::Ref<ZuApproachBehavior> approachChest() {
        auto approach = pf::make<ZuApproachBehavior>();
        approach->init();
        approach->setTargetItem(chest);
        return approach;
    }
    // Ticks the walk until it has ended.
    void walkOn(ZuActiveBehavior* running) {
        // Ticks by hand in steps of 0.1 s without advancing the game clock. The bound of 100 stops
        // an approach that does not end, and the caller's check of the ends then fails.
        for (double t = game->currentTime(); owner->ends.empty() && t < 100; t += 0.1) running->tick(t);
    }

    ZuItem* deck = nullptr;
    ZuItem* chest = nullptr;
};

TEST_F(ApproachTest, WalksToTheApproachPointAndSucceedsThere) {
    approachAspect()->setOffset({0, 30});
    ZuActiveBehavior* running = start(approachChest());
    // The offset counts from the chest: (200, 100) plus (0, 30).
    EXPECT_EQ(pf::as<ZuActiveWalkBehavior>(running)->destination(), (pf::Point{200, 130}));
    walkOn(running);
    EXPECT_EQ(at(), (pf::Point{200, 130}));
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
}

TEST_F(ApproachTest, AnApproachThatCannotReachThePointFails) {
    // An absolute position ignores where the chest stands. The room is 300 wide, so x 400 is out
    // of reach; the hero walks as near as it can and the approach then fails for having stopped
    // too far away.
    approachAspect()->setAbsolutePosition({400, 100});  // beyond the walkable area
    walkOn(start(approachChest()));
    EXPECT_EQ(owner->ends, std::vector<std::string>{"failed"});
    EXPECT_LT(at().x, 310) << "it got as near as the room lets it";
    EXPECT_GT(at().x, 250);
}

TEST_F(ApproachTest, WithoutAWayItSucceedsOnlyWhenAlreadyCloseEnough) {
    // The obstacle covers the whole walkable area, so no path exists and the outcome depends on
    // the distance alone.
    place(*hero, *makeRoom("cellar", {{0, 0}, {300, 200}}, false, {{{0, 0}, {300, 200}}}), {195, 130});
    approachAspect()->setOffset({0, 30});
    // The approach point is (200, 130). From x 195 it is 5 pixels away, which is close enough;
    // from x 180 it is 20, which is not. Both results come from starting the approach, without a
    // tick.
    for (auto [where, end] : {std::pair{pf::Point{195, 130}, "ok"}, std::pair{pf::Point{180, 130}, "failed"}}) {
        zuPosition(*hero)->setPoint(where);
        owner->ends.clear();
        start(approachChest());
        EXPECT_EQ(owner->ends, std::vector<std::string>{end}) << where.x;
    }
}

TEST_F(ApproachTest, ATargetWithoutAnApproachPointFailsAtOnce) {
    // The chest has no approach aspect here, so there is no destination and the failure is
    // reported on starting, before the hero moves.
    start(approachChest());
    EXPECT_EQ(owner->ends, std::vector<std::string>{"failed"});
    EXPECT_EQ(at(), (pf::Point{50, 50}));
}

}  // namespace
