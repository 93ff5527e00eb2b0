// A straight, timed move: its interpolation, and how it waits for and gives up on a blocked way.

#include "tests/movement/movement_support.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/linear_move_behavior.h"

namespace {

pf::Ref<ZuLinearMoveBehavior> moveTo(pf::Point p, double seconds) {
    auto move = pf::make<ZuLinearMoveBehavior>();
    move->initWithCGPointDuration(p, seconds);
    return move;
}

class LinearMoveTest : public MovementTest {
protected:
    pf::Point at(ZuItem& item) { return zuPosition(item)->point(); }
};

TEST_F(LinearMoveTest, MovesInAStraightLineByTheTimeAndEndsExactlyAtItsPoint) {
    for (bool inRoom : {false, true}) {
        if (inRoom) place(*hero, *makeRoom("deck", {{0, 0}, {300, 200}}, false), {0, 0});
        zuPosition(*hero)->setPoint({0, 0});
        owner->ends.clear();
        double begin = game->currentTime();
        auto* move = pf::as<ZuActiveLinearMoveBehavior>(start(moveTo({100, 50}, 1.0)));
        ASSERT_TRUE(move);
        EXPECT_EQ(move->startPoint(), (pf::Point{0, 0}));
        struct Step {
            double after;
            pf::Point p;
        };
        for (Step s : {Step{0.25, {25, 12.5}}, Step{0.5, {50, 25}}, Step{0.9, {90, 45}}}) {
            move->tick(begin + s.after);
            EXPECT_EQ(at(*hero), s.p) << s.after << (inRoom ? " in a room" : "");
        }
        EXPECT_TRUE(owner->ends.empty());
        move->tick(begin + 1.0);
        EXPECT_EQ(at(*hero), (pf::Point{100, 50}));
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
    }
}

TEST_F(LinearMoveTest, TheDefaultStallLimitIsATenthOfASecond) {
    auto move = pf::make<ZuLinearMoveBehavior>();
    move->init();
    EXPECT_EQ(move->maxStall(), 0.1);
    EXPECT_TRUE(move->isPolite());
    EXPECT_EQ(moveTo({1, 1}, 1)->maxStall(), 0.1);
}

// A top-down room: the hero walks right, at 100 points a second, towards a crate in its way.
// Their 10-point squares, centred on their points, touch once the hero's point reaches x = 85.
class BlockedMoveTest : public LinearMoveTest {
protected:
    void SetUp() override {
        LinearMoveTest::SetUp();
        deck = makeRoom("deck", {{0, 0}, {300, 200}}, true);
        crate = makeItem("crate");
        place(*hero, *deck, {20, 45});
        place(*crate, *deck, {95, 45});
        for (ZuItem* item : {deck, hero, crate}) context->visible->addObject(item);
        runRound();  // the items' layers are made and placed in the room's layer
        begin = game->currentTime();
        move = pf::as<ZuActiveLinearMoveBehavior>(start(moveTo({180, 45}, 1.6)));
        tick(0.6);
        ASSERT_EQ(at(*hero), (pf::Point{80, 45}));
        tick(0.7);
        ASSERT_EQ(move->stalledAt(), begin + 0.7) << "the step to x = 90 would touch the crate";
        ASSERT_EQ(at(*hero), (pf::Point{80, 45}));
    }
    // The move at that time after its start, with the layers following the positions before and after
    // it as the rounds would.
    void tick(double after) {
        follow(after);
        move->tick(begin + after);
        follow(after);
    }
    void follow(double after) {
        for (ZuItem* item : {hero, crate}) ZuSpriteAspect::of(*item)->tick(begin + after);
    }

    ZuItem* deck = nullptr;
    ZuItem* crate = nullptr;
    double begin = 0;
    ZuActiveLinearMoveBehavior* move = nullptr;
};

TEST_F(BlockedMoveTest, AShortStallLengthensTheMoveByTheTimeItStood) {
    tick(0.75);
    EXPECT_EQ(at(*hero), (pf::Point{80, 45})) << "still blocked";
    zuPosition(*crate)->setPoint({95, 100});
    tick(0.78);
    EXPECT_EQ(move->stalledAt(), 0.0);
    EXPECT_NEAR(move->duration(), 1.68, 1e-9);
    EXPECT_EQ(at(*hero), (pf::Point{90, 45})) << "the point at which it was stopped";
    tick(1.6);
    EXPECT_TRUE(owner->ends.empty()) << "the lengthened time has not passed";
    EXPECT_LT(at(*hero).x, 180);
    tick(1.68 + 1e-9);
    EXPECT_EQ(at(*hero), (pf::Point{180, 45}));
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
}

TEST_F(BlockedMoveTest, AStallLongerThanTheLimitFails) {
    tick(0.79);
    EXPECT_TRUE(owner->ends.empty());
    tick(0.85);
    EXPECT_EQ(owner->ends, std::vector<std::string>{"failed"});
    EXPECT_EQ(at(*hero), (pf::Point{80, 45}));
}

TEST_F(BlockedMoveTest, ALongerLimitWaitsLonger) {
    pf::as<ZuLinearMoveBehavior>(move->config())->setMaxStall(0.5);
    tick(0.85);
    tick(1.15);
    EXPECT_TRUE(owner->ends.empty());
    tick(1.25);
    EXPECT_EQ(owner->ends, std::vector<std::string>{"failed"});
}

}  // namespace
