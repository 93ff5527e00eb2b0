/*
 * Checks what a new game consists of and what happens when its content does not load. NewGameTest
 * starts a game in SetUp, so its tests look at a game that has not yet had a round, and call
 * round() where they need the later state. BrokenRoomTest instead points the main bundle at a
 * changed copy of the content before the launch, and starts the game inside the test while
 * catching the log and the failure.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/bundle.h"
#include "platform/runtime/date.h"
#include "platform/runtime/log.h"

#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/presentation/camera.h"

namespace {

class NewGameTest : public GameTest {
protected:
    void SetUp() override {
        // The controller exists once the base class has launched the application, so this has to
        // come first.
        GameTest::SetUp();
        controller().newGame(nullptr);
    }
};

TEST_F(NewGameTest, LoadsTheFirstRoomThePlayerAndTheInventoryFromTheGameFolder) {
    // Compared as paths, so a doubled separator in one of the strings makes no difference.
    EXPECT_EQ(std::filesystem::path(game().loadDirPath()), std::filesystem::path(ZU_CORVENNA_GAME_DIR));
    // The room's file includes the player's and the inventory's, so the other two names are known.
    EXPECT_EQ(game().parsedZuFiles()->description(), "(generalAssemblyHall.zu)");
    for (const char* name : {"generalAssemblyHall", "tolliversInventory", "tolliver", "generalAssemblyHall.lamp",
                             "tolliversInventory.invitation"})
        EXPECT_NE(game().itemWithName(name), nullptr) << name;
    EXPECT_EQ(zuPosition(*game().itemWithName("tolliver"))->point(), (pf::Point{240, 260}));
    // The player must be nested in the room, as the context later finds its room through the
    // player's camera.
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
    // Compared by value with the colour looked up by name, which shows that the content's colour
    // name was resolved.
    EXPECT_TRUE(chatty->textColor()->isEqual(pf::Color::named("darkGreen")));
}

TEST_F(NewGameTest, ThePlayersContextIsTiltedAndHasTheCameraAndTheInventory) {
    ZuContext* shown = context();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->player(), game().itemWithName("tolliver"));
    EXPECT_FLOAT_EQ(shown->tiltDegrees(), 90.0f);
    EXPECT_EQ(shown->camera(), game().cameraWithName("generalAssemblyHallCam"));
    ASSERT_NE(shown->camera(), nullptr);
    // The camera is tied to the player's item, not to the room it is named after.
    EXPECT_EQ(shown->camera()->item(), game().itemWithName("tolliver"));
    EXPECT_EQ(shown->inventory(), game().itemWithName("tolliversInventory")->aspect<ZuInventoryAspect>());
    round();  // the context follows the camera into the player's room
    EXPECT_EQ(shown->roomItem(), game().itemWithName("generalAssemblyHall"));
}

TEST_F(NewGameTest, TheGameViewFillsTheControllersViewUnderTheMenu) {
    auto* gameView = pf::as<pf::View>(game().view());
    ASSERT_NE(gameView, nullptr);
    EXPECT_EQ(gameView->superview(), controller().view());
    // The view's frame is in the coordinates of its superview, hence the comparison with that
    // view's bounds and not its frame.
    EXPECT_EQ(gameView->frame(), controller().view()->bounds());
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
}

TEST_F(NewGameTest, TheIntroStartsInTheSecondRoundInThePlayersContext) {
    // The first round starts no script; the intro is there after the second.
    round();
    EXPECT_EQ(runningScripts(), "");
    round();
    EXPECT_EQ(runningScripts(), "intro");
    for (const auto& script : *game().executingScripts())
        EXPECT_EQ(pf::valueForKey(script, "context").get(), context());
}

TEST_F(NewGameTest, ANewGameStopsTheRunningOneAndTakesItsViewOffTheScreen) {
    // Holding the first game keeps its memory in use, so the new game cannot get the same address
    // and make the comparison below fail by chance. It also keeps the old view reachable.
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

namespace {

// The game's folder copied, with the first room's file changed on one line.
class BrokenRoomTest : public GameTest {
protected:
    void TearDown() override {
        // The application and its game are taken down before the folder they load from is removed.
        GameTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    void beforeLaunch() override {
        // The suffix is joined without a separator, so this is a sibling of the documents folder
        // and not inside it: "/tmp/a" gives "/tmp/a_game". TearDown therefore removes it
        // separately.
        folder_ = documents + "_game";
        // Without the recursive option the contents of subfolders would not be copied.
        std::filesystem::copy(ZU_CORVENNA_GAME_DIR, folder_, std::filesystem::copy_options::recursive);
        pf::Bundle::main().setResourcePath(folder_);
    }
    // Puts the text on a line of its own first in the room's declaration, or last in the file;
    // answers that line's number.
    int breakTheRoomWith(const std::string& text, bool last) {
        // Reads the original and not the copy, so each case replaces the break of the case before
        // instead of adding to it.
        std::ifstream in(original());
        std::string line, changed;
        int broken = 0, n = 1;
        for (; std::getline(in, line); ++n) {
            changed += line + "\n";
            // Searching backwards from position 0 tests whether the line starts with this text.
            // Only the first such line is used, and if there is none the answer stays 0.
            if (!last && !broken && line.rfind("Item generalAssemblyHall {", 0) == 0) {
                changed += text + "\n";
                broken = n + 1;
            }
        }
        if (last) {
            changed += text + "\n";
            // The loop leaves n one past the last line read: after 40 lines it is 41, the number
            // of the appended line.
            broken = n;
        }
        // The temporary stream is closed at the end of the statement, so the whole file is on disk
        // before the game loads it.
        std::ofstream(room(), std::ios::trunc) << changed;
        return broken;
    }
    std::string original() const { return std::string(ZU_CORVENNA_GAME_DIR) + "/generalAssemblyHall.zu"; }
    std::string room() const { return folder_ + "/generalAssemblyHall.zu"; }

private:
    std::string folder_;
};

TEST_F(BrokenRoomTest, ARoomThatDoesNotLoadIsReportedOnceAndTheGameDoesNotStartOnWhatIsMissing) {
    struct Case {
        const char* line;
        const char* error;
        bool last = false;
    } cases[] = {
        {"  @Room { resolution = }", ": syntax error, unexpected '}'"},
        {"  @Room { resolutoin = 10 }", ": ZuRoomAspect is not key value coding-compliant for the key resolutoin"},
        {"  Itme .x { }", ": No class found Itme"},
        // After the room's scripts: the lamp, taken back, lets go of the switch script that acts on it.
        {"Itme x { }", ": No class found Itme", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string at = ":" + std::to_string(breakTheRoomWith(c.line, c.last));
        std::vector<std::string> lines;
        // The sink writes to a vector that lives for one case only, so the previous sink must be
        // back before the case ends.
        pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
        try {
            controller().newGame(nullptr);
            ADD_FAILURE() << "the game started";
        } catch (const pf::Failure& failure) {
            // The exception names the file alone; the line and the cause are in the log, which is
            // checked next.
            EXPECT_EQ(std::string(failure.what()),
                      "The game cannot start: " + room() + " did not load (see the error above)");
        }
        pf::setLogSink(previous);
        std::vector<std::string> reported;
        // Other log lines are allowed, so only the parse errors are picked out. Comparing the
        // whole list then shows that there was exactly one.
        for (const std::string& line : lines)
            if (line.rfind("Parse Error: ", 0) == 0) reported.push_back(line);
        EXPECT_EQ(reported, std::vector<std::string>{"Parse Error: " + room() + at + c.error});
        // A complaint about a missing camera would mean that the start went on with content that
        // had not loaded.
        for (const std::string& line : lines) EXPECT_EQ(line.find("No camera"), std::string::npos) << line;
        // Clears what the failed start left behind, so the next case begins without a game.
        controller().clearExistingGame();
    }
}

}  // namespace
