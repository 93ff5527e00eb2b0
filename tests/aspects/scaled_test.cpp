// Walkable areas and the scaled aspect: a character takes the depth scale of the walkable area under
// it, looked up again whenever it moves or changes room.

#include <cmath>

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"

namespace {

// The hall's floor covers x 0 to 320 and y 100 to 200, with scale 0.5 at the back edge and 1.0 at
// the front. The hero starts at (160, 150), halfway down, so its scale is 0.75 when a test begins.
// A move takes effect only in the next round, so each walkTo() is followed by runRound() before
// anything is checked.
class ScaledAspectTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        hall = makeRoom("hall");
        hallFloor = makeWalkableArea("hallFloor", hall, {{0, 100}, {320, 100}}, 0.5f, 1.0f);
        hero = makeShownItem("hero");
        showRect(hero, {{0, 0}, {20, 40}});
        scaled = aspectOf<ZuScaledAspect>(hero);
        walkTo({160, 150});
        hero->setNestedIn(hall);
        runRound();
        runRound();  // every layer is placed in the first round; the look-up may need a second
    }
    void walkTo(pf::Point p) { positionOf(hero)->setPoint(p); }
    ZuWalkableAreaAspect* areaOf(ZuItem* item) { return item->aspect<ZuWalkableAreaAspect>(); }
    // The scale the hero's picture is drawn at, and its turn in degrees.
    float drawnScale() {
        const pf::Transform3D& t = zuSpriteLayer(*hero)->transform();
        return std::hypot(t.m11, t.m12);
    }
    float drawnTurn() {
        const pf::Transform3D& t = zuSpriteLayer(*hero)->transform();
        return std::atan2(t.m12, t.m11) * 180.0f / 3.14159265f;
    }
    int linesWith(const std::string& text) const {
        int n = 0;
        // Adds 1 for each line holding the text, however often the text occurs within that line.
        for (const std::string& line : logged) n += line.find(text) != std::string::npos;
        return n;
    }

    ZuItem* hall = nullptr;
    ZuItem* hallFloor = nullptr;
    ZuItem* hero = nullptr;
    ZuScaledAspect* scaled = nullptr;
};

TEST_F(ScaledAspectTest, TheScaleRunsFromTheBackEdgeToTheFrontEdge) {
    struct Case {
        float y;
        float scale;
    };
    // The scale is 0.5 + 0.5 * (y - 100) / 100: for y = 175 that is 0.5 + 0.375 = 0.875. Each
    // value is checked at the area, at the aspect, through the item and in the drawn layer, so a
    // break anywhere along that path shows up.
    for (Case c : {Case{100, 0.5f}, Case{150, 0.75f}, Case{175, 0.875f}, Case{199, 0.995f}}) {
        EXPECT_FLOAT_EQ(areaOf(hallFloor)->scaleAtPoint({40, c.y}), c.scale) << "y " << c.y;
        walkTo({40, c.y});
        runRound();
        EXPECT_FLOAT_EQ(scaled->scaleFactor(), c.scale) << "y " << c.y;
        EXPECT_FLOAT_EQ(zuScaleFactor(*hero), c.scale) << "y " << c.y;
        EXPECT_NEAR(drawnScale(), c.scale, 1e-6) << "y " << c.y;
    }
    EXPECT_EQ(scaled->currentWalkableArea(), areaOf(hallFloor));
}

TEST_F(ScaledAspectTest, AScaleSetElsewhereStaysUntilTheItemMoves) {
    ASSERT_NEAR(drawnScale(), 0.75f, 1e-6);
    // Sets the picture's scale behind the aspect's back. The aspect writes its own scale only
    // after a change it follows, so the 2 survives until the hero's point really differs.
    ZuSpriteAspect::of(*hero)->setScaleRotation(2, 0);
    runRound();
    EXPECT_NEAR(drawnScale(), 2.0f, 1e-6);
    walkTo({160, 150});  // the same point: no move
    runRound();
    EXPECT_NEAR(drawnScale(), 2.0f, 1e-6);
    walkTo({161, 150});
    runRound();
    EXPECT_NEAR(drawnScale(), 0.75f, 1e-6);
}

TEST_F(ScaledAspectTest, OffEveryWalkableAreaTheItemVanishesAndComesBackWhenItStepsOnOne) {
    // The floor begins at y = 100, so at y = 50 nothing is under the hero. It is drawn at scale 0,
    // which makes it invisible, while the aspect still remembers the floor.
    walkTo({160, 50});
    runRound();
    EXPECT_EQ(drawnScale(), 0.0f);
    EXPECT_EQ(scaled->currentWalkableArea(), areaOf(hallFloor));  // the old area is kept
    EXPECT_EQ(linesWith("No walkable area found.  Should not happen except during initialization."), 1);
    // The hero has not moved, yet a second line appears: a failed look-up is not marked as done.
    // Once an area is found, the count stays at 2.
    runRound();  // it looks again every round until it stands somewhere
    EXPECT_EQ(linesWith("No walkable area found"), 2);
    walkTo({160, 175});
    runRound();
    EXPECT_NEAR(drawnScale(), 0.875f, 1e-6);
    runRound();
    EXPECT_EQ(linesWith("No walkable area found"), 2);
}

