/*
 * Exercises the main menu over the game: its frames when open and closed, its buttons, and the
 * pausing that goes with it. Opening the menu pauses the game's display link and closing it
 * resumes the link, so the tests read the menu's frame and the link's state together. Actions are
 * sent straight to buttons or to the controller, and rounds are then driven by hand to see what
 * still runs. The frame-counting test also puts the run loop on a manual clock so that the menu's
 * fold can finish at once.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/corvenna01/game_fixture.h"

namespace {

using MenuTest = GameTest;

pf::Rect openFrame(pf::Size screen) { return {{0, 0}, screen}; }

// Only the expand button's corner shows, in the top right corner of the screen.
pf::Rect closedFrame(pf::Size screen, pf::Size button) {
    // The menu keeps its full size and is moved up and to the right. With a 480 by 320 screen and
    // a 40 by 30 button the origin is (440, -290): the bottom edge lies at 30 and the left edge at
    // 440, which leaves a 40 by 30 corner in view.
    return {{screen.width - button.width, button.height - screen.height}, screen};
}

TEST_F(MenuTest, AtLaunchTheMenuCoversTheScreenInFrontAndNoGameExists) {
    pf::Size screen = controller().view()->bounds().size;
    EXPECT_EQ(controller().mainMenuView()->frame(), openFrame(screen));
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
    EXPECT_EQ(controller().view()->superview(), app->window());
    EXPECT_EQ(controller().game(), nullptr);
    EXPECT_TRUE(controller().mainMenuIsOpen());
}

// The menu's button with the title.
pf::Button* menuButton(pf::View& menu, const std::string& title) {
    // Looks at the menu's direct subviews and answers null when none of them is a button with that
    // title.
    for (const auto& view : menu.subviews())
        if (auto* button = pf::as<pf::Button>(view.get()); button && button->title() == title) return button;
    return nullptr;
}

// The contrast ratio of two colours as accessibility guidelines define it, from 1 to 21.
double contrast(const pf::Color& a, const pf::Color& b) {
    auto luminance = [](const pf::Color& c) {
        // Undoes the colour's gamma encoding, because the weights below apply to linear light.
        // Values near black take the straight part of the curve.
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MenuTest, EveryButtonsTitleStandsOutFromItsButton) {
    std::vector<pf::Button*> buttons;
    for (const auto& view : controller().mainMenuView()->subviews())
        if (auto* button = pf::as<pf::Button>(view.get())) buttons.push_back(button);
    // Fixes the number of buttons so that the loop below cannot pass by checking too few, or none.
    ASSERT_EQ(buttons.size(), 5u);  // New, Load, Save, Resume and the expand button
    for (pf::Button* button : buttons) {
        // Both colours are dereferenced in the contrast check, so a missing one has to end the
        // test here.
        ASSERT_NE(button->backgroundColor(), nullptr) << button->title();
        ASSERT_NE(button->titleLabel()->textColor(), nullptr) << button->title();
        EXPECT_GE(contrast(*button->titleLabel()->textColor(), *button->backgroundColor()), 4.5) << button->title();
    }
}

TEST_F(MenuTest, TheMenusNewButtonStartsAGameAndItsResumeButtonClosesAndOpensTheMenu) {
    pf::Button* newButton = menuButton(*controller().mainMenuView(), "New");
    pf::Button* resume = menuButton(*controller().mainMenuView(), "Resume");
    ASSERT_NE(newButton, nullptr);
    ASSERT_NE(resume, nullptr);
    resume->sendActions();  // no game yet: nothing happens
    EXPECT_TRUE(controller().mainMenuIsOpen());
    newButton->sendActions();
    ASSERT_NE(controller().game(), nullptr);
    EXPECT_FALSE(controller().mainMenuIsOpen());
    EXPECT_FALSE(game().link()->paused());
}

TEST_F(MenuTest, NewClosesTheMenuAndTheExpandButtonPausesAndResumesTheGame) {
    const pf::Size screen = controller().view()->bounds().size;
    const pf::Size button = controller().expandButton()->bounds().size;
    controller().newGame(nullptr);
    EXPECT_FALSE(game().link()->paused());
    EXPECT_EQ(controller().mainMenuView()->frame(), closedFrame(screen, button));
    EXPECT_FALSE(controller().mainMenuIsOpen());

    controller().expandButton()->sendActions();
    EXPECT_TRUE(game().link()->paused());
    EXPECT_EQ(controller().mainMenuView()->frame(), openFrame(screen));

    controller().expandButton()->sendActions();
    EXPECT_FALSE(game().link()->paused());
    EXPECT_EQ(controller().mainMenuView()->frame(), closedFrame(screen, button));
}

TEST_F(MenuTest, APausedGameRunsNoRounds) {
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);  // open: paused
    // A running game has its intro going after two rounds, so three without a script show that the
    // pause held.
    round();
    round();
    round();
    EXPECT_EQ(runningScripts(), "");
    controller().toggleMainMenu(nullptr);  // closed: running
    // Two rounds are needed, since the first one starts no script.
    round();
    round();
    EXPECT_EQ(runningScripts(), "intro");
}

// The main run loop, on which the menu folds, on a clock moved by hand for the length of a test.
struct HandMovedClock {
    // Starts at the run loop's present time, so installing the clock causes no jump in time.
    pf::ManualClock clock{pf::RunLoop::main().now()};
    HandMovedClock() { pf::RunLoop::main().setClock(&clock); }
    // The run loop holds a pointer to the member clock, so it must let go before the clock is
    // destroyed.
    ~HandMovedClock() { pf::RunLoop::main().setClock(nullptr); }
    // Long enough for the menu to fold.
    void letTheMenuFold() {
        clock.advance(1);
        pf::RunLoop::main().runOnce();
    }
};

TEST_F(MenuTest, AnIdleMenuAndAPausedGameDrawNoFrames) {
    HandMovedClock time;
    pf::Window& window = *app->window();
    // Frames the screen would be shown over some rounds of refreshes.
    auto framesOver = [&](int rounds) {
        // Only the difference is used, so frames composed earlier do not count.
        int before = window.framesComposed();
        for (int i = 0; i < rounds; ++i) {
            // Without a game there is no round to play, so the run loop is turned directly.
            if (controller().game()) round();
            else pf::RunLoop::main().runOnce();
            window.renderIfChanged();
        }
        return window.framesComposed() - before;
    };
    // Draws whatever is still pending from the launch; otherwise it would count as a frame of the
    // idle menu.
    window.renderIfChanged();
    EXPECT_EQ(framesOver(30), 0) << "the menu at launch";
    controller().newGame(nullptr);
    for (int i = 0; i < 5; ++i) round();  // the intro begins
    controller().expandButton()->sendActions();
    ASSERT_TRUE(game().link()->paused());
    // The fold is itself a change on the screen, so it has to be over before idle frames are
    // counted.
    time.letTheMenuFold();
    window.renderIfChanged();
    EXPECT_EQ(framesOver(30), 0) << "the menu over the paused game";
    controller().expandButton()->sendActions();
    // Shows that the counter does move when something is drawn, which gives the two zeros above
    // their meaning.
    EXPECT_GT(framesOver(30), 0) << "the game runs again";
}

TEST_F(MenuTest, LoadDropsTheGameAndThenTheExpandButtonDoesNothingUntilNew) {
    const pf::Size screen = controller().view()->bounds().size;
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    // The test's own reference keeps the game alive after the controller lets go, so that its view
    // can still be asked for its superview.
    pf::Ref<ZuGame> dropped(&game());
    controller().loadGame(nullptr);
    EXPECT_EQ(controller().game(), nullptr);
    EXPECT_EQ(ZuGame::game(), nullptr);
    EXPECT_EQ(pf::as<pf::View>(dropped->view())->superview(), nullptr);

    controller().expandButton()->sendActions();
    // With no game to resume, the menu stays open over the whole screen.
    EXPECT_EQ(controller().mainMenuView()->frame(), openFrame(screen));

    controller().newGame(nullptr);
    ASSERT_NE(controller().game(), nullptr);
    EXPECT_FALSE(game().link()->paused());
    EXPECT_FALSE(controller().mainMenuIsOpen());
}

TEST_F(MenuTest, SaveLeavesTheMenuAndTheGameAsTheyAre) {
    controller().newGame(nullptr);
    // Opens the menu, which pauses the game. The save must leave that pause in place.
    controller().toggleMainMenu(nullptr);
    pf::Rect before = controller().mainMenuView()->frame();
    controller().saveGame(nullptr);
    EXPECT_EQ(controller().mainMenuView()->frame(), before);
    EXPECT_EQ(ZuGame::game(), controller().game());
    EXPECT_TRUE(game().link()->paused());
}

TEST(Orientation, OnlyLandscapeWithTheHomeButtonOnTheRightRotates) {
    for (int orientation : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(Corvenna01ViewController::shouldAutorotateToInterfaceOrientation(orientation), orientation == 3)
            << orientation;
}

}  // namespace
