// Saving a world through the keyed archive and loading it again: named objects store only their
// differences from their declarations, the description files are read again, and play goes on as if
// nothing had happened.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "tests/support/world_test.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/rules/execute_script_rule.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"
#include "zuvalo/world/state_aspect.h"

// An aspect with class defaults: a point and a label.
class TestPlaceAspect final : public ZuAspect {
    PF_OBJECT(TestPlaceAspect, ZuAspect)
public:
    TestPlaceAspect() = default;
    // Defaults are keyed by setter name, not by field name, so each key used here must also be
    // registered as an op in describe(). The base class adds its own defaults first. A place
    // aspect that nothing has assigned to therefore starts at point 0,0 with the label "lamp".
    static void setDefaults(ZuDefaults& d) {
        ZuAspect::setDefaults(d);
        d.set("setPoint:", pf::Point{0, 0}).set("setLabel:", pf::Ref<pf::String>(pf::str("lamp")));
    }
    void setPoint(pf::Point p) {
        point = p;
        setDirty();
    }
    void setLabel(pf::String* l) { label = l; }
    pf::Point point;
    pf::Ref<pf::String> label;

private:
    // The field names given here are the keys that saved differences use. declaredValues()
    // supplies "point" under the same spelling and the tests look up "point" and "label" in
    // delta(), so renaming a field here means renaming it there too.
    static void describe(pf::ClassBuilder<TestPlaceAspect>& c) {
        c.field("point", &TestPlaceAspect::point)
            .field("label", &TestPlaceAspect::label)
            .classOp("setDefaults:", &zuSetDefaultsOp<TestPlaceAspect>)
            .op("setPoint:", &TestPlaceAspect::setPoint)
            .op("setLabel:", &TestPlaceAspect::setLabel);
    }
};
PF_DEFINE_CLASS(TestPlaceAspect)

