// A game saved while its items walk and speak plays on after loading as it would have without the
// save: the running behaviours come back with their descriptions, their legs and their timing.

#include <functional>

#include <nlohmann/json.hpp>

#include "tests/movement/movement_support.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/movement/complex_idle_behavior.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/wait_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Nothing is read from disk: the parser set in SetUp answers for this path and declares the items
// in code.
const char* const kFolder = "/games/ship";
const char* const kFile = "/games/ship/deck.zu";

class SaveLoadTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        // The parser is shared by all games and works on the game it is handed, not on the
        // fixture's game, which still names the old one while another is being loaded.
        ZuGame::setFileParser([this](ZuGame& g, const std::string& path, std::string& error) {
            if (path != kFile) {
                error = "Could not open " + path;
                return false;
            }
            declareShip(g);
            return true;
        });
    }
    void TearDown() override {
        // The parser captured this fixture, so it must be gone before the fixture is.
        ZuGame::setFileParser(nullptr);
        MovementTest::TearDown();
    }

    ZuItem* declared(ZuGame& g, const char* name) {
        // An item already in the game is kept and not replaced, because other objects may hold
        // references to it. The hero is such a case, having been made by the base SetUp.
        if (ZuItem* found = g.itemWithName(name)) {
            if (!found->zuFilePath()) found->setZuFilePath(pf::str(kFile));
            return found;
        }
        auto item = pf::make<ZuItem>();
        item->initWithZuFilePathName(kFile, name);
        g.itemsByName()->setObjectForKey(item, name);
        return item;
    }
    // The cast is unchecked: T has to be the class that its own staticClass() names.
    template <class T>
    T* declaredAspect(ZuItem& item) {
        auto* aspect = static_cast<T*>(item.addOrCreateAspectOfClass(T::staticClass()));
        if (!aspect->zuFilePath()) aspect->setZuFilePath(pf::str(kFile));
        return aspect;
    }

    // What reading the deck's file gives, for the new game and again for the loaded one.
    void declareShip(ZuGame& g) {
        ZuItem* deck = declared(g, "deck");
        auto* room = declaredAspect<ZuRoomAspect>(*deck);
        auto finder = pf::make<ZuPathFinder>();
        // The obstacle covers x 140 to 160 and y 0 to 150, leaving only the strip from y 150 to
        // 200 open between the two halves of the room.
        finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(
            {305, 205}, 5, pf::Array::of({ZuPolygon::polygonWithRect({{140, 0}, {20, 150}})}),
            pf::Array::of({ZuPolygon::polygonWithRect({{0, 0}, {300, 200}})}));
        room->setCachedPathFinder(finder);
        declaredAspect<ZuSpriteAspect>(*deck);
        ZuItem* walker = declared(g, "hero");
        ZuItem* parrot = declared(g, "parrot");
        ZuItem* monkey = declared(g, "monkey");
        for (ZuItem* item : {walker, parrot, monkey}) {
            declaredAspect<ZuStateAspect>(*item);
            declaredAspect<ZuSpriteAspect>(*item);
            declaredAspect<ZuPositionAspect>(*item);
            item->Behavior();
            item->setNestedIn(deck);
        }
        for (const char* name : {"walk-right", "walk-up", "walk-left", "walk-down"}) addSprite(*walker, name, 45);
        // Each entry serves the degrees up to its own number: 180 falls under 225 and shows
        // walk-left. The right-facing sprite stands twice because its range crosses zero.
        enterState(*walker, "awake",
                   {{"walking", degreesAndNames({{45, "walk-right"}, {135, "walk-up"}, {225, "walk-left"},
                                                 {315, "walk-down"}, {360, "walk-right"}})}});
        for (const char* name : {"perch", "squawk"}) addSprite(*parrot, name);
        // A single entry at 360 serves every orientation, so the parrot has its talking sprite
        // whichever way it faces.
        enterState(*parrot, "perched", {{"talking", degreesAndNames({{360, "squawk"}})}});
        declaredAspect<ZuChattyAspect>(*parrot)->setTextColor(pf::Color::rgba(0, 1, 0));
        for (const char* name : {"sit", "scratch"}) addSprite(*monkey, name);
        auto idle = pf::make<ZuComplexIdleBehavior>();
        idle->init();
        idle->setSpriteName(pf::str("sit"));
        auto wait = pf::make<ZuWaitBehavior>();
        wait->init();
        // About nine rounds of 1/30 s, so a wait that is running at the save ends well within the
        // rounds played on.
        wait->setDuration(0.3);
        idle->setBehavior(wait);
        enterState(*monkey, "idle")->setIdleBehavior(idle);
    }

    // One line a round: where the hero stands and faces, the parrot's sprite and orientation, the
    // end of the monkey's idle wait, and what was said.
    std::vector<std::string> playOn(int rounds) {
        std::vector<std::string> lines;
        // A game's first round takes the longest step, so the saved game also begins its run after
        // a long gap; otherwise the two clocks would differ from the first line on. Speech from
        // this round is cleared below and not compared.
        runRoundAfterGap(5.0);
        for (int i = 0; i < rounds; ++i) {
            speech.lines.clear();
            runRound();
            // Looked up again in every round, because game names another object after the load and
            // a kept pointer would show the old items.
            ZuItem* walker = game->itemWithName("hero");
            ZuItem* parrot = game->itemWithName("parrot");
            pf::Point p = zuPosition(*walker)->point();
            std::string line = pf::format("hero %.3f,%.3f %d %s | parrot %s %d", p.x, p.y,
                                          zuPosition(*walker)->orientation(), spriteShown(*walker),
                                          spriteShown(*parrot), zuPosition(*parrot)->orientation());
            // The monkey may be idling without a wait at this moment, so both casts can give null.
            auto* idle = pf::as<ZuActiveComplexIdleBehavior>(game->itemWithName("monkey")->Behavior()->activeBehavior());
            auto* waiting = idle ? pf::as<ZuActiveWaitBehavior>(idle->activeBehavior()) : nullptr;
            line += waiting ? pf::format(" | monkey waits until %.4f", waiting->endTime()) : " | monkey idles";
            for (const std::string& said : speech.lines) line += " | " + said;
            lines.push_back(line);
        }
        return lines;
    }

    // Listens to the shared notification centre, so the same recorder hears the original game and
    // the loaded one.
    SpeechRecorder speech;
};