TEST_F(ScaledAspectTest, ACharacterCarriedIntoAnotherRoomAtTheSamePointTakesThatRoomsArea) {
    ZuItem* cellar = makeRoom("cellar");
    // The cellar's floor has the same frame as the hall's but other scales, so halfway down gives
    // 1.5. As the hero's point does not change, only the change of room can lead to the new
    // look-up.
    ZuItem* cellarFloor = makeWalkableArea("cellarFloor", cellar, {{0, 100}, {320, 100}}, 1.0f, 2.0f);
    runRound();
    hero->setNestedIn(cellar);
    runRound();
    EXPECT_EQ(scaled->currentWalkableArea(), areaOf(cellarFloor));
    EXPECT_FLOAT_EQ(scaled->scaleFactor(), 1.5f);
}

TEST_F(ScaledAspectTest, WhereTwoAreasOverlapTheItemKeepsTheOneItStoodOn) {
    // The rug spans x 100 to 200 and y 60 to 140 and has scale 3 throughout, so the scale alone
    // tells which area was chosen.
    ZuItem* rug = makeWalkableArea("rug", hall, {{100, 60}, {100, 80}}, 3.0f, 3.0f);  // overlaps y 100 to 140
    runRound();
    struct Step {
        pf::Point to;
        ZuItem* area;
        float scale;
    };
    // The order of steps matters, because (150, 120) is visited twice with different results:
    // coming from the rug the hero keeps 3, and coming from the floor it gets 0.5 + 0.5 * 0.2 =
    // 0.6. The step to y = 160, off the rug, is what makes it change areas.
    for (Step step : {Step{{150, 80}, rug, 3.0f}, Step{{150, 120}, rug, 3.0f}, Step{{150, 160}, hallFloor, 0.8f},
                      Step{{150, 120}, hallFloor, 0.6f}}) {
        walkTo(step.to);
        runRound();
        EXPECT_EQ(scaled->currentWalkableArea(), areaOf(step.area)) << "at y " << step.to.y;
        EXPECT_FLOAT_EQ(scaled->scaleFactor(), step.scale) << "at y " << step.to.y;
    }
}

TEST_F(ScaledAspectTest, OutsideAnyContainerTheItemIsDrawnUnscaled) {
    // Having no container differs from standing off every area: the item is drawn at scale 1, not
    // 0, and the remembered area is dropped.
    zuContained(*hero)->removeFromContainer();
    runRound();
    EXPECT_EQ(scaled->currentWalkableArea(), nullptr);
    EXPECT_NEAR(drawnScale(), 1.0f, 1e-6);
}

TEST_F(ScaledAspectTest, AnAutoRotatedPictureTurnsWithTheHeading) {
    positionOf(hero)->setOrientation(90);
    runRound();
    // Without autoRotate the heading of 90 has no effect on the picture.
    EXPECT_NEAR(drawnTurn(), 0.0f, 1e-4);
    pf::setValueForKey(scaled, pf::Number::withBool(true), "autoRotate");
    // A real move gives the aspect a change to follow after the switch. It also shifts the scale
    // slightly, to 0.5 + 0.5 * 0.51 = 0.755, which shows that turning leaves the scale intact.
    walkTo({160, 151});
    runRound();
    // Only the size of the turn is checked, so the direction in which the picture turns is left
    // open here.
    EXPECT_NEAR(std::fabs(drawnTurn()), 90.0f, 1e-3);
    EXPECT_NEAR(drawnScale(), 0.755f, 1e-5);
}

TEST_F(ScaledAspectTest, AScaledItemInAnInventoryIsABrokenContract) {
    ZuItem* bag = makeItem("bag");
    aspectOf<ZuInventoryAspect>(bag);
    hero->setNestedIn(bag);
    // The aspect is ticked directly instead of through a round, so that the failure reaches this
    // check.
    EXPECT_THROW(scaled->tick(game->currentTime()), pf::Failure);
}

TEST_F(ScaledAspectTest, WithoutAScaledAspectAnItemsScaleFactorIsOne) {
    // The message is answered for items without a scaled aspect too, so callers can multiply by
    // the result without asking first.
    EXPECT_FLOAT_EQ(pf::unbox<float>(pf::perform(hallFloor, "scaleFactor")), 1.0f);
    EXPECT_FLOAT_EQ(pf::unbox<float>(pf::perform(hero, "scaleFactor")), 0.75f);
    EXPECT_EQ(pf::perform(hero, "scaled"), scaled);
    EXPECT_EQ(pf::perform(hallFloor, "walkableArea"), areaOf(hallFloor));
}

TEST_F(ScaledAspectTest, AWalkableAreaWithoutAFrameOrAPointOutsideItIsABrokenContract) {
    ZuItem* bare = makeItem("bare");
    auto* empty = aspectOf<ZuWalkableAreaAspect>(bare);
    bare->setNestedIn(hall);
    // This area was never given a picture or a frame, so there are no edges to measure between and
    // no scale to return.
    EXPECT_THROW(empty->scaleAtPoint({10, 10}), pf::Failure);
    // One point above and one below the floor's range of 100 to 200: the scale is refused outside
    // it, not carried on past the edges.
    EXPECT_THROW(areaOf(hallFloor)->scaleAtPoint({10, 99}), pf::Failure);
    EXPECT_THROW(areaOf(hallFloor)->scaleAtPoint({10, 201}), pf::Failure);
}

// Made without an item or a file, so these are the values init() leaves; with both scales at 1, an
// area that declares none does not resize what stands on it.
TEST_F(ScaledAspectTest, ANewWalkableAreaScalesByOneWithTheNormalSoundKey) {
    auto area = pf::make<ZuWalkableAreaAspect>();
    area->init();
    EXPECT_EQ(area->backScale(), 1.0f);
    EXPECT_EQ(area->frontScale(), 1.0f);
    EXPECT_EQ(area->soundKey()->str(), "normal");
}

}  // namespace