namespace {

const char* const kLoadFolder = "/games/test";
const char* const kWorldFile = "/games/test/world.zu";

// What the declarations of the world file assign, by class key name and object name.
std::map<std::string, std::map<std::string, pf::Ref<pf::Object>>> declaredValues(ZuGame& game) {
    // The values point at live items of the game passed in, so the map is built anew for each
    // lookup and must not be kept from one game to another. A name the game does not know gives
    // null. Aspects go by the name of the item they sit on, as in "TestPlaceAspect/door". The
    // puzzles have no entry, so nothing of theirs can count as unchanged.
    ZuItem* hall = game.itemWithName("hall");
    ZuItem* door = game.itemWithName("door");
    ZuItem* player = game.itemWithName("player");
    return {
        {"Item/door", {{"nestedIn", hall}}},
        {"Item/key", {{"nestedIn", hall}}},
        {"Item/player", {{"nestedIn", hall}}},
        {"TestContainerAspect/hall", {{"nestedIn", hall}}},
        {"TestContainerAspect/player", {{"nestedIn", player}}},
        {"StateAspect/door", {{"nestedIn", door}}},
        {"TestPlaceAspect/door", {{"nestedIn", door}, {"point", pf::Value::withPoint({10, 20})}}},
        {"Counter/visits", {{"count", pf::Number::withDouble(3)}}},
        {"Flag/lit", {{"flag", pf::Number::withBool(false)}}},
    };
}

// Looks the object up first so that a loaded game keeps the objects it decoded, together with all
// references to them. An entry of another type counts as not found and is replaced. The returned
// pointer is not owned by the caller: the registry's reference keeps a new object alive, which is
// why it is stored before the function returns.
template <class T>
T* namedIn(pf::MutableDictionary* registry, const std::string& path, const std::string& name) {
    if (auto* found = pf::as<T>(registry->objectForKey(name))) {
        found->setZuFilePath(pf::str(path));  // as a declaration read again does
        return found;
    }
    auto made = pf::make<T>();
    made->initWithZuFilePathName(path, name);
    registry->setObjectForKey(made, name);
    return made;
}

// What reading the world file does, for a new game and again for a loaded one: objects are found by
// name or made, and the declared values are assigned.
void declareWorld(ZuGame& game, const std::string& path) {
    // The values assigned below have to agree with declaredValues(). This function puts them into
    // the objects, while the save measures differences against that table. Were "visits" set to 4
    // here but listed as 3 there, an untouched counter would be saved as changed.
    auto item = [&](const char* name) { return namedIn<ZuItem>(game.itemsByName(), path, name); };
    ZuItem* hall = item("hall");
    ZuItem* door = item("door");
    ZuItem* player = item("player");
    ZuItem* key = item("key");
    // Declared aspects come from the file, as the factories make them.
    auto declared = [&](ZuItem* item, const pf::Class& cls) {
        // An aspect that already carries a file path keeps it, whether an earlier call here set it
        // or it came with the save. Only an aspect without one is marked as coming from this file.
        ZuAspect* aspect = item->addOrCreateAspectOfClass(cls);
        if (!aspect->zuFilePath()) aspect->setZuFilePath(pf::str(path));
        return aspect;
    };
    for (ZuItem* container : {hall, player}) declared(container, TestContainerAspect::staticClass());
    for (ZuItem* inHall : {door, player, key}) inHall->setNestedIn(hall);
    // The same two states are added again when a loaded game reads the file. That must not disturb
    // the state the door was saved in: NamedObjectsStoreOnlyTheirDifferences expects "open" to be
    // current after waking.
    for (const char* name : {"closed", "open"}) {
        auto state = pf::make<ZuItemState>();
        state->init();
        state->setName(pf::str(name));
        static_cast<ZuStateAspect*>(declared(door, ZuStateAspect::staticClass()))->addItemState(state);
    }
    // In a loaded game this assignment also runs on the decoded aspect, so point gets its declared
    // value back even though the save holds no entry for it.
    static_cast<TestPlaceAspect*>(declared(door, TestPlaceAspect::staticClass()))->setPoint({10, 20});

    namedIn<ZuFlag>(game.conditionsByName(), path, "lit");
    namedIn<ZuCounter>(game.conditionsByName(), path, "visits")->setCount(3);
    auto* quest = namedIn<ZuPuzzleSeq>(game.conditionsByName(), path, "quest");
    for (const char* leaf : {"findKey", "openDoor"})
        quest->addSubcondition(namedIn<ZuPuzzleLeaf>(game.conditionsByName(), path, leaf));

    // Item sets are made with a plain init() that takes neither path nor name, so namedIn() cannot
    // be used for them. The lookup still comes first, because a loaded game already has the set it
    // saved.
    auto* doors = pf::as<ZuItemSet>(game.setsByName()->objectForKey("doors"));
    if (!doors) {
        auto made = pf::make<ZuItemSet>();
        made->init();
        game.setsByName()->setObjectForKey(made, "doors");
        doors = made;
    }
    doors->addItemsObject(door);

    // Templates and rules are not saved: every reading makes them anew.
    auto openDoor = TestScript::templateNamed("openDoor", 2);
    game.scriptsByName()->setObjectForKey(openDoor, "openDoor");
    // The rule holds the template itself and not its name, so the template has to be made before
    // it. A decoded game has no installed rules until this has run, as the first test checks.
    auto rule = pf::make<ZuExecuteScriptRule>();
    rule->init();
    rule->setNotificationNames(pf::Array::of({pf::str(kZuUseItemEvent)}));
    rule->setScript(openDoor);
    rule->installOn(door);
}

// A description of every registry and of the game's saved state, without addresses.
std::string dumpValue(pf::Object* v);

// The keys come from the class's own list of encoded keys, so a field added to that list later is
// compared without a change here. Aspects are gathered in a sorted set because their order in the
// item's chain may differ after a load without meaning anything.
std::string dumpNamed(ZuDiffCoding& o) {
    std::ostringstream out;
    out << o.objClass().name() << " " << o.nameText() << " {";
    pf::Ref<pf::MutableArray> keys = ZuCodingReflective::encodeKeysFor(o.objClass());
    for (const auto& k : keys->items()) {
        const std::string& key = pf::as<pf::String>(k.get())->str();
        pf::Ref<pf::Object> value = o.valueForKey(key);
        out << " " << key << "=" << dumpValue(value);
    }
    if (auto* item = pf::as<ZuItem>(&o)) {
        std::set<std::string> aspects;
        for (ZuAspect* a = item->firstAspect(); a; a = a->next()) aspects.insert(a->objClass().name());
        out << " aspects=";
        for (const auto& a : aspects) out << a << ",";
    }
    return out.str() + " }";
}

// The order of the branches matters: an item is also a ZuDiffCoding and has to be caught first to
// print as "item:door". A named object met as a plain value prints only its name, so an item
// nested in the hall does not drag the whole hall in. Full contents appear just where a dictionary
// holds the object, which is how the registries show theirs.
std::string dumpValue(pf::Object* v) {
    if (!v) return "nil";
    if (auto* item = pf::as<ZuItem>(v)) return "item:" + item->nameText();
    if (auto* named = pf::as<ZuDiffCoding>(v)) return std::string(named->objClass().name()) + ":" + named->nameText();
    if (auto* state = pf::as<ZuItemState>(v)) return "state:" + state->name()->str();
    if (auto* script = pf::as<TestScript>(v))
        return pf::format("script:%s/%d/%d", script->label(), script->state_, script->ticks_);
    if (auto* send = pf::as<ZuPendingSend>(v))
        return pf::format("send(%s %s %s at %.4f)", dumpValue(send->receiver()), send->selector().name(),
                          dumpValue(send->object()), send->atTime());
    if (auto* counter = pf::as<ZuRoundCounter>(v))
        return pf::format("counter(%s %s %d)", dumpValue(counter->receiver()), counter->selector().name(),
                          counter->roundsRemaining());
    if (auto* receiver = pf::as<TestReceiver>(v)) return "receiver:" + receiver->label_->str();
    if (auto* set = pf::as<ZuItemSet>(v)) return "items" + dumpValue(set->items());
    if (auto* n = pf::as<ZuNotification>(v)) return "event:" + n->nameText() + ">" + dumpValue(n->target());
    // Members are sorted by their text, since the order of a set says nothing about the world.
    // Members with the same text merge into one entry, so a difference in their number would not
    // show in the dump.
    if (auto* set = pf::as<pf::Set>(v)) {
        std::set<std::string> members;
        for (const auto& m : *set) members.insert(dumpValue(m));
        std::string out = "{";
        for (const auto& m : members) out += m + ",";
        return out + "}";
    }
    // Arrays keep their order in the dump, unlike sets and dictionaries, so two worlds with the
    // same elements in another order count as different.
    if (auto* array = pf::as<pf::Array>(v)) {
        std::string out = "[";
        for (const auto& e : *array) out += dumpValue(e) + ",";
        return out + "]";
    }
    if (auto* dict = pf::as<pf::Dictionary>(v)) {
        std::map<std::string, std::string> entries;
        for (const auto& [key, value] : *dict)
            entries[dumpValue(key)] = pf::as<ZuDiffCoding>(value.get()) ? dumpNamed(*pf::as<ZuDiffCoding>(value.get()))
                                                                         : dumpValue(value);
        std::string out = "{";
        for (const auto& [key, value] : entries) out += "\n  " + key + ": " + value;
        return out + "}";
    }
    // Numbers, strings and boxed values print their contents. Whatever reaches the last line shows
    // just its class name, so a change inside such an object goes unnoticed until it gets a branch
    // of its own above.
    if (pf::as<pf::Number>(v) || pf::as<pf::String>(v) || pf::as<pf::Value>(v)) return v->description();
    return v->objClass().name();
}

std::string dumpGame(ZuGame& g) {
    std::ostringstream out;
    for (const char* key : {"itemsByName", "conditionsByName", "camerasByName", "setsByName", "dialogsByName",
                            "choicesByName", "aspectsByNameAndClass", "parsedZuFiles", "userData", "currentTime",
                            "pendingSends", "activeLastRound"}) {
        pf::Ref<pf::Object> value = g.valueForKey(key);
        out << key << " = " << dumpValue(value) << "\n";
    }
    // Ended scripts are left out because they can still be listed when the save is made and are
    // dropped when the loaded game wakes. With "quick" in the dump, the texts before and after a
    // load could not be equal.
    out << "running scripts =";
    for (const auto& script : *g.executingScripts())
        if (pf::as<TestScript>(script.get())->isAlive()) out << " " << dumpValue(script);
    return out.str();
}

class SaveLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        pf::ClassRegistry::current().add(TestPlaceAspect::staticClass());
        // The request is recorded before the path is judged, so reads lists refused files too.
        // Tests that expect exactly the world file in it thereby prove that no other file was even
        // asked for.
        ZuGame::setFileParser([this](ZuGame& g, const std::string& path, std::string& error) {
            reads.push_back(path);
            if (path != kWorldFile) {
                error = "Could not open " + path;
                return false;
            }
            declareWorld(g, path);
            return true;
        });
        // The values are looked up in whichever game is current. With no current game, an unknown
        // file or an unlisted object, the dictionary stays as it came, which means that no
        // declaration gives a value. For "Counter" and "visits" in the world file it receives
        // count = 3.
        ZuDiffCoding::setDeclaredValuesLookup([](const std::string& classKey, const std::string& name,
                                                 const std::string& file, pf::MutableDictionary& values) {
            ZuGame* g = ZuGame::game();
            if (!g || file != kWorldFile) return;
            auto all = declaredValues(*g);
            auto found = all.find(classKey + "/" + name);
            if (found == all.end()) return;
            for (const auto& [key, value] : found->second) values.setObjectForKey(value, key);
        });
    }
    // Both hooks are static and outlive the fixture, and the parser captures this. They are
    // cleared before the base class tears down, so no later game can call into a fixture that is
    // gone.
    void TearDown() override {
        ZuGame::setFileParser(nullptr);
        ZuDiffCoding::setDeclaredValuesLookup(nullptr);
        WorldTest::TearDown();
    }

    // A new game that has read the world file and played a few rounds.
    void playUntilSaved() {
        // Builds one world holding each kind of state the tests look at: a changed door state, a
        // point moved and moved back, a label set to none, a counter taken from 3 to 2, a key
        // carried by the player, a puzzle with one part solved, scripts, and delayed sends.
        // Several tests rely on these exact values, so a change here has to be followed through
        // all of them.
        startGame();
        game->setLoadDirPath(kLoadFolder);
        game->loadZuFileWithPath(kWorldFile);
        hall = game->itemWithName("hall");
        door = game->itemWithName("door");
        context->visible->addObject(hall);
        context->visible->addObject(door);
        context->shownRoom = pf::str("hall-room");
        runRound();

        door->State()->changeToItemStateWithName(pf::str("open"));
        auto* place = door->aspect<TestPlaceAspect>();
        place->setPoint({30, 40});
        place->setPoint({10, 20});  // moved back where the file puts it
        place->setLabel(nullptr);   // the class default is "lamp"
        pf::as<ZuCounter>(game->conditionWithName("visits"))->decrement();
        game->itemWithName("key")->setNestedIn(game->itemWithName("player"));
        auto* quest = pf::as<ZuPuzzle>(game->conditionWithName("quest"));
        quest->activatePuzzle(context);
        pf::as<ZuPuzzle>(game->conditionWithName("findKey"))->solvePuzzle(context);

        // Six ticks outlast the two rounds played before the save, so this script is still running
        // when the world is stored and has to go on afterwards.
        game->executeScriptContext(TestScript::templateNamed("walkabout", 6), context);
        // One send is timed by the clock and the two after it by rounds. The rounds are chosen so
        // that counters are still waiting at the save: the test with altered archives looks for
        // the one with the selector "dispatch" and fails if it has already gone out.
        game->sendToReceiverSelectorWithObjectAfterDelay(TestReceiver::named("late"), pf::sel("fire:"), nullptr, 0.22);
        game->sendToReceiverSelectorWithObjectAfterRounds(TestReceiver::named("counted"), pf::sel("fire:"), nullptr, 3);
        game->sendToReceiverSelectorWithObjectAfterRounds(ZuNotification::create(kZuUseItemEvent, door, nullptr),
                                                          pf::sel("dispatch"), nullptr, 2);
        runRound();
        game->executeScriptContext(TestScript::templateNamed("quick", 1), context);
        runRound();  // quick ticks once and ends; its end waits in the queue, which is not saved
    }

    // The rounds after the save, as the play goes on: the first after a pause in link time.
    std::vector<std::string> playOn() {
        // Runs on the fixture's game, context and round, so a test that continues with a loaded
        // game must point all three at it first. The trace is cleared to hold only what happens
        // after the save. Both playings go through the same six rounds, one after a gap of 5.0 and
        // five ordinary ones, which makes their traces comparable line by line.
        trace().clear();
        runRoundAfterGap(5.0);
        for (int i = 0; i < 5; ++i) runRound();
        return trace();
    }

    std::vector<std::string> reads;
    // A bare object that serves as the observer's identity when a test registers with the
    // notification center.
    pf::Ref<pf::Object> listener = pf::make<pf::Object>();
    // Both pointers belong to the game that playUntilSaved() started and are not owned here. They
    // do not follow when a test replaces game with a loaded one, so objects of that one are
    // fetched by name.
    ZuItem* hall = nullptr;
    ZuItem* door = nullptr;
};

