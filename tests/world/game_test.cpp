// The game object: the current game, its registries, loading item files by name, executing scripts.

#include <algorithm>
#include <map>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "tests/support/failures.h"
#include "tests/support/world_test.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Captures log lines for the length of a test.
class LogCapture {
public:
    // The sink keeps a pointer to this object, so a capture must stay where it was built for as
    // long as it listens. The sink that was in place is kept for the destructor.
    LogCapture() {
        previous_ = pf::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Puts the former sink back, so captures can nest as long as they end in the reverse order of
    // their start.
    ~LogCapture() { pf::setLogSink(previous_); }
    // Looks for a part of a line, so a test does not depend on whatever else the log puts around
    // the text.
    bool contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    pf::LogSink previous_;
};

class GameTest : public WorldTest {
protected:
    // The parser is shared by every game, and the one installed here points to this fixture. It
    // must be gone before the fixture is.
    void TearDown() override {
        ZuGame::setFileParser(nullptr);
        WorldTest::TearDown();
    }

    // A parser over a table of files: each file registers the items it names; a file not in the table
    // does not parse.
    void installFiles(std::map<std::string, std::vector<std::string>> files) {
        // The table is captured by copy, because the parser is called long after this function has
        // returned.
        ZuGame::setFileParser([this, files](ZuGame& g, const std::string& path, std::string& error) {
            // Noted before the table is searched, so a file that fails to parse counts as read as
            // well.
            reads.push_back(path);
            auto file = files.find(path);
            if (file == files.end()) {
                // The game logs this text behind "Parse Error: ", and a test looks for the two
                // together.
                error = "Could not open " + path;
                return false;
            }
            // A name that is already registered is left alone, so parsing a file does not make a
            // second item under it.
            for (const std::string& name : file->second)
                if (!g.itemWithName(name)) makeItem(name);
            return true;
        });
    }

