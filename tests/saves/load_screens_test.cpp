// The load screens over a headless window and fake time: which list comes first, its rows, picking,
// deleting with the fade, and Cancel.

#include "platform/foundation/files.h"
#include "zuvalo/foundation/coding_archive.h"
#include "platform/runtime/builder.h"
#include "platform/ui/application.h"
#include "platform/ui/navigation_bar.h"
#include "tests/saves/saves_support.h"
#include "zuvalo/saves/load_screens.h"

// Records what the load screens hand back.
class TestLoadDelegate final : public pf::Object {
    PF_OBJECT(TestLoadDelegate, pf::Object)
public:
    TestLoadDelegate() = default;
    // Holds the game in a Ref, so a test can still examine it after the load screens have gone.
    void playerDidSelectGame(pf::Object* game) { games.emplace_back(game); }
    void playerDidCancelLoad() { ++cancels; }
    std::vector<pf::Ref<pf::Object>> games;
    int cancels = 0;

private:
    // Registers both methods under string names; the name that ends in a colon belongs to the
    // method that takes an argument.
    static void describe(pf::ClassBuilder<TestLoadDelegate>& c) {
        c.op("playerDidSelectGame:", &TestLoadDelegate::playerDidSelectGame)
            .op("playerDidCancelLoad", &TestLoadDelegate::playerDidCancelLoad);
    }
};
PF_DEFINE_CLASS(TestLoadDelegate)

namespace {

// A 480 × 320 headless window whose host view fills it; rows lie below the 44-point bar.
class LoadScreensTest : public SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        // The fake clock goes in before the application and the views are made, so slides and
        // fades run on time that moves only through advance().
        pf::RunLoop::main().setClock(&clock);
        pf::WindowOptions o;
        o.headless = true;
        app = pf::Application::create(o);
        app->window()->makeKeyAndVisible();
        host = pf::makeView<pf::View>({{0, 0}, {480, 320}});
        app->window()->addSubview(host);
    }
    // The loader goes first, while the host view and the clock still exist. The run loop holds a
    // pointer to the fixture's own clock, so it has to be detached before the fixture is
    // destroyed.
    void TearDown() override {
        loader = nullptr;
        // A time far beyond any that a test reaches, so an animation still under way does not
        // carry over into the next test.
        pf::layers::tick(1e9);
        pf::RunLoop::main().setClock(nullptr);
        SavesTest::TearDown();
    }
    // The host and the delegate must be set before activate(), which either puts the lists into
    // the host or, with no saves, reports the cancel right away. The layout pass gives the rows
    // their frames, which the taps then rely on.
    void open() {
        loader = pf::make<ZuLoadController>();
        loader->initWithViewDelegate(host, delegate);
        loader->activate();
        app->window()->layoutIfNeeded();
    }
    // The clock moves before the run loop turns, so whatever has come due in that span is handled
    // in this single turn; the layout afterwards settles the frames for the next touch.
    void advance(double seconds) {
        clock.advance(seconds);
        pf::RunLoop::main().runOnce();
        app->window()->layoutIfNeeded();
    }
    void touch(pf::TouchPhase phase, float x, float y) { app->touch({phase, {x, y}, 1, clock.now()}); }
    // Both touches carry the same clock time, since nothing advances the clock between them.
    void tap(float x, float y) {
        touch(pf::TouchPhase::Began, x, y);
        touch(pf::TouchPhase::Ended, x, y);
    }
    // 44 points of bar, 44 for each row above, then 20 into the row itself: row 0 gives 64, row 1
    // gives 108 and row 2 gives 152.
    float rowY(int row) const { return 44 + 44.0f * row + 20; }
    // Swipes across the row and taps the "Delete" it offers.
    void deleteRow(int row) {
        // The finger goes left from x = 250 in steps of 25, to 225, 200, 175 and 150, and sinks
        // one point a step, so the drag is clearly sideways. On row 0 it runs from (250, 64) to
        // (150, 68). The tap at x = 450 then hits the button at the right end of the row. The
        // clock stands still throughout, so the deletion happens at clock.now().
        touch(pf::TouchPhase::Began, 250, rowY(row));
        for (int i = 1; i <= 4; ++i) touch(pf::TouchPhase::Moved, 250 - 25.0f * i, rowY(row) + i);
        touch(pf::TouchPhase::Ended, 150, rowY(row) + 4);
        tap(450, rowY(row));
    }
    // Looks the controller up afresh on each call, because opening a series changes which one is
    // on top. It dereferences without a check, so call it only while the loader has a navigation
    // controller.
    pf::TableViewController& top() { return *pf::as<pf::TableViewController>(loader->navContr()->topViewController()); }
    pf::NavigationBar& bar() { return *loader->navContr()->navigationBar(); }
    std::vector<std::string> rowTexts() {
        pf::TableView* table = top().tableView();
        std::vector<std::string> texts;
        for (int i = 0; i < table->numberOfRows(0); ++i) {
            // A row without a cell yields a marker text, so the comparison in the test fails
            // readably instead of crashing on a null cell.
            pf::TableViewCell* cell = table->cellForRow(*pf::IndexPath::forRow(i));
            texts.push_back(cell ? cell->textLabel()->text() : "(no cell)");
        }
        return texts;
    }
    // False in two cases: no navigation controller was ever made, as without saves, or its view
    // has been taken out of the host after a pick or a cancel.
    bool showing() const { return loader->navContr() && loader->navContr()->view()->superview() == host.get(); }

    pf::ManualClock clock{50};
    pf::Ref<pf::Application> app;
    pf::Ref<pf::View> host;
    pf::Ref<TestLoadDelegate> delegate = pf::make<TestLoadDelegate>();
    pf::Ref<ZuLoadController> loader;
};

