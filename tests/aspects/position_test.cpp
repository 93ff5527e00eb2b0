// The position aspect: its point, its heading and the change stamps that followers rely on.

#include "tests/aspects/aspects_support.h"

namespace {

// All tests work on one item, "door", and its position aspect. Time matters here: change stamps
// are game times, and the tests call runRound() wherever two stamps have to be told apart.
class PositionAspectTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        door = makeItem("door");
        position = positionOf(door);
        runRound();  // later changes happen at a later game time than the aspect's making
    }
    ZuItem* door = nullptr;
    ZuPositionAspect* position = nullptr;
};

TEST_F(PositionAspectTest, ANewPositionStandsAtTheOriginFacingRight) {
    EXPECT_EQ(position->point(), (pf::Point{0, 0}));
    EXPECT_EQ(position->orientation(), 0);
    EXPECT_EQ(door->Position(), position);
    // The game files each aspect under a pair of class name and item name. A newly built array
    // finds the entry, so keys are compared by content.
    EXPECT_EQ(game->aspectsByNameAndClass()->objectForKey(pf::Array::of({pf::str("ZuPositionAspect"), pf::str("door")})),
              position);
}

TEST_F(PositionAspectTest, MovingStampsTheChangeWithTheGameTime) {
    // The strict comparison below holds only because SetUp() ran a round after the aspect was
    // made; within one round both stamps could be equal.
    double made = position->lastChange();
    position->setPoint({12, 34});
    EXPECT_EQ(position->point(), (pf::Point{12, 34}));
    EXPECT_GT(position->lastChange(), made);
    EXPECT_EQ(position->lastChange(), game->currentTime());
}

TEST_F(PositionAspectTest, SettingTheSamePointAgainIsNoChangeForFollowers) {
    position->setPoint({12, 34});
    // The follower's own memory of the last stamp it saw. ifChangedFunc() returns the aspect when
    // its stamp is newer and moves this value up to it; otherwise it returns null. Starting at 0
    // makes the first call report a change.
    double seen = 0;
    ASSERT_EQ(ifChangedFunc(position, seen), position);
    // Lets game time pass, so that a stamp wrongly renewed by the next call would be newer than
    // the one seen and would show up.
    runRound();
    position->setPoint({12, 34});
    EXPECT_EQ(ifChangedFunc(position, seen), nullptr);
    position->setPoint({12, 35});
    EXPECT_EQ(ifChangedFunc(position, seen), position);
}

TEST_F(PositionAspectTest, TheHeadingIsStoredInWholeDegreesFromZeroTo359) {
    struct Case {
        int set;
        int stored;
    };
    // Whole turns are added or taken away until the value fits: 1600 - 4 * 360 = 160, and -1600 +
    // 5 * 360 = 200. Both ends of the accepted range, 1600 and -1600, are included.
    for (Case c : {Case{720, 0}, Case{-1, 359}, Case{370, 10}, Case{-90, 270}, Case{359, 359}, Case{1600, 160},
                   Case{-1600, 200}, Case{90, 90}}) {
        position->setOrientation(c.set);
        EXPECT_EQ(position->orientation(), c.stored) << "set " << c.set;
    }
}

TEST_F(PositionAspectTest, AHeadingBeyond1600IsABrokenContractAndChangesNothing) {
    position->setOrientation(45);
    // 1601 is the first value past the limit. The heading must be checked before it is stored,
    // since the 45 set above has to survive each refusal.
    for (int wild : {1601, -1601, 100000})
        EXPECT_THROW(position->setOrientation(wild), pf::Failure) << wild;
    EXPECT_EQ(position->orientation(), 45);
}

TEST_F(PositionAspectTest, OnlyANewHeadingMarksAChange) {
    position->setOrientation(90);
    // Starts from the present stamp, not from 0, so the first look must already report no change.
    double seen = position->lastChange();
    runRound();
    position->setOrientation(90);
    EXPECT_EQ(ifChangedFunc(position, seen), nullptr);
    position->setOrientation(91);
    EXPECT_EQ(ifChangedFunc(position, seen), position);
}

TEST_F(PositionAspectTest, TheDeclarationsArgumentIsThePoint) {
    pf::perform(position, "setParserArgument:", {pf::Value::withPoint({5, 6})});
    EXPECT_EQ(position->point(), (pf::Point{5, 6}));
    EXPECT_THROW(pf::perform(position, "setParserArgument:", {pf::str("5, 6")}), pf::Failure);
    // A size holding the same two numbers is refused as well: the kind of value counts, not just
    // its contents. The point set before stays in place after both failures.
    EXPECT_THROW(pf::perform(position, "setParserArgument:", {pf::Value::withSize({5, 6})}), pf::Failure);
    EXPECT_EQ(position->point(), (pf::Point{5, 6}));
}

TEST_F(PositionAspectTest, TheDepthIsYPlusTheCurrentSpritesDepthOffset) {
    position->setPoint({30, 100});
    EXPECT_EQ(position->z(), 100.0f);  // no current sprite
    // The rectangle's size plays no part in the depth; only the offset does: 100 + 12.5 = 112.5.
    showRect(door, {{0, 0}, {10, 10}}, 12.5f);
    EXPECT_EQ(position->z(), 112.5f);
    EXPECT_EQ(pf::unbox<float>(pf::perform(position, "z")), 112.5f);
}

TEST_F(PositionAspectTest, ADescriptionFilePlacesAndTurnsAnItem) {
    // The argument after the colon supplies the point and the block supplies the other keys. The
    // heading goes through the same reduction as in code: 450 - 360 = 90.
    loadText("hall.zu",
             "Item hall {\n"
             "  Item .lamp { @Position: (40, 180) { orientation = 450 } }\n"
             "}\n");
    ZuItem* lamp = game->itemWithName("hall.lamp");
    ASSERT_NE(lamp, nullptr);
    auto* declared = lamp->aspect<ZuPositionAspect>();
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(lamp->Position(), declared);
    EXPECT_EQ(declared->point(), (pf::Point{40, 180}));
    EXPECT_EQ(declared->orientation(), 90);
}

}  // namespace