    std::vector<std::string> reads;
};

TEST_F(GameTest, TheCurrentGameIsTheStartedOne) {
    auto a = pf::make<ZuGame>();
    a->initWithUserData(nullptr);
    // Creating and initialising a game does not make it the current one; start does.
    EXPECT_EQ(ZuGame::game(), nullptr);
    a->start();
    EXPECT_EQ(ZuGame::game(), a.get());
    // The same answer must come when the class is asked by the method's name, as well as through
    // the C++ call.
    EXPECT_EQ(pf::perform(&ZuGame::staticClass(), "game").get(), a.get());

    auto b = pf::make<ZuGame>();
    b->initWithUserData(nullptr);
    // While one game is current, a second can neither start nor stop, and both refused calls leave
    // the first in place.
    EXPECT_THROW(b->start(), pf::Failure);
    EXPECT_THROW(b->stop(), pf::Failure);
    EXPECT_EQ(ZuGame::game(), a.get());
    a->stop();
    EXPECT_EQ(ZuGame::game(), nullptr);
}

TEST_F(GameTest, ANewGameKeepsACopyOfItsUserDataAndStartsAtOne) {
    auto data = pf::MutableDictionary::make();
    data->setObjectForKey(pf::Number::withInt(1), "kZuGameVersion");
    auto g = pf::make<ZuGame>();
    g->initWithUserData(data);
    // Changed after the game was made. The game still answers 1 below, which it could not do if it
    // shared this dictionary.
    data->setObjectForKey(pf::Number::withInt(2), "kZuGameVersion");
    EXPECT_TRUE(g->userData()->objectForKey("kZuGameVersion")->isEqual(pf::Number::withInt(1)));
    EXPECT_DOUBLE_EQ(g->currentTime(), 1.0);
    // An interval of 2 asks the link for one call at every second refresh of the screen.
    EXPECT_EQ(g->link()->frameInterval(), 2);
    EXPECT_EQ(g->contexts()->count(), 0u);
}

// Takes the game view's name but answers nothing the game sends its view.
class StrangeGameView final : public ZuCodingReflective {
    PF_OBJECT(StrangeGameView, ZuCodingReflective)
public:
    StrangeGameView() = default;

private:
    // Answering initWithFrame: lets the object be created, so that the failure comes from what it
    // cannot do as a view and not from its construction.
    static void describe(pf::ClassBuilder<StrangeGameView>& c) { c.fn("initWithFrame:", [](StrangeGameView&, pf::Rect) {}); }
};

// Written out by hand because the class is described under a name other than its C++ one, the name
// under which the game looks for its view.
pf::Class& StrangeGameView::staticClass() {
    static pf::Class& cls = pf::Class::describeType<StrangeGameView>("ZuGameUIView");
    return cls;
}

TEST_F(GameTest, AGameViewClassThatIsNoGameViewStopsTheNewGameNamingIt) {
    auto withoutView = pf::make<ZuGame>();
    withoutView->initWithUserData(nullptr);
    EXPECT_EQ(withoutView->view(), nullptr) << "a program without a game view class has games without a view";

    // A copy of the registry takes the odd class, which keeps it out of the registry the other
    // tests use.
    pf::ClassRegistry strange = pf::ClassRegistry::current();
    strange.add(StrangeGameView::staticClass());
    pf::ClassRegistry::install(&strange);
    auto game = pf::make<ZuGame>();
    // Stays as it is if nothing is thrown, and the checks below then fail with a readable text.
    std::string failure = "no failure";
    try {
        game->initWithUserData(nullptr);
    } catch (const pf::Failure& f) {
        failure = f.what();
    }
    // The installed registry is a local object of this test, so another must take its place before
    // the function ends. Catching the failure above makes sure that this line is reached.
    installTestRegistry();
    EXPECT_NE(failure.find("the class ZuGameUIView registered in this program is no game view"), std::string::npos)
        << failure;
    // The message must also name what the class fails to answer, here the context.
    EXPECT_NE(failure.find("context"), std::string::npos) << failure;
}

TEST_F(GameTest, ContextsHoldsTheViewsContext) {
    startGame();
    ASSERT_EQ(game->contexts()->count(), 1u);
    EXPECT_EQ(game->contexts()->firstObject(), context.get());
    // The list is worked out from the view at each request, and a view without a context gives an
    // empty list, not one holding null.
    view->shown = nullptr;
    EXPECT_EQ(game->contexts()->count(), 0u);
}

TEST_F(GameTest, CodedKeysAreTheFifteenOfTheSave) {
    std::vector<std::string> keys;
    pf::Ref<pf::MutableArray> coded = ZuCodingReflective::encodeKeysFor(ZuGame::staticClass());
    // The keys are compared in order, so one that is added, removed or moved fails the test.
    // Objects such as the link are not among them.
    for (const auto& k : coded->items())
        keys.push_back(pf::as<pf::String>(k.get())->str());
    EXPECT_EQ(keys, (std::vector<std::string>{"userData", "pendingSends", "executingScripts", "activeLastRound",
                                              "currentTime", "soundStore", "view", "itemsByName", "conditionsByName",
                                              "camerasByName", "setsByName", "dialogsByName", "choicesByName",
                                              "aspectsByNameAndClass", "parsedZuFiles"}));
}

TEST_F(GameTest, ItemsAreLoadedByNameOnceFromTheLoadFolder) {
    startGame();
    game->setLoadDirPath("/games/demo");
    installFiles({{"/games/demo/hall.zu", {"hall", "door", "lamp"}}, {"/games/demo/empty.zu", {}}});
    // Registered without a file, so that the first case can show that a known name reads nothing.
    makeItem("player");

    struct Case {
        const char* name;
        bool found;
        std::vector<std::string> reads;  // the files read by this request
    };
    // The order matters, because a case may rely on what an earlier one loaded: the door is found
    // without reading since the hall's file has already declared it. The names with a slash or
    // made of dots must be refused before any path reaches the parser.
    const Case cases[] = {
        {"player", true, {}},                        // registered: no file
        {"hall", true, {"/games/demo/hall.zu"}},     // loaded from its own file
        {"door", true, {}},                          // declared by hall.zu
        {"empty", false, {"/games/demo/empty.zu"}},  // parsed, but declares no such item
        {"cellar", false, {"/games/demo/cellar.zu"}},
        {"../secret", false, {}},  // a name is never a path
        {"a/b", false, {}},
        {".", false, {}},
        {"..", false, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the list holds what this one request read.
        reads.clear();
        EXPECT_EQ(game->getOrLoadItemWithName(c.name) != nullptr, c.found) << c.name;
        EXPECT_EQ(reads, c.reads) << c.name;
    }
    std::vector<std::string> recorded;
    for (const auto& p : game->parsedZuFiles()->items()) recorded.push_back(pf::as<pf::String>(p.get())->str());
    // The file for the cellar was tried but is not in the table, so it is missing here, while a
    // file that parsed without declaring anything is recorded.
    EXPECT_EQ(recorded, (std::vector<std::string>{"hall.zu", "empty.zu"})) << "relative, only files that parsed";
}

TEST_F(GameTest, AFileThatDoesNotParseIsLoggedAndNotRecorded) {
    startGame();
    game->setLoadDirPath("/games/demo");
    // With an empty table every file fails to parse.
    installFiles({});
    LogCapture log;
    EXPECT_EQ(game->getOrLoadItemWithName("hall"), nullptr);
    EXPECT_TRUE(log.contains("Parse Error: Could not open /games/demo/hall.zu"));
    EXPECT_EQ(game->parsedZuFiles()->count(), 0u);
}

TEST_F(GameTest, WithoutAParserNoFileIsRead) {
    startGame();
    LogCapture log;
    EXPECT_EQ(game->getOrLoadItemWithName("hall"), nullptr);
    // The missing parser takes the same way out as a file that fails: a logged error, no item and
    // no record.
    EXPECT_TRUE(log.contains("Parse Error: "));
    EXPECT_EQ(game->parsedZuFiles()->count(), 0u);
}

TEST_F(GameTest, LookupsAnswerOnlyRegisteredNames) {
    startGame();
    ZuItem* hall = makeItem("hall");
    EXPECT_EQ(game->itemWithName("hall"), hall);
    // Names are compared with regard to case.
    EXPECT_EQ(game->itemWithName("Hall"), nullptr);
    // Items, conditions and scripts are registered apart from each other, so an item's name finds
    // nothing among the other two.
    EXPECT_EQ(game->conditionWithName("hall"), nullptr);
    EXPECT_EQ(game->scriptWithName("hall"), nullptr);
    game->removeItemWithName("hall");
    EXPECT_EQ(game->itemWithName("hall"), nullptr);
}

TEST_F(GameTest, AnAspectIsRegisteredOncePerClassAndName) {
    startGame();
    // A class name without the prefix is completed to the full one, so this call and the next ask
    // for the same aspect. The second gets the existing object.
    ZuAspect* a = game->createAspectWithClassName("StateAspect", pf::str("hall"));
    ZuAspect* b = game->createAspectWithClassName("ZuStateAspect", pf::str("hall"));
    ZuAspect* c = game->createAspectWithClassName("ZuStateAspect", pf::str("door"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(a->isMemberOf(ZuStateAspect::staticClass()));
    EXPECT_EQ(a->nameText(), "hall");
    // The key holds the full class name first and then the aspect's name. This array is a new one,
    // so the dictionary must find its entry by equal content and not by identity.
    auto key = pf::Array::of({pf::str("ZuStateAspect"), pf::str("hall")});
    EXPECT_EQ(game->aspectsByNameAndClass()->objectForKey(key), a);
    EXPECT_THROW(game->createAspectWithClassName("NoSuchAspect", pf::str("hall")), pf::Failure);
}

TEST_F(GameTest, AScriptRunsAsACopyUntilItsEndIsDelivered) {
    startGame();
    auto intro = TestScript::templateNamed("intro", 2);
    game->executeScriptContext(intro, context);
    EXPECT_EQ(intro->state_, 0) << "the template itself never runs";
    ASSERT_EQ(game->executingScripts()->count(), 1u);
    runRound();
    runRound();  // the second tick ends it; its end is queued
    EXPECT_EQ(game->executingScripts()->count(), 1u);
    // The end that was queued in the round before is delivered in this one, and it is the delivery
    // that takes the script out.
    runRound();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
    EXPECT_EQ(trace(), (std::vector<std::string>{"run intro", "tick intro", "tick intro", "end intro"}));
}

TEST_F(GameTest, AScriptThatEndsAtOnceLeavesInTheNextRound) {
    startGame();
    // With zero ticks the script is over as soon as it has run, yet it still counts as executing
    // until its end is delivered. Having no context is allowed.
    game->executeScriptContext(TestScript::templateNamed("instant", 0), nullptr);
    EXPECT_EQ(game->executingScripts()->count(), 1u);
    runRound();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

TEST_F(GameTest, ATerminationDeliveredTwiceIsHarmless) {
    startGame();
    game->executeScriptContext(TestScript::templateNamed("a", 1), nullptr);
    game->executeScriptContext(TestScript::templateNamed("b", 5), nullptr);
    // The counted reference keeps the script alive after the first delivery has removed it, so the
    // second can still name it.
    pf::Ref<pf::Object> a = game->executingScripts()->allObjects()->firstObject();
    auto ended = pf::Notification::create(kZuScriptTerminated, a);
    // The ends are delivered by hand. The first takes the script out, the second finds nothing to
    // remove, and the one without a sender must change nothing.
    game->scriptTerminated(ended);
    game->scriptTerminated(ended);
    game->scriptTerminated(pf::Notification::create(kZuScriptTerminated, nullptr));
    EXPECT_EQ(game->executingScripts()->count(), 1u);
    // The registration for any sender is still there: b's end is still delivered.
    for (int i = 0; i < 6; ++i) runRound();
    // Six rounds are just enough: five for the ticks of b, and one more in which its end is
    // delivered.
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

TEST_F(GameTest, ExecutingNoScriptLogsAndRunsNothing) {
    startGame();
    LogCapture log;
    game->executeScriptWithNameContext("missing", context);
    EXPECT_EQ(game->executingScripts()->count(), 0u);
    EXPECT_TRUE(log.contains("no script"));
}

TEST_F(GameTest, ATemplateWhoseCopyIsNoScriptFailsBeforeTheGameTracksIt) {
    startGame();
    pf::Ref<TestReceiver> notAScript = TestReceiver::named("receiver");
    // The check falls on the copy, before it joins the executing scripts. A failure after that
    // would leave a foreign object for every later round to meet.
    EXPECT_TRUE(failsWith([&] { game->executeScriptContext(notAScript, context); }, "is no script the game can run"));
    EXPECT_EQ(game->executingScripts()->count(), 0u);
    runRound();  // nothing left behind for the round to run
    EXPECT_TRUE(trace().empty());
}

// A view whose context is an object of the test's choosing.
class ForeignContextView final : public ZuCodingReflective, public ZuPlayerView {
    PF_OBJECT(ForeignContextView, ZuCodingReflective)
public:
    ForeignContextView() = default;
    // Returns the widest object type, so a test can put something here that is no context at all.
    pf::Object* context() const override { return shown.get(); }
    pf::Ref<pf::Object> shown;

private:
    static void describe(pf::ClassBuilder<ForeignContextView>& c) { c.op("context", &ForeignContextView::context); }
};

PF_DEFINE_CLASS(ForeignContextView)

TEST_F(GameTest, AViewWhoseContextIsNoRoundContextStopsTheRoundNamingIt) {
    startGame();
    auto foreign = pf::make<ForeignContextView>();
    foreign->shown = TestReceiver::named("not a context");
    game->setView(foreign);
    // The wrong type is noticed when a round runs and also when the context is asked for directly,
    // and both give the same message.
    EXPECT_TRUE(failsWith([&] { refreshTwice(); }, "is no round context"));
    EXPECT_TRUE(failsWith([&] { game->roundContext(); }, "is no round context"));
    // Null is an allowed answer and is told apart from an object of the wrong type: the context is
    // then null and rounds go on.
    foreign->shown = nullptr;
    EXPECT_EQ(game->roundContext(), nullptr);
    EXPECT_TRUE(failureOf([&] { refreshTwice(); }).empty()) << "a view without a context has rounds";
}

TEST_F(GameTest, AScriptStartedByATickingScriptJoinsTheExecutingScripts) {
    startGame();
    auto spawner = TestScript::templateNamed("spawner", 2);
    // The child starts while the game is in the middle of ticking its scripts, so the collection
    // grows during the walk over it.
    spawner->spawn_ = TestScript::templateNamed("child", 1);
    game->executeScriptContext(spawner, nullptr);
    for (int i = 0; i < 4; ++i) runRound();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
    // Lines are counted instead of comparing the whole trace, because the order in which the two
    // scripts' lines mix is not what this test fixes.
    auto ran = [&](const std::string& line) { return std::count(trace().begin(), trace().end(), line); };
    EXPECT_EQ(ran("run child"), 1);
    EXPECT_EQ(ran("end child"), 1);
    EXPECT_EQ(ran("end spawner"), 1);
}

TEST_F(GameTest, StoppingStopsTheMusic) {
    startGame();
    game->stop();
    // Comparing the whole list also shows that the music got this one call and no other.
    EXPECT_EQ(context->music->calls, std::vector<std::string>{"stopMusic"});
}

}  // namespace