TEST_F(LoadScreensTest, DatesShowInTheMediumStyles) {
    // Formatting needs neither a view nor a delegate, so the loader is not activated here. The
    // expected texts are in UTC, which SavesTest::SetUp() sets. The second time lies 47109 seconds
    // after midnight, which is 13:05:09.
    loader = pf::make<ZuLoadController>();
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0, "Jan 1, 1970, 12:00:00 AM"}, {1797771909, "Dec 20, 2026, 1:05:09 PM"}};
    for (const Case& c : cases) EXPECT_EQ(loader->formatDate(pf::Date::withTimeIntervalSince1970(c.seconds)), c.text);
}

TEST_F(LoadScreensTest, WithoutSavesNothingShowsAndTheLoadEndsAtOnce) {
    open();
    EXPECT_EQ(loader->navContr(), nullptr);
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(host->subviews().empty());
}

TEST_F(LoadScreensTest, OneSeriesShowsItsEpisodesFirstWithoutCancel) {
    // Both saves carry series date 100 and so form one series. With nothing to choose between, the
    // series list is left out and the episodes come first, newest on top: 3600 is 1:00:00 AM, 0 is
    // midnight.
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(100, 3600));
    open();
    ASSERT_TRUE(showing());
    EXPECT_EQ(loader->navContr()->view()->frame(), (pf::Rect{{0, 0}, {480, 320}}));
    ASSERT_TRUE(pf::as<ZuLoadEpisodeController>(&top()));
    EXPECT_EQ(bar().titleLabel()->text(), "Select an episode");
    EXPECT_TRUE(bar().leftButton()->isHidden());
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Jan 1, 1970, 1:00:00 AM", "Jan 1, 1970, 12:00:00 AM"}));
    EXPECT_EQ(top().tableView()->cellForRow(*pf::IndexPath::forRow(0))->accessoryType(),
              pf::TableViewCellAccessory::None);

    tap(100, rowY(1));
    EXPECT_FALSE(showing());
    ASSERT_EQ(delegate->games.size(), 1u);
    EXPECT_TRUE(pf::as<ZuGame>(delegate->games[0].get()));
    EXPECT_EQ(delegate->cancels, 0);
}

TEST_F(LoadScreensTest, TwoSeriesListTheirNewestEpisodesAndOpenTheirEpisodes) {
    // Series 200 began later and so comes first, although series 100 holds the newest episode,
    // 7200. Each row shows the date of its series' newest episode, so the times in the list need
    // not descend.
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(100, 7200));
    ASSERT_TRUE(save(200, 3600));
    open();
    ASSERT_TRUE(pf::as<ZuLoadSeriesController>(&top()));
    EXPECT_EQ(bar().titleLabel()->text(), "Select a game");
    EXPECT_EQ(bar().leftButton()->title(), "Cancel");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Jan 1, 1970, 1:00:00 AM", "Jan 1, 1970, 2:00:00 AM"}));
    EXPECT_EQ(top().tableView()->cellForRow(*pf::IndexPath::forRow(1))->accessoryType(),
              pf::TableViewCellAccessory::DetailDisclosureButton);

    // The same row reacts differently by position: x = 450 opens the episodes, while a tap at x =
    // 100 would load the newest one.
    tap(450, rowY(1));  // the detail button of the older series
    auto* episodes = pf::as<ZuLoadEpisodeController>(&top());
    ASSERT_TRUE(episodes);
    EXPECT_TRUE(loader->navContr()->isSliding());
    // The slide runs on the fake clock, and 0.4 seconds take it past its end; the bar is examined
    // only then.
    advance(0.4);
    EXPECT_FALSE(loader->navContr()->isSliding());
    EXPECT_EQ(bar().titleLabel()->text(), "Select an episode");
    EXPECT_EQ(bar().leftButton()->title(), "Select a game") << "the back button";
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Jan 1, 1970, 2:00:00 AM", "Jan 1, 1970, 12:00:00 AM"}));
    EXPECT_EQ(episodes->series()->mostRecentEpisode()->episodePath(), savesPath() + "/7200");
}