// The original game plays on after the save to give the reference lines; then the save is decoded
// and played for the same number of rounds. Any difference in place, sprite, timing or speech
// shows up as a differing line.
TEST_F(SaveLoadTest, WalkingSpeakingTurningAndIdlingGoOnAfterLoadingAsBefore) {
    game->setLoadDirPath(kFolder);
    game->loadZuFileWithPath(kFile);
    ZuItem* deck = game->itemWithName("deck");
    ZuItem* parrot = game->itemWithName("parrot");
    ZuItem* monkey = game->itemWithName("monkey");
    zuPosition(*hero)->setPoint({50, 50});
    zuPosition(*parrot)->setPoint({60, 180});
    zuPosition(*monkey)->setPoint({280, 180});
    for (ZuItem* item : {deck, hero, parrot, monkey}) context->visible->addObject(item);
    runRound();

    hero->Behavior()->forceActiveBehaviorRepeat(
        [] {
            auto walk = pf::make<ZuWalkBehavior>();
            // The destination is level with the start but behind the obstacle, so the path has to
            // go round below it and takes several legs.
            walk->initWithDestinationSpeedScaleFactor({250, 50}, 1.5);
            return walk;
        }(),
        false);
    auto say = pf::make<ZuSayBehavior>();
    say->init();
    say->setLocalizedText(pf::str("Pieces of eight"));
    // 1.5 s is 45 rounds and the save comes after 21, so the parrot is in mid-speech and its stop
    // falls in the compared lines.
    say->setDuration(1.5);
    parrot->Behavior()->forceActiveBehaviorRepeat(say, false);
    for (int i = 0; i < 20; ++i) runRound();  // the hero is on its second leg, the parrot speaking
    auto rotate = pf::make<ZuRotateBehavior>();
    rotate->init();
    rotate->setTargetOrientation(pf::Number::withDouble(200));
    rotate->setDegreesPerSecond(pf::Number::withDouble(120));
    // Still waiting its turn at the save, so the parrot turns after the load only if the pending
    // behaviour was saved as well.
    parrot->Behavior()->setPendingBehavior(rotate);  // turns once it has spoken
    runRound();

    // These checks guard the set-up itself: with the walk over or the monkey not idling, equal
    // lines would prove little.
    auto* walking = pf::as<ZuActiveWalkBehavior>(hero->Behavior()->activeBehavior());
    ASSERT_TRUE(walking && walking->moveBehavior());
    ASSERT_GT(walking->path()->count(), 1u);
    auto* idling = pf::as<ZuActiveComplexIdleBehavior>(monkey->Behavior()->activeBehavior());
    ASSERT_TRUE(idling) << "the monkey idles";
    // The state is fixed as bytes here, so playing the original on afterwards cannot change what
    // is loaded.
    pf::Ref<pf::Data> saved = ZuEncode(game);
    ASSERT_TRUE(saved);
    std::vector<std::string> original = playOn(160);
    // The 20 characters are the name and both coordinates with the space after them; the
    // orientation that follows is left out.
    ASSERT_EQ(original.back().substr(0, 20), "hero 250.000,50.000 ") << "the walk arrives within the rounds";
    ASSERT_NE(original[0].find("monkey waits until"), std::string::npos) << original[0];
    game->stop();

    std::string error;
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved, &error).get()));
    ASSERT_TRUE(loaded) << error;
    loaded->setLoadDirPath(kFolder);
    loaded->awakeFromCoder();
    auto* view = pf::as<TestView>(loaded->view());
    ASSERT_TRUE(view);
    // Both fixture members move to the loaded game, as playOn reads its items through game.
    game = loaded;
    context = view->shown;
    game->start();
    auto* resumed = pf::as<ZuActiveWalkBehavior>(game->itemWithName("hero")->Behavior()->activeBehavior());
    ASSERT_TRUE(resumed);
    // References back to the owner must survive too: the walk belongs to the hero's behaviour
    // aspect and the leg to the walk, and an end is reported to whichever owner is held.
    EXPECT_EQ(resumed->owner(), game->itemWithName("hero")->Behavior());
    ASSERT_TRUE(resumed->moveBehavior());
    EXPECT_EQ(resumed->moveBehavior()->owner(), resumed);
    EXPECT_EQ(playOn(160), original);
}

}  // namespace