TEST_F(SaveLoadTest, ALoadedWorldEqualsTheSavedOneAndPlaysOnTheSame) {
    playUntilSaved();
    pf::Ref<pf::Data> saved = ZuEncode(game);
    ASSERT_TRUE(saved);
    // The dump and the round number are taken before playOn(), which changes both. The running
    // game is then played on to get the expected trace, and stopped, since a loaded game cannot
    // wake while another is current.
    std::string before = dumpGame(*game);
    int savedAtRound = round;
    std::vector<std::string> original = playOn();
    game->stop();

    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->scriptsByName()->count(), 0u) << "templates are not saved";
    EXPECT_EQ(loaded->installedRules()->count(), 0u);
    EXPECT_TRUE(loaded->loadDirPath().empty());
    // The load folder is not part of the save, and the saved file paths are relative to it, so it
    // has to be set before waking. The list of reads is cleared because the first game has already
    // put the world file there.
    loaded->setLoadDirPath(kLoadFolder);
    reads.clear();
    auto* view = pf::as<TestView>(loaded->view());
    ASSERT_TRUE(view);
    loaded->awakeFromCoder();
    EXPECT_EQ(reads, std::vector<std::string>{kWorldFile});
    EXPECT_EQ(view->gamesWhenWoken, std::vector<ZuGame*>{loaded.get()}) << "the game is current while it wakes";
    EXPECT_EQ(ZuGame::game(), nullptr) << "and only then";
    EXPECT_EQ(dumpGame(*loaded), before);

    // All three fixture members switch to the loaded game before it starts. The round goes back to
    // its value at the save, since playing the original on has advanced it and the traces could
    // not match otherwise.
    game = loaded;
    context = view->shown;
    round = savedAtRound;
    game->start();
    EXPECT_EQ(playOn(), original);
}

