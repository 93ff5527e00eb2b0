#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/saves/save_store.h"

namespace {

class SaveLoadTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pf::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        pf::setLogSink(nullptr);
        GameTest::TearDown();
    }

    std::vector<pf::Ref<ZuSavedSeries>> saves() const { return ZuSaveManager::defaultManager()->loadSaveSeries(); }

    ZuItem& player() const { return *game().itemWithName(Corvenna01ViewController::kPlayer); }

    std::vector<std::string> logged;
};

TEST_F(SaveLoadTest, SaveThenLoadBringsBackTheSameGame) {
    controller().newGame(nullptr);
    round();
    const pf::Point moved{123, 234};
    zuPosition(player())->setPoint(moved);
    pf::Ref<ZuGame> saved(&game());
    pf::Ref<pf::Object> series = game().userData()->objectForKey("kZuGameSeriesInfo");
    controller().toggleMainMenu(nullptr);
    controller().saveGame(nullptr);
    ASSERT_EQ(saves().size(), 1u);

    controller().loadGame(nullptr);
    EXPECT_EQ(controller().game(), nullptr);
    ASSERT_NE(controller().loadController(), nullptr);
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().loadController()->navContr()->view());

    tapFirstLoadRow();
    ASSERT_NE(controller().game(), nullptr);
    EXPECT_NE(controller().game(), saved.get());
    EXPECT_EQ(ZuGame::game(), controller().game());
    EXPECT_EQ(controller().loadController(), nullptr);
    EXPECT_TRUE(game().userData()->objectForKey("kZuGameSeriesInfo")->isEqual(series));
    EXPECT_EQ(zuPosition(player())->point(), moved);
    EXPECT_EQ(std::filesystem::path(game().loadDirPath()), std::filesystem::path(ZU_CORVENNA_GAME_DIR));

    // Started, on screen, with the menu closed over it and the player's camera back in place.
    EXPECT_FALSE(controller().mainMenuIsOpen());
    EXPECT_FALSE(game().link()->paused());
    EXPECT_EQ(pf::as<pf::View>(game().view())->superview(), controller().view());
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
    ASSERT_NE(context(), nullptr);
    ASSERT_NE(context()->camera(), nullptr);
    EXPECT_EQ(pf::valueForKey(context()->camera(), "name")->description(), Corvenna01ViewController::kFirstCamera);
    round();
    EXPECT_EQ(zuPosition(player())->point(), moved);
}

TEST_F(SaveLoadTest, EverySaveOfOneGameIsAnEpisodeOfItsSeriesAlsoAfterALoad) {
    controller().newGame(nullptr);
    controller().saveGame(nullptr);
    controller().saveGame(nullptr);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0]->episodes().size(), 2u);

    controller().loadGame(nullptr);
    tapFirstLoadRow();
    ASSERT_NE(controller().game(), nullptr);
    controller().saveGame(nullptr);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0]->episodes().size(), 3u);

    controller().newGame(nullptr);
    controller().saveGame(nullptr);
    EXPECT_EQ(saves().size(), 2u);
}

TEST_F(SaveLoadTest, LoadWithNoSavesCancelsBackToTheOpenMenuWithoutAGame) {
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    controller().loadGame(nullptr);
    EXPECT_EQ(controller().game(), nullptr);
    EXPECT_EQ(ZuGame::game(), nullptr);
    EXPECT_EQ(controller().loadController(), nullptr);
    EXPECT_TRUE(controller().mainMenuIsOpen());
    for (const auto& view : controller().view()->subviews())
        EXPECT_TRUE(view.get() == controller().mainMenuView()) << view->description();
    controller().newGame(nullptr);
    EXPECT_NE(controller().game(), nullptr);
}

TEST_F(SaveLoadTest, ASaveThatCannotBeWrittenIsLoggedAndLeavesNothingBehind) {
    std::filesystem::remove_all(documents);
    std::ofstream(documents) << "a file where the documents folder should be";
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    pf::Rect menu = controller().mainMenuView()->frame();
    logged.clear();
    controller().saveGame(nullptr);
    EXPECT_FALSE(std::filesystem::is_directory(documents));
    EXPECT_TRUE(saves().empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "The game was not saved");
    EXPECT_EQ(controller().mainMenuView()->frame(), menu);
    EXPECT_EQ(ZuGame::game(), controller().game());
}

TEST_F(SaveLoadTest, SavingWithoutAGameWritesNothing) {
    controller().saveGame(nullptr);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents) / "Saves"));
}

}  // namespace
