/*
 * Launches the game without a visible window for each test and takes it down again afterwards.
 * Time moves only when a test calls round, and the other helpers tap the load list and report the
 * running scripts as text.
 */
#include "tests/corvenna01/game_fixture.h"

#include <algorithm>
#include <vector>

#include "apps/corvenna01/program.h"
#include "platform/runtime/kvc.h"
#include "zuvalo/presentation/game_view.h"

void GameTest::SetUp() {
    pf::SoundEngine::install(&sound_);
    installCorvennaClasses();
    pf::WindowOptions options;
    options.headless = true;
    app = pf::Application::create(options);
    delegate = loadMainInterface(*app);
    // The hook runs when the interface is loaded but the delegate has not yet been told of the
    // launch, so a test can still change what the launch will find.
    beforeLaunch();
    pf::perform(delegate, "applicationDidFinishLaunching:", {app.get()});
}

void GameTest::TearDown() {
    // The game is cleared and the observer removed while the controller is still there; the
    // delegate and the application go after that.
    controller().clearExistingGame();
    pf::NotificationCenter::defaultCenter().removeObserver(&controller());
    delegate = nullptr;
    app = nullptr;
    // The installed engine is a member of this fixture, so the global pointer must not outlive it.
    pf::SoundEngine::install(nullptr);
}

ZuContext* GameTest::context() const {
    auto* view = pf::as<ZuGameUIView>(game().view());
    return view ? view->context() : nullptr;
}

// One round is as many screen refreshes as the game's link waits between frames: at an interval of
// 2, two ticks that add up to 1/30 s.
void GameTest::round() {
    for (int i = 0; i < game().link()->frameInterval(); ++i) {
        time_ += 1.0 / 60;
        refreshes_.tick(time_);
    }
}

void GameTest::tapFirstLoadRow() {
    ZuLoadController* loader = controller().loadController();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->navContr(), nullptr);
    auto* screen = pf::as<pf::TableViewController>(loader->navContr()->topViewController());
    ASSERT_NE(screen, nullptr);
    pf::TableView* table = screen->tableView();
    // The rows need their final places before a rectangle is asked for.
    app->window()->layoutIfNeeded();
    pf::Rect row = table->rectForRow(*pf::IndexPath::forRow(0));
    pf::Point centre{row.origin.x + row.size.width / 2, row.origin.y + row.size.height / 2};
    pf::Point inWindow = table->convertPointToView(centre, app->window());
    // Makes sure the tap will land on the table and not on a view covering it.
    ASSERT_EQ(app->window()->hitTest(inWindow), table);
    app->touch({pf::TouchPhase::Began, inWindow, 1, 0});
    app->touch({pf::TouchPhase::Ended, inWindow, 1, 0.05});
}

std::string GameTest::runningScripts() const {
    std::vector<std::string> names;
    for (const auto& script : *game().executingScripts())
        names.push_back(pf::valueForKey(script, "name")->description());
    // Sorting makes the text independent of the order in which the scripts started; with none
    // running it is empty.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}