TEST_F(SaveLoadTest, NamedObjectsStoreOnlyTheirDifferences) {
    playUntilSaved();
    pf::Ref<pf::Data> saved = ZuEncode(game);
    game->stop();
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    // Between decoding and waking, an object keeps its saved differences in delta(). Waking
    // applies them and leaves delta() null, so the checks on deltas have to come before
    // awakeFromCoder() and the checks on real values after it.
    auto deltaOf = [&](pf::Object* o) -> pf::Dictionary* { return pf::as<ZuDiffCoding>(o)->delta(); };

    EXPECT_EQ(deltaOf(loaded->conditionWithName("lit"))->count(), 0u) << "an untouched flag";
    EXPECT_TRUE(deltaOf(loaded->conditionWithName("quest"))->objectForKey("isActive"))
        << "a value no declaration gives is always stored";
    EXPECT_EQ(deltaOf(loaded->itemWithName("door"))->count(), 0u) << "an item where its file put it";
    EXPECT_TRUE(deltaOf(loaded->itemWithName("key"))->objectForKey("nestedIn")) << "an item moved in play";
    // The declaration says 3 and play has taken the counter to 2, so 2 is stored. isEqual compares
    // the numbers by value, whatever type the archive gave back.
    EXPECT_TRUE(deltaOf(loaded->conditionWithName("visits"))->objectForKey("count")->isEqual(pf::Number::withInt(2)));

    // Aspects have no single name to be found by. Their registry is keyed by an array of class
    // name and item name, matched by content, so a newly built array finds the entry.
    auto key = pf::Array::of({pf::str("TestPlaceAspect"), pf::str("door")});
    auto* place = pf::as<TestPlaceAspect>(loaded->aspectsByNameAndClass()->objectForKey(key));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->delta()->objectForKey("point"), nullptr) << "moved and moved back";
    // The difference has to say that the label was set to none, and a missing key would mean
    // unchanged. The null object stands for it, and waking turns it back into a null pointer.
    EXPECT_EQ(place->delta()->objectForKey("label"), pf::Null::null()) << "set to none";
    EXPECT_TRUE(place->label && place->label->str() == "lamp") << "decoded objects hold their class defaults";

    loaded->setLoadDirPath(kLoadFolder);
    loaded->awakeFromCoder();
    EXPECT_EQ(place->label, nullptr);
    EXPECT_EQ(place->point, (pf::Point{10, 20}));
    EXPECT_EQ(place->delta(), nullptr);
    EXPECT_EQ(loaded->itemWithName("door")->State()->currentName()->str(), "open");
    EXPECT_EQ(loaded->itemWithName("key")->nestedIn(), loaded->itemWithName("player"));
}

