// The demo game played through the Demo program as a player plays it: taps, double taps and drags
// at screen points and the menu's buttons, from launch to the solved root puzzle, with saves, a
// load into a fresh program, New and the menu's pause.

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/timed_behaviors.h"
#include "platform/layers/animation.h"
#include "platform/ui/message_panel.h"
#include "tests/demo_app/demo_program.h"
#include "zuvalo/selftest/unit_test_controller.h"

namespace {

enum class Act { Tap, DoubleTap, Drag, DialogRow, Button };

// One thing the player does and what the game shows after it, once the player stands still.
struct Step {
    const char* what;
    Act act;
    pf::Point at{};
    pf::Point to{};          // where a drag ends
    int row = 0;             // a dialog row
    const char* title = "";  // a menu button, or "Menu" for the expand button
    const char* state;
    std::optional<pf::Point> player = std::nullopt;  // in the room's points
    const char* speaker = nullptr;                   // whose chatty colour the ribbon's line has
};

// Up to the second save: the apartment, the lamp's dialog on two levels, the view shift, the key
// on the door, the portal. Screen points; the room lies under the screen at the view origin.
const Step kApartment[] = {
    {"walk on the floor", Act::Tap, {200, 250}, {}, 0, "", "osmundsApartment@left solved:", pf::Point{200, 250}},
    {"the lamp is far: walk to its approach point", Act::Tap, {140, 150}, {}, 0, "", "osmundsApartment@left solved:",
     pf::Point{140, 210}},
    {"close enough: the lamp talks", Act::Tap, {140, 150}, {}, 0, "",
     "osmundsApartment@left dialog[lampTalk.hello lampTalk.key] \"Evening, Osmund.\" solved:", std::nullopt, "lamp"},
    {"asking about the key pushes a level", Act::DialogRow, {}, {}, 1, "",
     "osmundsApartment@left dialog[lampTalk.back lampTalk.where] \"Which key? You lose so many.\" solved:"},
    {"back pops it", Act::DialogRow, {}, {}, 0, "",
     "osmundsApartment@left dialog[lampTalk.hello lampTalk.key] \"Which key? You lose so many.\" solved:"},
    {"the key again", Act::DialogRow, {}, {}, 1, "",
     "osmundsApartment@left dialog[lampTalk.back lampTalk.where] \"Which key? You lose so many.\" solved:"},
    {"where it is: the lamp's puzzle is solved", Act::DialogRow, {}, {}, 1, "",
     "osmundsApartment@left \"By the sofa, where you dropped it.\" solved: askTheLamp"},
    {"crossing the archway shifts the view right", Act::Tap, {450, 260}, {}, 0, "",
     "osmundsApartment@right \"By the sofa, where you dropped it.\" solved: askTheLamp", pf::Point{450, 260}},
    {"the shut door's mat leads nowhere", Act::Tap, {400, 220}, {}, 0, "",
     "osmundsApartment@right \"By the sofa, where you dropped it.\" solved: askTheLamp", pf::Point{640, 220}},
    {"crossing the archway leftwards shifts the view left", Act::Tap, {20, 260}, {}, 0, "",
     "osmundsApartment@left \"By the sofa, where you dropped it.\" solved: askTheLamp", pf::Point{260, 260}},
    {"and rightwards again right", Act::Tap, {450, 260}, {}, 0, "",
     "osmundsApartment@right \"By the sofa, where you dropped it.\" solved: askTheLamp", pf::Point{450, 260}},
    // The end of the drag clears the ribbon.
    {"the key dragged onto the door opens it", Act::Drag, {15, 272}, {400, 130}, 0, "",
     "osmundsApartment@right solved: askTheLamp unlockTheDoor", pf::Point{450, 260}},
    {"the menu unfolds", Act::Button, {}, {}, 0, "Menu",
     "osmundsApartment@right solved: askTheLamp unlockTheDoor"},
    {"save", Act::Button, {}, {}, 0, "Save",
     "osmundsApartment@right solved: askTheLamp unlockTheDoor"},
    {"the menu folds", Act::Button, {}, {}, 0, "Menu",
     "osmundsApartment@right solved: askTheLamp unlockTheDoor"},
    {"stopping on the open door's mat leads to the stairwell", Act::Tap, {400, 220}, {}, 0, "",
     "stairwell@left solved: askTheLamp unlockTheDoor", pf::Point{170, 270}},
    {"the menu unfolds", Act::Button, {}, {}, 0, "Menu",
     "stairwell@left solved: askTheLamp unlockTheDoor"},
    {"save again, over the first save", Act::Button, {}, {}, 0, "Save",
     "stairwell@left solved: askTheLamp unlockTheDoor"},
    {"the menu folds", Act::Button, {}, {}, 0, "Menu",
     "stairwell@left solved: askTheLamp unlockTheDoor"},
};

// From the stairwell, as loaded, to the end.
const Step kStairwell[] = {
    {"the back mat leads home, to the apartment's right half", Act::Tap, {60, 260}, {}, 0, "",
     "osmundsApartment@right solved: askTheLamp unlockTheDoor", pf::Point{620, 270}},
    {"and the open door out again", Act::Tap, {400, 220}, {}, 0, "", "stairwell@left solved: askTheLamp unlockTheDoor",
     pf::Point{170, 270}},
    {"using the far bell walks to it", Act::DoubleTap, {355, 140}, {}, 0, "", "stairwell@left solved: askTheLamp unlockTheDoor",
     pf::Point{355, 230}},
    {"ringing it solves the last puzzle and the root", Act::DoubleTap, {355, 140}, {}, 0, "",
     "stairwell@left \"Ding! The night shift can begin.\" solved: root askTheLamp unlockTheDoor ringTheBell",
     std::nullopt, "osmund"},
};

constexpr const char* kStart = "osmundsApartment@left solved:";

class Playthrough : public DemoProgram {
protected:
    void play(const Step& step) {
        SCOPED_TRACE(step.what);
        switch (step.act) {
            case Act::Tap: tap(step.at); break;
            case Act::DoubleTap: tap(step.at, 2); break;
            case Act::Drag: drag(step.at, step.to); break;
            case Act::DialogRow:
                ASSERT_TRUE(dialogHandler()->isActive());
                tap(dialogRow(step.row));
                break;
            case Act::Button: tap(buttonCentre(step.title)); break;
        }
        settle();
        round();
        EXPECT_EQ(state(), step.state);
        if (step.speaker) {
            ASSERT_NE(ribbonColor(), nullptr);
            EXPECT_FLOAT_EQ(context()->ribbonLayer()->sublayers().front()->position().x,
                            delegate->mainView()->bounds().size.width / 2)
                << "the line is not centred on the screen";
            EXPECT_EQ(ribbonColor()->description(), item(step.speaker)->chattyRole()->textColor()->description());
        }
        if (step.player) {
            EXPECT_NEAR(context()->player()->position().x, step.player->x, 0.5);
            EXPECT_NEAR(context()->player()->position().y, step.player->y, 0.5);
        }
    }
    template <std::size_t N>
    void play(const Step (&steps)[N], std::size_t count = N) {
        for (std::size_t i = 0; i < count && !HasFailure(); ++i) play(steps[i]);
    }
    bool paused() const { return game()->link()->paused(); }
    void expectFoldedOverHalfASecond() const {
        pf::BasicAnimation* fold = delegate->mainMenuView()->layer()->animationForKey("position");
        ASSERT_NE(fold, nullptr) << "folded without animation";
        EXPECT_DOUBLE_EQ(fold->duration(), DemoAppDelegate::kMenuDuration);
    }
    pf::Point playerAt() const { return context()->player()->position(); }
};

TEST_F(Playthrough, TheLaunchRunsTheSelfTestsFoldsTheMenuAndStartsInTheApartment) {
    // Launched again with a watcher on the self-tests' report.
    quit();
    int executed = -1, passed = -2;
    pf::Ref<pf::Object> watcher = pf::MutableArray::make();
    pf::NotificationCenter::defaultCenter().addObserver(watcher, kZuDidPassUnitTests, nullptr,
                                                        [&](pf::Notification* report) {
                                                            auto* runner = pf::as<ZuUnitTestController>(report->object());
                                                            ASSERT_NE(runner, nullptr);
                                                            executed = runner->testsExecuted();
                                                            passed = runner->testsPassed();
                                                        });
    launch();
    pf::NotificationCenter::defaultCenter().removeObserver(watcher);
    EXPECT_GT(executed, 0);
    EXPECT_EQ(passed, executed);

    const pf::Size screen = delegate->mainView()->bounds().size;
    const pf::Size button = delegate->expandButton()->bounds().size;
    EXPECT_EQ(delegate->mainMenuView()->frame(), (pf::Rect{{screen.width - button.width, button.height - screen.height}, screen}));
    EXPECT_FALSE(delegate->mainMenuIsUnfolded());
    EXPECT_EQ(delegate->mainMenuView()->layer()->animationForKey("position"), nullptr) << "folded with animation";
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(demo::ZuGame::game(), game());
    EXPECT_FALSE(paused());
    EXPECT_EQ(state(), kStart);
    EXPECT_EQ(context()->player(), item("osmund"));
    EXPECT_EQ(context()->inventory(), item("osmundsInventory"));
    EXPECT_TRUE(game()->puzzleWithName("root")->isActive());
    EXPECT_EQ(delegate->mainView()->subviews().back().get(), delegate->mainMenuView());
}

TEST_F(Playthrough, ThePlayerSolvesEveryPuzzleThroughSavesAndALoadIntoAFreshProgram) {
    play(kApartment);
    if (HasFailure()) return;
    // The story's changes of state hold while the apartment is out of view: the lamp dozes, the door
    // stands open, and its mat leads out.
    EXPECT_TRUE(item("doormat")->portalRole()->enabled());
    EXPECT_EQ(item("lamp")->currentItemState()->name()->str(), "dozing");
    EXPECT_EQ(item("door")->currentSprite()->nameText(), "open");

    quit();
    launch();
    ASSERT_EQ(state(), kStart);
    pf::Weak<demo::ZuGame> fresh(game());
    play({"the menu unfolds", Act::Button, {}, {}, 0, "Menu", kStart});
    play({"load the second save", Act::Button, {}, {}, 0, "Load", "stairwell@left solved: askTheLamp unlockTheDoor",
          pf::Point{170, 270}});
    EXPECT_EQ(fresh.get(), nullptr) << "the game the load replaced is still alive";
    expectFoldedOverHalfASecond();
    EXPECT_FALSE(delegate->mainMenuIsUnfolded());
    EXPECT_FALSE(paused());
    EXPECT_TRUE(item("doormat")->portalRole()->enabled());
    EXPECT_EQ(item("lamp")->currentItemState()->name()->str(), "dozing");
    EXPECT_EQ(item("door")->currentItemState()->name()->str(), "open");
    play(kStairwell);
    EXPECT_TRUE(game()->puzzleWithName("root")->isSolved());
}

TEST_F(Playthrough, AWalkIsScaledByTheFloorsDepth) {
    play(kApartment[0]);
    // backScale 0.6 at the floor's top edge (y 190), frontScale 1 at its bottom (y 315).
    EXPECT_NEAR(context()->player()->layer()->transform().m11, 0.6 + 0.4 * (250 - 190) / 125.0, 1e-3);
}

TEST_F(Playthrough, TheLampTalksInItsOwnWordsAndOnceItHasToldItOnlyWaits) {
    demo::ZuItem* lamp = item("lamp");
    EXPECT_NE(pf::as<demo::ZuActiveShowSpriteBehavior>(lamp->currentBehavior()), nullptr);
    play(kApartment, 3);  // up to the lamp's dialog
    ASSERT_FALSE(HasFailure());
    // The rows read the choices' texts from the content's table.
    std::vector<std::string> rows;
    for (const pf::Ref<pf::Object>& text : dialogHandler()->localizedChoices()->items()) rows.push_back(text->description());
    EXPECT_EQ(rows, (std::vector<std::string>{"Good evening, lamp.", "Have you seen my door key?"}));
    for (std::size_t i = 3; i < 7; ++i) play(kApartment[i]);  // up to the lamp's answer
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < 4 * 30; ++i) {  // four seconds: the three-second wait ends and starts again
        round();
        ASSERT_NE(pf::as<demo::ZuActiveWaitBehavior>(lamp->currentBehavior()), nullptr) << "round " << i;
    }
}

