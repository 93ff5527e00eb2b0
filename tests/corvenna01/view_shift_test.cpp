// The hall's podium shifts the view between its pair of view origins, west wing and east wing, from
// wherever the camera stands; an item with no view pairs shifts nothing.

#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/scripts/script.h"

namespace {

class ViewShiftTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        controller().newGame(nullptr);
        for (int i = 0; i < 3; ++i) round();  // the context shows the hall
        camera = context()->camera();
        ASSERT_NE(camera, nullptr);
        // The player stands where the podium's wings both keep him in the middle of the screen.
        zuPosition(*game().itemWithName("tolliver"))->setPoint({480, 304});
    }
    // Runs a script of one view shift with the item, to its end.
    void shiftWith(const char* item) {
        auto script = pf::make<ZuScript>();
        script->init();
        pf::perform(script, "shiftView:", {game().itemWithName(item)});
        game().executeScriptContext(script, context());
        round();
    }

    ZuCamera* camera = nullptr;
};

TEST_F(ViewShiftTest, ThePodiumTakesTheViewToTheOtherWingOfItsPair) {
    struct Case {
        pf::Point from;
        pf::Point to;
    };
    const Case cases[] = {
        {{200, 0}, {130, 0}},  // at no named view: the pair's first
        {{130, 0}, {350, 0}},  // west wing: east wing
        {{350, 0}, {130, 0}},  // and back
    };
    for (const Case& c : cases) {
        camera->changeToViewOriginAnimated(c.from, false);
        shiftWith("generalAssemblyHall.podium");
        EXPECT_EQ(camera->viewOrigin(), c.to) << c.from.x;
    }
}

TEST_F(ViewShiftTest, AnItemWithoutViewPairsLeavesTheViewAlone) {
    camera->changeToViewOriginAnimated({200, 0}, false);
    shiftWith("generalAssemblyHall.lamp");
    EXPECT_EQ(camera->viewOrigin(), (pf::Point{200, 0}));
}

}  // namespace