TEST_F(SaveLoadTest, AScriptThatEndedJustBeforeTheSaveDoesNotComeBack) {
    playUntilSaved();
    pf::Ref<pf::Data> saved = ZuEncode(game);
    game->stop();
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    // Both "walkabout" and "quick" are in the archive. The ended one is dropped on waking and not
    // on saving, so this count holds only before awakeFromCoder().
    EXPECT_EQ(loaded->executingScripts()->count(), 2u) << "saved with the ended one";
    loaded->setLoadDirPath(kLoadFolder);
    loaded->awakeFromCoder();
    ASSERT_EQ(loaded->executingScripts()->count(), 1u);
    EXPECT_EQ(pf::as<TestScript>(loaded->executingScripts()->allObjects()->firstObject())->label(), "walkabout");
}

TEST_F(SaveLoadTest, SavedFilePathsMustStayInsideTheLoadFolder) {
    playUntilSaved();
    // The third path starts inside the folder and still leaves it: from /games/test, "rooms/.."
    // leads back to /games/test and the next ".." to /games. Looking at the start of a path alone
    // would let it pass.
    for (const char* path : {"/etc/passwd", "../outside.zu", "rooms/../../outside.zu"})
        game->parsedZuFiles()->addObject(pf::str(path));
    pf::Ref<pf::Data> saved = ZuEncode(game);
    game->stop();
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    loaded->setLoadDirPath(kLoadFolder);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back right after waking,
    // before any check can end the test. Each refused path must log its own line, which gives
    // three refusals beside the one file that is read.
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    reads.clear();
    loaded->awakeFromCoder();
    pf::setLogSink(previous);
    EXPECT_EQ(reads, std::vector<std::string>{kWorldFile});
    int refusals = 0;
    for (const auto& line : lines) refusals += line.find("refusing the saved description file path") != std::string::npos;
    EXPECT_EQ(refusals, 3);
}

