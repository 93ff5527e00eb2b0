// The approach aspect: where another item must stand, and how close, to use the item.

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/approach_aspect.h"

namespace {

// Each test starts with a door at (100, 50) and an approach aspect with its default values.
class ApproachAspectTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        door = makeItem("door");
        positionOf(door)->setPoint({100, 50});
        approach = aspectOf<ZuApproachAspect>(door);
    }
    ZuItem* door = nullptr;
    ZuApproachAspect* approach = nullptr;
};

TEST_F(ApproachAspectTest, ANewApproachAsksForTheItemsOwnPlaceWithinTen) {
    EXPECT_EQ(approach->requiredRadius(), 10.0);
    EXPECT_EQ(approach->destination(), (pf::Point{100, 50}));
    // The item answers the operation named after the aspect with that very aspect.
    EXPECT_EQ(pf::perform(door, "approach"), approach);
}

TEST_F(ApproachAspectTest, TheDestinationIsTheAbsolutePositionUnlessThatIsTheOrigin) {
    struct Case {
        pf::Point absolute;
        pf::Point offset;
        pf::Point destination;
    };
    // The origin stands for no absolute position, so the item's place plus the offset counts:
    // (100, 50) and (-20, 5) give (80, 55). Anything else replaces both, and (0, 3) shows that one
    // non-zero coordinate is enough.
    for (Case c : {Case{{0, 0}, {0, 0}, {100, 50}}, Case{{0, 0}, {-20, 5}, {80, 55}},
                   Case{{7, 9}, {-20, 5}, {7, 9}}, Case{{0, 3}, {-20, 5}, {0, 3}}}) {
        approach->setAbsolutePosition(c.absolute);
        approach->setOffset(c.offset);
        EXPECT_EQ(approach->destination(), c.destination)
            << "absolute (" << c.absolute.x << ", " << c.absolute.y << ")";
    }
}

TEST_F(ApproachAspectTest, APointExactlyTheRequiredRadiusAwayIsCloseEnough) {
    approach->setOffset({0, 10});  // destination (100, 60)
    approach->setRequiredRadius(5);
    struct Case {
        pf::Point from;
        bool close;
    };
    // (103, 64) is 3 across and 4 down from (100, 60), so exactly 5 away. (104, 64) is about 5.66
    // away. The last point is the door's own place, 10 away, which fails because the distance runs
    // from the destination and not from the item.
    for (Case c : {Case{{100, 60}, true}, Case{{103, 64}, true}, Case{{105, 60}, true}, Case{{100, 65.01f}, false},
                   Case{{104, 64}, false}, Case{{100, 50}, false}})
        EXPECT_EQ(approach->sufficientlyClose(c.from), c.close) << "(" << c.from.x << ", " << c.from.y << ")";
}

TEST_F(ApproachAspectTest, TheDestinationFollowsTheItem) {
    approach->setOffset({0, 10});
    positionOf(door)->setPoint({10, 10});
    EXPECT_EQ(approach->destination(), (pf::Point{10, 20}));
    // The new destination is 5 away, within the default 10. The earlier one, (100, 60), would be
    // about 97 away, so a remembered destination would fail here.
    EXPECT_TRUE(approach->sufficientlyClose({10, 25}));
}

TEST_F(ApproachAspectTest, TheDeclarationsArgumentIsTheOffset) {
    loadText("hall.zu",
             "Item hall {\n"
             "  Item .chest { @Position: (60, 70) @Approach: (0, 15) { requiredRadius = 4 } }\n"
             "}\n");
    // The leading dot in the text puts the enclosing item's name in front, so .chest inside hall
    // is registered as hall.chest.
    ZuItem* chest = game->itemWithName("hall.chest");
    ASSERT_NE(chest, nullptr);
    auto* declared = chest->aspect<ZuApproachAspect>();
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(declared->offset(), (pf::Point{0, 15}));
    EXPECT_EQ(declared->requiredRadius(), 4.0);
    // The declared position plus the offset: (60, 70) and (0, 15) give (60, 85).
    EXPECT_EQ(declared->destination(), (pf::Point{60, 85}));
}

}  // namespace
