/*
 * Runs the real interface controller through saving and loading, and judges the result by the
 * running game, the view stack, the log and the files on disk. Tests drive menu actions on the
 * controller directly, and load rows and messages mostly by taps. The first group covers the round
 * trip, the grouping of saves into series, and saves or loads that have nothing to work on or
 * nowhere to write. The second group opens the save as JSON, either to change one thing in it and
 * load it again, or to check what was written. Order matters throughout: asking to load drops the
 * running game before an episode is picked, so whatever a test compares with later must be held or
 * read beforehand.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "platform/ui/message_panel.h"
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/saves/save_store.h"

namespace {

// Adds log capture to the game fixture, so a test can check what was reported as well as what
// happened.
class SaveLoadTest : public GameTest {
protected:
    // The sink goes in after the base set-up, so lines logged while the fixture is being built do
    // not reach the list.
    void SetUp() override {
        GameTest::SetUp();
        pf::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // The sink captures this fixture, so it is taken out before anything is torn down; left in
    // place, a later log line would call into a destroyed object.
    void TearDown() override {
        pf::setLogSink(nullptr);
        GameTest::TearDown();
    }

    // Asks the save manager anew on each call, so a count taken after a save or a load reflects
    // that step and not an earlier list.
    std::vector<pf::Ref<ZuSavedSeries>> saves() const { return ZuSaveManager::defaultManager()->loadSaveSeries(); }

    // Needs a running game that has the player in it, because the result is dereferenced without a
    // check. After a load this is the new game's player, so the reference must not be kept across
    // one.
    ZuItem& player() const { return *game().itemWithName(Corvenna01ViewController::kPlayer); }

    // Grows for the whole test. A test that cares which step logged a line clears it just before
    // that step.
    std::vector<std::string> logged;
};

// Moves the player to a point, saves, loads, and expects an equal game in a different object.
TEST_F(SaveLoadTest, SaveThenLoadBringsBackTheSameGame) {
    controller().newGame(nullptr);
    round();
    const pf::Point moved{123, 234};
    zuPosition(player())->setPoint(moved);
    // Holding the first game keeps its memory in use, so the later check that the loaded game has
    // another address cannot fail by chance through reuse of that address.
    pf::Ref<ZuGame> saved(&game());
    pf::Ref<pf::Object> series = game().userData()->objectForKey("kZuGameSeriesInfo");
    controller().toggleMainMenu(nullptr);
    controller().saveGame(nullptr);
    ASSERT_EQ(saves().size(), 1u);

    controller().loadGame(nullptr);
    // The running game is gone as soon as the lists show, before a row is chosen.
    EXPECT_EQ(controller().game(), nullptr);
    ASSERT_NE(controller().loadController(), nullptr);
    // The last subview is the topmost one, so this says that the lists cover the menu and the rest
    // of the view.
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().loadController()->navContr()->view());

    tapFirstLoadRow();
    ASSERT_NE(controller().game(), nullptr);
    EXPECT_NE(controller().game(), saved.get());
    EXPECT_EQ(ZuGame::game(), controller().game());
    EXPECT_EQ(controller().loadController(), nullptr);
    // Compared by value, since the loaded record is a new object decoded from the file. An equal
    // record is what ties later saves to the same series.
    EXPECT_TRUE(game().userData()->objectForKey("kZuGameSeriesInfo")->isEqual(series));
    EXPECT_EQ(zuPosition(player())->point(), moved);
    EXPECT_EQ(std::filesystem::path(game().loadDirPath()), std::filesystem::path(ZU_CORVENNA_GAME_DIR));

    // Started, on screen, with the menu closed over it and the player's camera back in place.
    EXPECT_FALSE(controller().mainMenuIsOpen());
    EXPECT_FALSE(game().link()->paused());
    EXPECT_EQ(pf::as<pf::View>(game().view())->superview(), controller().view());
    // The menu's view stays topmost even while the menu is closed, so the loaded game's view has
    // to go in beneath it.
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
    ASSERT_NE(context(), nullptr);
    ASSERT_NE(context()->camera(), nullptr);
    EXPECT_EQ(pf::valueForKey(context()->camera(), "name")->description(), Corvenna01ViewController::kFirstCamera);
    // One more round shows that the restored position also survives the game running, and was not
    // just right at the moment of loading.
    round();
    EXPECT_EQ(zuPosition(player())->point(), moved);
}

// Counts through three stages: two saves of one game give one series with 2 episodes, a save after
// loading makes it 3, and a save from a new game opens a second series instead of adding a fourth
// episode.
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

// The game is never saved, so there is no row to offer. The load cancels itself within the call,
// yet the running game has already been given up by then.
TEST_F(SaveLoadTest, LoadWithNoSavesCancelsBackToTheOpenMenuWithoutAGame) {
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    controller().loadGame(nullptr);
    EXPECT_EQ(controller().game(), nullptr);
    EXPECT_EQ(ZuGame::game(), nullptr);
    EXPECT_EQ(controller().loadController(), nullptr);
    EXPECT_TRUE(controller().mainMenuIsOpen());
    // Anything left beside the menu, such as the old game's view or an empty list, would fail
    // here.
    for (const auto& view : controller().view()->subviews())
        EXPECT_TRUE(view.get() == controller().mainMenuView()) << view->description();
    controller().newGame(nullptr);
    EXPECT_NE(controller().game(), nullptr);
}

// Puts a plain file where the documents folder was, so no folder can be made beneath that path and
// the save has to fail.
TEST_F(SaveLoadTest, ASaveThatCannotBeWrittenIsLoggedAndLeavesNothingBehind) {
    std::filesystem::remove_all(documents);
    // The stream is a temporary that closes at the end of the statement, so the file is in place
    // before the game tries to save. The folder has to be removed first, because a directory
    // cannot be opened for writing.
    std::ofstream(documents) << "a file where the documents folder should be";
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    // Taken before the save, to show that a failed one leaves the open menu where it was.
    pf::Rect menu = controller().mainMenuView()->frame();
    logged.clear();
    controller().saveGame(nullptr);
    EXPECT_FALSE(std::filesystem::is_directory(documents));
    EXPECT_TRUE(saves().empty());
    ASSERT_FALSE(logged.empty());
    // Only the last line is compared, so more detailed lines may come before this closing one.
    EXPECT_EQ(logged.back(), "The game was not saved");
    EXPECT_EQ(controller().mainMenuView()->frame(), menu);
    EXPECT_EQ(ZuGame::game(), controller().game());
}

// Without a game, not even the folder for saves may be created.
TEST_F(SaveLoadTest, SavingWithoutAGameWritesNothing) {
    controller().saveGame(nullptr);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents) / "Saves"));
}

}  // namespace

namespace {

using Json = nlohmann::ordered_json;

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers an index and not the object, because a "$ref" in the archive is a position in its
// "objects" array. When the class is missing, the test is marked as failed but goes on with index
// 0, since a function that returns a value cannot use the fatal assertions.
std::size_t firstOfClass(const Json& archive, const std::string& cls) {
    const Json& objects = archive["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["$class"] == cls) return i;
    ADD_FAILURE() << "no " << cls << " in the save";
    return 0;
}

// The reference points into the "objects" array, and appending to that array may move its
// elements. Fetch it again after a push_back, or work with indexes, as the rows below do.
Json& firstObject(Json& archive, const std::string& cls) { return archive["objects"][firstOfClass(archive, cls)]; }

// A saved game changed on disk. What the player meets depends on when it fails: one that does not
// decode is a damaged episode (the lists stay up), one that decodes but cannot be woken or started
// is refused (the lists go, as a cancel leaves them). Either way a message says so, no game runs,
// the episodes on disk stay as they were and a new game can begin.
struct BadSave {
    const char* what;
    // Edits the parsed archive in place; each row gets a fresh copy of the good save.
    std::function<void(Json&)> change;
    const char* message;
    bool listsStay;
    // Part of a line, looked for in all lines logged during the load, so it need not be the last
    // one.
    const char* logged;
};

// Writes each row's change over the newest episode, loads it by tap, and checks the message, the
// lists, the log and both files before clearing the screen for the next row.
TEST_F(SaveLoadTest, ABadSaveIsToldOnScreenAndLosesNothingElse) {
    const std::vector<BadSave> rows = {
        {"no game view", [](Json& a) { firstObject(a, "ZuGame")["view"] = nullptr; },
         Corvenna01ViewController::kNotLoadedMessage, false, "no game view with a context"},
        // The view is checked for its class as it is read, before the game is woken.
        {"an item where the view goes",
         [](Json& a) { firstObject(a, "ZuGame")["view"] = Json{{"$ref", firstOfClass(a, "ZuItem")}}; },
         Corvenna01ViewController::kDamagedMessage, true, "\"view\" holds a ZuItem, not a ZuGameUIView"},
        {"a context without a player", [](Json& a) { firstObject(a, "ZuContext")["player"] = nullptr; },
         Corvenna01ViewController::kNotLoadedMessage, false, "a player"},
        // Every item in view would become active again in the next round beside the layer it was saved with.
        {"a game that forgot which items were active", [](Json& a) { firstObject(a, "ZuGame").erase("activeLastRound"); },
         Corvenna01ViewController::kNotLoadedMessage, false, "but the item was not active in the last round"},
        // A puzzle among its own children is never freed, and activating it never ends.
        {"a puzzle that holds itself",
         [](Json& a) {
             // New objects go at the end, so the existing references keep their meaning. With 100
             // objects, the array holding the puzzle becomes 100 and the dictionary naming it
             // "mutableChildren" becomes 101. Each size() - 1 is worked out before its own
             // push_back, so it means the object appended last: 100 inside the dictionary, 101 for
             // the puzzle's "delta".
             Json& objects = a["objects"];
             const std::size_t puzzle = firstOfClass(a, "ZuPuzzleSeq");
             objects.push_back({{"$class", "MutableArray"}, {"items", Json::array({Json{{"$ref", puzzle}}})}});
             objects.push_back({{"$class", "MutableDictionary"},
                                {"entries", Json::array({Json::array({"mutableChildren", Json{{"$ref", objects.size() - 1}}})})}});
             objects[puzzle]["delta"] = Json{{"$ref", objects.size() - 1}};
         },
         Corvenna01ViewController::kNotLoadedMessage, false, "holds itself among its children"},
        // A record of the player's that held the game through a delayed send kept it alive forever.
        {"a delayed send among the series records",
         [](Json& a) {
             // "userData" is only a reference, so its index is followed to the dictionary itself.
             // Entries there are key and value pairs, and [0][1] is the value of the first.
             Json& records = a["objects"][firstObject(a, "ZuGame")["userData"]["$ref"].get<std::size_t>()];
             records["entries"][0][1] = Json{{"$ref", firstOfClass(a, "ZuRoundCounter")}};
         },
         Corvenna01ViewController::kDamagedMessage, true, "\"userData\" holds a ZuRoundCounter, which is no plain data"},
        {"a delayed send that loads a file",
         [](Json& a) { firstObject(a, "ZuRoundCounter")["selector"] = "loadZuFileWithPath:"; },
         Corvenna01ViewController::kDamagedMessage, true, "loadZuFileWithPath: is not one the game queues"},
        {"an aspect registered under another aspect's class",
         [](Json& a) {
             Json& registry = a["objects"][firstObject(a, "ZuGame")["aspectsByNameAndClass"]["$ref"].get<std::size_t>()];
             // The first key now leads to the second entry's aspect, while the second entry keeps
             // it too.
             registry["entries"][0][1] = registry["entries"][1][1];
         },
         Corvenna01ViewController::kDamagedMessage, true, "aspectsByNameAndClass holds"},
        // Differences are applied after the links are checked. Ones that put an aspect registered for
        // another name in the room's chain would hand it to the next item of that name as well, and the
        // round would stop.
        {"an aspect whose differences give it to an item of another name",
         [](Json& a) {
             Json& objects = a["objects"];
             std::size_t room = 0;
             while (room < objects.size() && objects[room].value("name", "") != "generalAssemblyHall") ++room;
             // Three objects are appended: with 200 there before, the key array is 200, the
             // dictionary with the "nestedIn" difference 201, and the aspect using it 202. Once
             // all are in, size() is 203, so the new registry entry refers to 203 - 3 = 200 as its
             // key and 203 - 1 = 202 as its value.
             objects.push_back({{"$class", "Array"}, {"items", Json::array({"ZuContainedAspect", "someoneElse"})}});
             objects.push_back({{"$class", "MutableDictionary"},
                                {"entries", Json::array({Json::array({"nestedIn", Json{{"$ref", room}}})})}});
             objects.push_back({{"$class", "ZuContainedAspect"}, {"name", "someoneElse"},
                                {"delta", Json{{"$ref", objects.size() - 1}}}});
             // Looked up only now, because the appends above may have moved the registry.
             Json& registry = objects[firstObject(a, "ZuGame")["aspectsByNameAndClass"]["$ref"].get<std::size_t>()];
             registry["entries"].push_back(
                 Json::array({Json{{"$ref", objects.size() - 3}}, Json{{"$ref", objects.size() - 1}}}));
         },
         Corvenna01ViewController::kNotLoadedMessage, false,
         "is registered under (ZuContainedAspect, someoneElse) but belongs to another item"},
        {"a registry item that is a camera",
         [](Json& a) {
             Json& items = a["objects"][firstObject(a, "ZuGame")["itemsByName"]["$ref"].get<std::size_t>()];
             items["entries"][0][1] = Json{{"$ref", firstOfClass(a, "ZuCamera")}};
         },
         Corvenna01ViewController::kDamagedMessage, true, "only ZuItem objects"},
        // The description files would make the item anew, whose aspects the saved one still holds.
        {"an item registered under another name",
         [](Json& a) {
             Json& items = a["objects"][firstObject(a, "ZuGame")["itemsByName"]["$ref"].get<std::size_t>()];
             // Changes the key and leaves the item alone, so the name in the registry and the
             // item's own name disagree.
             items["entries"][0][0] = "someoneElse";
         },
         Corvenna01ViewController::kDamagedMessage, true, "under the name someoneElse"},
        // Dragging the item would show the picture: the game would stop in the middle of play.
        {"a drag picture the game does not ship", [](Json& a) { firstObject(a, "ZuBitmap")["imagePath"] = "gone.png"; },
         Corvenna01ViewController::kDamagedMessage, true, "\"imagePath\" gone.png names no picture"},
        {"a mask from outside the game's folder",
         [](Json& a) { firstObject(a, "ZuBitmap")["maskPath"] = "../game/icon_inkedquill.png"; },
         Corvenna01ViewController::kDamagedMessage, true, "\"maskPath\" ../game/icon_inkedquill.png names no"},
        // Parts the engine makes by class name: one of another class sends the game round in circles.
        {"a sound table that is the game itself",
         [](Json& a) { firstObject(a, "ZuGame")["soundStore"] = Json{{"$ref", firstOfClass(a, "ZuGame")}}; },
         Corvenna01ViewController::kDamagedMessage, true, "\"soundStore\" holds a ZuGame, not a ZuSoundStore"},
        {"a skip handler that is the game view itself",
         [](Json& a) { firstObject(a, "ZuGameUIView")["skippableHandler"] = Json{{"$ref", firstOfClass(a, "ZuGameUIView")}}; },
         Corvenna01ViewController::kDamagedMessage, true,
         "the saved \"skippableHandler\": expected ZuSkippableHandler, got ZuGameUIView"},
        {"a room handler that is the context itself",
         [](Json& a) { firstObject(a, "ZuContext")["roomInputHandler"] = Json{{"$ref", firstOfClass(a, "ZuContext")}}; },
         Corvenna01ViewController::kDamagedMessage, true,
         "the saved \"roomInputHandler\": expected ZuRoomInputHandler, got ZuContext"},
    };
    controller().newGame(nullptr);
    round();
    controller().saveGame(nullptr);
    // The second save makes the newer episode, which the rows overwrite; the first stays untouched
    // as the witness that a bad load harms nothing else.
    controller().saveGame(nullptr);
    ASSERT_EQ(saves().size(), 1u);
    ASSERT_EQ(saves()[0]->episodes().size(), 2u);
    const std::string gamePath = saves()[0]->mostRecentEpisode()->gamePath();
    const std::string olderPath = saves()[0]->episodes()[1]->gamePath();
    const std::string good = readFile(gamePath), older = readFile(olderPath);

    for (const BadSave& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts from the good text each time, so changes do not add up from row to row.
        Json archive = Json::parse(good);
        row.change(archive);
        std::ofstream(gamePath, std::ios::binary) << archive.dump();
        // Read back after writing, to show later that the refused load did not rewrite or repair
        // the file.
        const std::string bad = readFile(gamePath);
        if (!controller().mainMenuIsOpen()) controller().toggleMainMenu(nullptr);
        controller().loadGame(nullptr);
        ASSERT_NE(controller().loadController(), nullptr);
        logged.clear();
        // The newest episode is the first row.
        tapFirstLoadRow();

        EXPECT_EQ(controller().game(), nullptr);
        EXPECT_EQ(ZuGame::game(), nullptr);
        // The reference keeps the panel alive after the tap takes it off the screen, so its
        // superview can still be asked for.
        pf::Ref<pf::MessagePanel> panel(pf::as<pf::MessagePanel>(controller().messagePanel()));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(), row.message);
        EXPECT_EQ(controller().view()->subviews().back().get(), panel.get()) << "the message lies over everything";
        EXPECT_EQ(controller().loadController() != nullptr, row.listsStay);
        EXPECT_TRUE(controller().mainMenuIsOpen());
        EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                                [&](const std::string& l) { return l.find(row.logged) != std::string::npos; }))
            << "nothing logged names " << row.logged << "; logged: " << (logged.empty() ? "" : logged.back());
        EXPECT_EQ(readFile(gamePath), bad);
        EXPECT_EQ(readFile(olderPath), older);
        EXPECT_EQ(saves()[0]->episodes().size(), 2u);

        // A tap on the message takes it away; the lists, where they stayed, are usable again.
        pf::Point middle{panel->bounds().size.width / 2, panel->bounds().size.height / 2};
        // The application takes touches at window points, so the panel's middle is converted from
        // its own coordinates first.
        pf::Point inWindow = panel->convertPointToView(middle, app->window());
        app->touch({pf::TouchPhase::Began, inWindow, 1, 0});
        app->touch({pf::TouchPhase::Ended, inWindow, 1, 0.05});
        EXPECT_EQ(panel->superview(), nullptr);
        // Lists that stayed up must still answer a cancel. Closing them also lets the next row
        // begin with no load under way.
        if (ZuLoadController* loader = controller().loadController()) loader->cancelLoad(nullptr);
        EXPECT_EQ(controller().loadController(), nullptr);
    }
    // The older episode still loads, and so does a new game.
    controller().loadGame(nullptr);
    ASSERT_NE(controller().loadController(), nullptr);
    // With one series on disk, the list of its episodes is expected on top at once, without a
    // series being chosen first.
    auto* list = pf::as<ZuLoadEpisodeController>(controller().loadController()->navContr()->topViewController());
    ASSERT_NE(list, nullptr);
    // Picks the older episode, because the newest file still holds the last row's change.
    controller().loadController()->selectEpisode(list->series()->episodes()[1]);
    ASSERT_NE(controller().game(), nullptr);
    EXPECT_EQ(ZuGame::game(), controller().game());
    controller().newGame(nullptr);
    EXPECT_NE(controller().game(), nullptr);
}

// The same blocked folder as in the logging test above, but checked for what the player sees: the
// message lies topmost and the game keeps running.
TEST_F(SaveLoadTest, AFailedSaveIsToldOnScreen) {
    std::filesystem::remove_all(documents);
    std::ofstream(documents) << "a file where the documents folder should be";
    controller().newGame(nullptr);
    controller().toggleMainMenu(nullptr);
    controller().saveGame(nullptr);
    auto* panel = pf::as<pf::MessagePanel>(controller().messagePanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), Corvenna01ViewController::kNotSavedMessage);
    EXPECT_EQ(controller().view()->subviews().back().get(), panel);
    EXPECT_EQ(ZuGame::game(), controller().game()) << "the game plays on";
}

TEST_F(SaveLoadTest, ObjectsSaveTheirFilePathsRelativeToTheGameFolder) {
    controller().newGame(nullptr);
    controller().saveGame(nullptr);
    const std::string saved = readFile(saves()[0]->mostRecentEpisode()->gamePath());
    Json archive = Json::parse(saved);
    // Counts the paths that were checked, since the loop would also pass if the save held none.
    int paths = 0;
    for (const Json& object : archive["objects"])
        if (object.contains("zuFilePath") && object["zuFilePath"].is_string()) {
            ++paths;
            EXPECT_TRUE(pf::path::isConfinedRelative(object["zuFilePath"].get<std::string>())) << object["zuFilePath"];
        }
    EXPECT_GT(paths, 0);
    // Searches the whole text, which also catches the folder's full path under a key the loop does
    // not look at.
    EXPECT_EQ(saved.find(ZU_CORVENNA_GAME_DIR), std::string::npos) << "the machine's folder is not in the save";
}

}  // namespace