TEST_F(SaveLoadTest, WakingWhileAnotherGameIsCurrentFailsBeforeTouchingAnything) {
    playUntilSaved();
    pf::Ref<pf::Data> saved = ZuEncode(game);
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    reads.clear();
    // The throw has to come before any file is read and must leave the decoded game usable. The
    // same object is woken again below, once the running game has stopped, and then reads its file
    // as usual.
    EXPECT_THROW(loaded->awakeFromCoder(), pf::Failure);
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(ZuGame::game(), game.get());
    game->stop();
    loaded->setLoadDirPath(kLoadFolder);
    loaded->awakeFromCoder();
    EXPECT_EQ(reads, std::vector<std::string>{kWorldFile});
}

TEST_F(SaveLoadTest, APlatformNotificationWaitingForItsRoundIsSavedAndArrivesOnTime) {
    playUntilSaved();
    // The text includes the round, so a notification arriving one round early or late makes the
    // traces differ. The observer is registered once with the process-wide center and hears both
    // the original game and the loaded one.
    pf::NotificationCenter::defaultCenter().addObserver(listener, "kZuTestAnnouncement", nullptr, [this](pf::Notification* n) {
        trace().push_back(n->name() + "@" + std::to_string(round + 1));
    });
    game->postNotificationAfterRounds(pf::Notification::create("kZuTestAnnouncement", door), 3);  // as a dialog pick does
    pf::Ref<pf::Data> saved = ZuEncode(game);
    ASSERT_TRUE(saved);
    int savedAtRound = round;
    std::vector<std::string> original = playOn();
    // Without this check the comparison at the end could succeed with two traces that both lack
    // the notification. Three rounds of waiting fit into the six that playOn() runs.
    ASSERT_EQ(std::count_if(original.begin(), original.end(),
                            [](const std::string& t) { return t.starts_with("kZuTestAnnouncement@"); }),
              1);
    game->stop();

    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    loaded->setLoadDirPath(kLoadFolder);
    loaded->awakeFromCoder();
    game = loaded;
    context = pf::as<TestView>(loaded->view())->shown;
    round = savedAtRound;
    game->start();
    EXPECT_EQ(playOn(), original);
}