TEST_F(LoadScreensTest, TappingASeriesLoadsItsNewestEpisode) {
    ASSERT_TRUE(save(100, 0));
    // Set between the two saves of series 100, so only the episode of 7200 contains it. Finding
    // the marker in the loaded game proves that the newer episode was read.
    game->userData()->setObjectForKey(pf::str("newest"), "marker");
    ASSERT_TRUE(save(100, 7200));
    ASSERT_TRUE(save(200, 3600));
    open();
    tap(100, rowY(1));
    EXPECT_FALSE(showing());
    ASSERT_EQ(delegate->games.size(), 1u);
    auto* loaded = pf::as<ZuGame>(delegate->games[0].get());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->userData()->objectForKey(std::string("marker"))->isEqual(pf::str("newest")));
}

TEST_F(LoadScreensTest, DeletingASeriesFadesItsRowAndRemovesEveryFolderOfIt) {
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(100, 7200));
    ASSERT_TRUE(save(200, 3600));
    ASSERT_TRUE(save(300, 1800));
    open();
    ASSERT_EQ(rowTexts().size(), 3u);
    // Fetched before the deletion, because afterwards the table no longer offers this cell under a
    // row index. It can still be used below because it remains a subview during the fade.
    pf::TableViewCell* doomed = top().tableView()->cellForRow(*pf::IndexPath::forRow(2));
    deleteRow(2);  // the oldest series, saved twice
    // The folders and the list of series shrink at once, while the row is still fading. Rows stood
    // in the order 300, 200, 100, so row 2 takes the folders "0" and "7200" with it.
    EXPECT_EQ(folders(), (std::vector<std::string>{"1800", "3600"}));
    EXPECT_EQ(pf::as<ZuLoadSeriesController>(&top())->allSeries().size(), 2u);
    EXPECT_EQ(doomed->superview(), top().tableView()) << "still fading";
    // No fake time has passed since the deletion, so this looks 0.15 seconds into the fade, where
    // the cell is half transparent.
    EXPECT_NEAR(doomed->layer()->presentation(clock.now() + 0.15).opacity, 0.5, 1e-3);
    advance(0.4);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Jan 1, 1970, 12:30:00 AM", "Jan 1, 1970, 1:00:00 AM"}));
    EXPECT_EQ(delegate->cancels, 0);
    EXPECT_TRUE(showing());
}

TEST_F(LoadScreensTest, CancelRemovesTheListsAndLoadsNothing) {
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(200, 3600));
    open();
    pf::Button& cancel = *bar().leftButton();
    // Touches are given in window coordinates, so the centre of the button is converted from its
    // own; this keeps the test independent of the button's size and place.
    pf::Point c = cancel.convertPointToView({cancel.bounds().midX(), cancel.bounds().midY()}, app->window());
    tap(c.x, c.y);
    EXPECT_FALSE(showing());
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(delegate->games.empty());
    EXPECT_EQ(folders().size(), 2u);
}

TEST_F(LoadScreensTest, DeletingEpisodesOfTheOnlySeriesAndThenTheLastOneEndsTheLoad) {
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(100, 3600));
    open();
    // Row 0 is the newest episode, 3600, so the folder "0" is left.
    deleteRow(0);
    EXPECT_EQ(folders(), (std::vector<std::string>{"0"}));
    advance(0.4);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Jan 1, 1970, 12:00:00 AM"}));
    EXPECT_EQ(delegate->cancels, 0);
    // Removing the last episode ends the load in the same step, without waiting for a fade, and is
    // reported as a cancel. The Saves folder itself stays.
    deleteRow(0);
    EXPECT_TRUE(folders().empty());
    EXPECT_FALSE(showing());
    EXPECT_EQ(delegate->cancels, 1) << "no Cancel button and nothing left to pick";
    EXPECT_TRUE(pf::files::isDirectory(savesPath()));
}

TEST_F(LoadScreensTest, AnEpisodeWhoseGameCannotBeReadStaysListedWithAMessage) {
    ASSERT_TRUE(save(100, 0));
    ASSERT_TRUE(save(100, 3600));
    // Only the Game archives are spoiled, so both episodes are still listed. Row 0 (3600) holds
    // bytes that are no archive; row 1 (0) holds a valid archive of the wrong class. These are
    // separate failures with separate messages.
    ASSERT_TRUE(pf::files::writeFileAtomically(savesPath() + "/3600/Game", "garbage"));
    ASSERT_TRUE(ZuEncodeToPath(pf::str("no game"), savesPath() + "/0/Game"));
    open();
    logged.clear();
    // The second tap also shows that the list still responds after the first failure.
    for (int row : {0, 1}) tap(100, rowY(row));
    EXPECT_TRUE(showing());
    EXPECT_TRUE(delegate->games.empty());
    EXPECT_EQ(delegate->cancels, 0);
    // The path and the reason must stand in the same line, so a reason logged for one episode
    // cannot count for the other.
    auto saidFor = [&](const std::string& folder, const std::string& why) {
        for (const std::string& line : logged)
            if (line.find("Cannot load the game " + savesPath() + "/" + folder + "/Game") != std::string::npos &&
                line.find(why) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(saidFor("3600", "malformed"));
    EXPECT_TRUE(saidFor("0", "not a ZuGame"));
}

}  // namespace
