#include <filesystem>

#include "platform/runtime/date.h"

#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/presentation/camera.h"

namespace {

class NewGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        controller().newGame(nullptr);
    }
};

TEST_F(NewGameTest, LoadsTheFirstRoomThePlayerAndTheInventoryFromTheGameFolder) {
    EXPECT_EQ(std::filesystem::path(game().loadDirPath()), std::filesystem::path(ZU_CORVENNA_GAME_DIR));
    // The room's file includes the player's and the inventory's, so the other two names are known.
    EXPECT_EQ(game().parsedZuFiles()->description(), "(generalAssemblyHall.zu)");
    for (const char* name : {"generalAssemblyHall", "tolliversInventory", "tolliver", "generalAssemblyHall.lamp",
                             "tolliversInventory.invitation"})
        EXPECT_NE(game().itemWithName(name), nullptr) << name;
    EXPECT_EQ(zuPosition(*game().itemWithName("tolliver"))->point(), (pf::Point{240, 260}));
    EXPECT_EQ(game().itemWithName("tolliver")->nestedIn(), game().itemWithName("generalAssemblyHall"));
    ZuGame* current = ZuGame::game();
    EXPECT_EQ(current, &game());
}

TEST_F(NewGameTest, TheUserDataStartsASeriesOfVersionOne) {
    auto* series = pf::as<pf::Dictionary>(game().userData()->objectForKey(pf::str("kZuGameSeriesInfo")));
    ASSERT_NE(series, nullptr);
    EXPECT_NE(pf::as<pf::Date>(series->objectForKey(pf::str("kZuSeriesDate"))), nullptr);
    EXPECT_TRUE(series->objectForKey(pf::str("kZuGameVersion"))->isEqual(pf::Number::withInt(1)));
}

TEST_F(NewGameTest, TheDescriptionFilesFindTheGamesNamedColours) {
    auto* chatty = game().itemWithName("tolliver")->aspect<ZuChattyAspect>();
    ASSERT_NE(chatty, nullptr);
    ASSERT_NE(chatty->textColor(), nullptr);
    EXPECT_TRUE(chatty->textColor()->isEqual(pf::Color::named("darkGreen")));
}

TEST_F(NewGameTest, ThePlayersContextIsTiltedAndHasTheCameraAndTheInventory) {
    ZuContext* shown = context();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->player(), game().itemWithName("tolliver"));
    EXPECT_FLOAT_EQ(shown->tiltDegrees(), 90.0f);
    EXPECT_EQ(shown->camera(), game().cameraWithName("generalAssemblyHallCam"));
    ASSERT_NE(shown->camera(), nullptr);
    EXPECT_EQ(shown->camera()->item(), game().itemWithName("tolliver"));
    EXPECT_EQ(shown->inventory(), game().itemWithName("tolliversInventory")->aspect<ZuInventoryAspect>());
    round();  // the context follows the camera into the player's room
    EXPECT_EQ(shown->roomItem(), game().itemWithName("generalAssemblyHall"));
}

TEST_F(NewGameTest, TheGameViewFillsTheControllersViewUnderTheMenu) {
    auto* gameView = pf::as<pf::View>(game().view());
    ASSERT_NE(gameView, nullptr);
    EXPECT_EQ(gameView->superview(), controller().view());
    EXPECT_EQ(gameView->frame(), controller().view()->bounds());
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
}

TEST_F(NewGameTest, TheIntroStartsInTheSecondRoundInThePlayersContext) {
    round();
    EXPECT_EQ(runningScripts(), "");
    round();
    EXPECT_EQ(runningScripts(), "intro");
    for (const auto& script : *game().executingScripts())
        EXPECT_EQ(pf::valueForKey(script, "context").get(), context());
}

TEST_F(NewGameTest, ANewGameStopsTheRunningOneAndTakesItsViewOffTheScreen) {
    pf::Ref<ZuGame> first(&game());
    controller().toggleMainMenu(nullptr);  // New is on the open menu
    controller().newGame(nullptr);
    EXPECT_NE(&game(), first.get());
    EXPECT_EQ(ZuGame::game(), &game());
    EXPECT_EQ(pf::as<pf::View>(first->view())->superview(), nullptr);
    // Only the new game's warm-up runs an intro.
    round();
    round();
    EXPECT_EQ(runningScripts(), "intro");
}

}  // namespace