TEST_F(SaveLoadTest, AGameDecodedButNeverWokenLetsItsObjectsGo) {
    playUntilSaved();
    pf::Weak<pf::Object> quest;
    {
        // The temporary returned by ZuDecode lives until the end of this statement, so loaded has
        // taken its own reference by then. At the end of the block that reference goes, and the
        // weak pointer shows whether a cycle still keeps the puzzle alive. It is checked inside
        // the block first, to prove that it pointed at something.
        pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(ZuEncode(game)).get()));
        ASSERT_TRUE(loaded);
        quest = loaded->conditionWithName("quest");
        ASSERT_TRUE(quest);
    }
    EXPECT_FALSE(quest) << "the puzzle and its children hold each other only through their pending differences";
}

}  // namespace

namespace {

TEST_F(SaveLoadTest, ASaveWithoutItsRegistriesWakesWithEmptyOnes) {
    startGame();
    // The registries are set to null in the running game before it is encoded, so the archive has
    // nothing for them. Waking has to supply empty ones, which the lines after start() prove by
    // looking up, adding and running something. No load folder is needed, as no parsed files are
    // listed.
    for (const char* key : {"itemsByName", "conditionsByName", "aspectsByNameAndClass", "executingScripts",
                            "parsedZuFiles", "userData"})
        game->setValueForKey(nullptr, key);
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(ZuEncode(game)).get()));
    game->stop();
    ASSERT_TRUE(loaded);
    loaded->awakeFromCoder();
    loaded->start();
    EXPECT_EQ(loaded->itemWithName("hall"), nullptr);
    auto hall = pf::make<ZuItem>();
    hall->initWithName("hall");
    loaded->itemsByName()->setObjectForKey(hall, "hall");
    EXPECT_TRUE(hall->State());
    loaded->executeScriptContext(TestScript::templateNamed("s", 1), nullptr);
    EXPECT_EQ(loaded->executingScripts()->count(), 1u);
    loaded->stop();
}

}  // namespace