TEST_F(Playthrough, NewReplacesTheRunningGameAndLetsItGo) {
    play(kApartment[0]);
    pf::Weak<demo::ZuGame> old(game());
    play({"the menu unfolds", Act::Button, {}, {}, 0, "Menu", "osmundsApartment@left solved:"});
    play({"new", Act::Button, {}, {}, 0, "New", kStart, pf::Point{80, 280}});
    EXPECT_EQ(old.get(), nullptr) << "the replaced game is still alive";
    expectFoldedOverHalfASecond();
    EXPECT_EQ(demo::ZuGame::game(), game());
    EXPECT_FALSE(delegate->mainMenuIsUnfolded());
    EXPECT_FALSE(paused()) << "folding the menu resumes the new game";
    EXPECT_EQ(delegate->mainView()->subviews().size(), 2u) << "the old game's view stays on screen";
}

TEST_F(Playthrough, TheUnfoldedMenuPausesTheGameAndFoldingItResumes) {
    tap(buttonCentre("Menu"));
    EXPECT_TRUE(delegate->mainMenuIsUnfolded());
    EXPECT_TRUE(paused());
    // The menu covers the game: a tap on the floor walks nobody, and no round runs.
    tap({200, 250});
    for (int i = 0; i < 60; ++i) round();
    EXPECT_EQ(playerAt(), (pf::Point{80, 280}));
    tap(buttonCentre("Menu"));
    EXPECT_FALSE(paused());
    tap({200, 250});
    settle();
    EXPECT_NEAR(playerAt().x, 200, 0.5);
}

TEST_F(Playthrough, LoadWithoutASaveKeepsTheRunningGameAndSaysSo) {
    demo::ZuGame* running = game();
    tap(buttonCentre("Menu"));
    tap(buttonCentre("Load"));
    EXPECT_EQ(game(), running);
    EXPECT_EQ(delegate->lastMessage(), "There is no saved game yet.");
    EXPECT_TRUE(delegate->mainMenuIsUnfolded());
    // The message lies over everything until a tap takes it away.
    auto* panel = pf::as<pf::MessagePanel>(delegate->messagePanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "There is no saved game yet.");
    EXPECT_EQ(delegate->mainView()->subviews().back().get(), panel);
    tap(buttonCentre("New"));
    EXPECT_EQ(delegate->messagePanel(), nullptr);
    EXPECT_EQ(game(), running);
}

TEST_F(Playthrough, TerminatingSavesNoStoreThatWasNeverAskedFor) {
    play(kApartment[0]);
    quit();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents) / DemoAppDelegate::kStoreFileName));
}

}  // namespace