namespace {

using Json = nlohmann::ordered_json;

// A running behaviour reads its description as its own class in every round, and its parts as the
// classes their fields declare: a save that says otherwise must not decode.
TEST_F(SaveLoadTest, ASavedRunningBehaviourHoldsWhatItsFieldsDeclareOrTheSaveDoesNotDecode) {
    game->setLoadDirPath(kFolder);
    game->loadZuFileWithPath(kFile);
    zuPosition(*hero)->setPoint({50, 50});
    for (const char* name : {"deck", "hero", "parrot"}) context->visible->addObject(game->itemWithName(name));
    runRound();
    auto walk = pf::make<ZuWalkBehavior>();
    walk->initWithDestinationSpeedScaleFactor({250, 50}, 1.5);
    hero->Behavior()->forceActiveBehaviorRepeat(walk, false);
    auto say = pf::make<ZuSayBehavior>();
    say->init();
    say->setLocalizedText(pf::str("Pieces of eight"));
    game->itemWithName("parrot")->Behavior()->forceActiveBehaviorRepeat(say, false);
    // Three rounds are 0.1 s, too short for the walk to arrive or the line to end, so both running
    // behaviours are in the save.
    for (int i = 0; i < 3; ++i) runRound();
    const std::string saved = ZuEncode(game)->bytes();

    // Objects stand in one list and refer to each other by their position in it. This finds the
    // first of a class.
    auto index = [](const Json& archive, const std::string& cls) {
        const Json& objects = archive["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]["$class"] == cls) return i;
        ADD_FAILURE() << "no " << cls << " in the save";
        // The failure is already noted; the value only lets the row finish, and it is a size_t
        // because both returns of the lambda must have the same type.
        return std::size_t{0};
    };
    // Builds a change that points a field at another saved object, or sets it to null when there
    // is no target. If the say description stood at position 7, the field would become {"$ref":
    // 7}.
    auto setTo = [&](const char* cls, const char* key, const char* target) {
        // Captures by copy, since the change runs later, from the table, after this call has
        // returned.
        return [=](Json& a) { a["objects"][index(a, cls)][key] = target ? Json{{"$ref", index(a, target)}} : Json(); };
    };
    // The rows cover a wrong class, a missing object and a wrong owner. The parrot's speech is a
    // running behaviour and so fits the leg's declared class; it is refused only because it has
    // another owner. An item fails already by its class.
    const struct {
        const char* what;
        std::function<void(Json&)> change;
        const char* error;
    } rows[] = {
        {"a walk that runs a say description", setTo("ZuActiveWalkBehavior", "config", "ZuSayBehavior"),
         "the saved \"config\" holds a ZuSayBehavior, not a ZuWalkBehavior"},
        {"a say without its description", setTo("ZuActiveSayBehavior", "config", nullptr),
         "the saved \"config\" holds no object, not a ZuSayBehavior"},
        {"a walk that runs for no one", setTo("ZuActiveWalkBehavior", "owner", nullptr),
         "the saved \"owner\" holds no object, not the owner of a behaviour"},
        {"a say that runs for an item itself", setTo("ZuActiveSayBehavior", "owner", "ZuItem"),
         "the saved \"owner\" holds ZuItem, not the owner of a behaviour"},
        {"a say that runs for itself", setTo("ZuActiveSayBehavior", "owner", "ZuActiveSayBehavior"),
         "the saved \"owner\" holds ZuActiveSayBehavior, not the owner of a behaviour"},
        {"a walk whose leg is the parrot's speech", setTo("ZuActiveWalkBehavior", "moveBehavior", "ZuActiveSayBehavior"),
         "the saved \"moveBehavior\" ZuActiveSayBehavior runs for another owner than the ZuActiveWalkBehavior"},
        {"a walk whose leg is an item", setTo("ZuActiveWalkBehavior", "moveBehavior", "ZuItem"),
         "the saved \"moveBehavior\": expected ZuActiveBehavior, got ZuItem"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Parsed afresh for each row, so one row's damage does not carry over into the next.
        Json archive = Json::parse(saved);
        row.change(archive);
        std::string error;
        EXPECT_EQ(ZuDecode(pf::Data::withBytes(archive.dump()), &error), nullptr);
        // Searches for the part that matters, so the message may say more around it.
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // A refused save must leave the game in play as the current one.
        EXPECT_EQ(ZuGame::game(), game.get());
    }
}

}  // namespace