namespace {

using Json = nlohmann::ordered_json;

// The index of the first archived object of the class whose key `key` holds `value` ("" for any).
std::size_t objectIndex(const Json& archive, const std::string& cls, const char* key = "", const char* value = "") {
    // The archive is read through a const reference, where nlohmann's operator[] neither inserts a
    // missing key nor allows one. That is why contains() is asked before the value is compared.
    // When nothing matches, the test is marked failed and 0 is returned, so the caller goes on
    // with the first object.
    const Json& objects = archive["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["$class"] == cls && (!*key || (objects[i].contains(key) && objects[i][key] == value))) return i;
    ADD_FAILURE() << "no " << cls << " in the archive";
    return 0;
}

// A saved game changed as an attacker would: the archive is decoded while the game plays on, and
// must fail with the reason, leaving the running game as it was (and, under LeakSanitizer, leaking
// nothing of what it built before it failed).
struct Tampering {
    const char* what;
    std::function<void(Json&)> change;
    const char* error;
};

TEST_F(SaveLoadTest, ASaveWhoseDelayedSendsAreNotTheGamesOwnDoesNotDecode) {
    // Each helper returns a change to be made later, with its arguments copied in because the call
    // that received them is over by then. Objects are found by class and key at the moment of the
    // change, so the rows depend on no fixed position in the archive.
    auto set = [](const char* cls, const char* key, Json value, const char* whereKey = "", const char* whereValue = "") {
        return [=](Json& a) { a["objects"][objectIndex(a, cls, whereKey, whereValue)][key] = value; };
    };
    auto refTo = [](const char* cls) {
        // References between archived objects are indices into "objects". For a game stored at
        // index 4, this gives {"$ref": 4}.
        return [=](Json& a) { return Json{{"$ref", objectIndex(a, cls)}}; };
    };
    auto setRef = [&](const char* cls, const char* key, const char* target, const char* whereKey = "",
                      const char* whereValue = "") {
        return [=](Json& a) { a["objects"][objectIndex(a, cls, whereKey, whereValue)][key] = refTo(target)(a); };
    };
    const std::vector<Tampering> rows = {
        {"a send that loads a file", set("ZuPendingSend", "selector", "loadZuFileWithPath:"),
         "ZuPendingSend: the saved operation loadZuFileWithPath: is not one the game queues"},
        {"a counter that stops the game", set("ZuRoundCounter", "selector", "stop"),
         "ZuRoundCounter: the saved operation stop is not one the game queues"},
        {"a send without operation", set("ZuPendingSend", "selector", nullptr),
         "the saved operation (none) is not one the game queues"},
        {"a round counter's step sent to the game",
         setRef("ZuPendingSend", "receiver", "ZuGame", "selector", "perform:"),
         "ZuPendingSend: the saved operation perform: goes to"},
        {"a dispatch to something that is no event", setRef("ZuRoundCounter", "receiver", "ZuItem", "selector", "dispatch"),
         "ZuRoundCounter: the saved operation dispatch goes to"},
        {"a dispatch with an argument", setRef("ZuRoundCounter", "object", "ZuItem", "selector", "dispatch"),
         "ZuRoundCounter: the saved operation dispatch has the argument"},
        {"a posted notification that is none",
         [](Json& a) {
             // The index is taken once, before the selector is overwritten, since a second search
             // for "dispatch" would no longer find this counter. Its object stays null, and that
             // is what the expected message complains about.
             std::size_t i = objectIndex(a, "ZuRoundCounter", "selector", "dispatch");
             a["objects"][i]["selector"] = "internalPostNotification:";
             a["objects"][i]["receiver"] = Json{{"$ref", objectIndex(a, "ZuGame")}};
         },
         "ZuRoundCounter: the saved operation internalPostNotification: has the argument (null), not Notification"},
    };
    playUntilSaved();
    // The archive is kept as text and parsed anew for each row, so no change carries over into the
    // next. The dump serves all rows, because no round is played between them.
    const std::string saved = ZuEncode(game)->bytes();
    const std::string before = dumpGame(*game);
    for (const Tampering& row : rows) {
        SCOPED_TRACE(row.what);
        Json archive = Json::parse(saved);
        row.change(archive);
        std::string error;
        pf::Ref<pf::Object> decoded = ZuDecode(pf::Data::withBytes(archive.dump()), &error);
        EXPECT_EQ(decoded, nullptr);
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        EXPECT_EQ(ZuGame::game(), game.get());
        EXPECT_EQ(dumpGame(*game), before);
    }
    runRound();
    EXPECT_EQ(ZuGame::game(), game.get());
}

}  // namespace

namespace {

TEST_F(SaveLoadTest, SavedFilePathsAreRelativeAndOnesLeavingTheLoadFolderDropTheirDifferences) {
    playUntilSaved();
    const std::string saved = ZuEncode(game)->bytes();
    EXPECT_EQ(saved.find(kWorldFile), std::string::npos) << "paths are saved relative to the load folder";
    EXPECT_NE(saved.find("\"zuFilePath\":\"world.zu\""), std::string::npos);
    game->stop();

    // The third path begins with the load folder as text and still resolves to /games/secret.zu,
    // so comparing beginnings is not enough. Only the place aspect gets these paths: the world
    // file must still be read and the door's state must keep its saved value.
    const char* outside[] = {"../secret.zu", "/etc/passwd", "/games/test/../secret.zu", "rooms/../../secret.zu"};
    for (const char* path : outside) {
        SCOPED_TRACE(path);
        Json archive = Json::parse(saved);
        for (Json& object : archive["objects"])
            if (object["$class"] == "TestPlaceAspect") object["zuFilePath"] = path;
        std::vector<std::string> logged;
        pf::setLogSink([&](const std::string& line) { logged.push_back(line); });
        pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(pf::Data::withBytes(archive.dump())).get()));
        ASSERT_TRUE(loaded);
        loaded->setLoadDirPath(kLoadFolder);
        reads.clear();
        loaded->awakeFromCoder();
        pf::setLogSink(nullptr);
        EXPECT_EQ(reads, std::vector<std::string>{kWorldFile}) << "nothing outside the load folder is read";
        // The save said that the label is none. Since that difference is dropped along with the
        // path, the label keeps its class default "lamp", which tells a dropped difference from an
        // applied one.
        auto* place = loaded->itemWithName("door")->aspect<TestPlaceAspect>();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->zuFilePath(), nullptr) << "the next save does not open it either";
        ASSERT_TRUE(place->label) << "the saved difference (no label) was dropped";
        EXPECT_EQ(place->label->str(), "lamp");
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& l) { return l.find("dropping its saved differences") != std::string::npos; }),
                  1);
        EXPECT_EQ(loaded->itemWithName("door")->State()->currentName()->str(), "open")
            << "other objects keep theirs";
    }
}

}  // namespace
