/*
 * Plays the whole application without a visible window and describes the world as text after each
 * step. The constructor replaces sound, clock, random numbers, documents and resources before it
 * launches the program, and the destructor puts them back. Input methods send touches to the
 * application and move time on through round(), which drives the clock, the run loop and the
 * display refreshes together. A caller acts, lets settle() run until nothing is going on, and then
 * reads state(), which also empties the record of what was said and heard since the last reading.
 */
#include "tests/corvenna01/playthrough_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "apps/corvenna01/program.h"
#include "gellwin/random.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/files.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/kvc.h"
#include "platform/ui/button.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/table_view.h"
#include "platform/ui/table_view_cell.h"
#include "platform/ui/table_view_controller.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/presentation/text_layer.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/skip_overlay.h"
#include "zuvalo/saves/load_screens.h"
#include "zuvalo/scripts/choice.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// The length of one round in seconds on the hand-moved clock, so 30 rounds make a second.
constexpr double kRound = 1.0 / 30;
// What a speaking item posts, and where its line is (the engine's names, whose header clashes with
// the self-test runner's that the program brings).
constexpr const char* kStartedSpeaking = "kZuItemStartedSpeakingNotification";
constexpr const char* kSpeechText = "kZuLocalizedSpeechTextKey";

// The items, conditions and dialog whose state a playthrough follows.
const char* const kItems[] = {"generalAssemblyHall.lamp", "generalAssemblyHall.chamberDoors", "tolliversInventory.invitation",
                              "archive.ledger", "archive.stand", "archive.cabinet", "archive.inkpot", "archive.seal",
                              "cloister.quill", "inkedQuill"};
const char* const kPuzzles[] = {"session", "briefing", "askedUsher", "readNotice", "invitationReady",
                                "signed", "sealed", "admitted"};
const char* const kFlags[] = {"knowsDrawer", "quillFell"};
const char* const kCounters[] = {"drawerJam", "bellRings"};
const char* const kDialog = "usherTalk";

// Rounds to whole points, so small differences in position do not change the text: (12.6, -0.4)
// reads "(13, 0)".
std::string pointText(pf::Point p) { return pf::format("(%d, %d)", int(std::lround(p.x)), int(std::lround(p.y))); }

std::string nameOf(pf::Object* object) {
    auto* item = pf::as<ZuItem>(object);
    return item ? item->nameText() : "-";
}

// The parts "a" and "b" give "a,b". An empty result becomes "-", so an entry made with this is
// never blank.
std::string joined(const std::vector<std::string>& parts, const char* separator = ",") {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text.empty() ? "-" : text;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The keys of the game's texts by text, so that what is said reads as the key the content gave it.
const std::map<std::string, std::string>& keysByText() {
    // Built on the first call and kept for the rest of the process, so the tables are read once.
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> byText;
        for (const char* table : {"Localizable", "ItemDescriptions"}) {
            std::ifstream in(std::string(ZU_CORVENNA_GAME_DIR) + "/" + table + ".json");
            // The last argument turns exceptions off. A file that is missing or malformed gives a
            // discarded value, which is not an object and is skipped.
            nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
            if (!json.is_object()) continue;
            // emplace keeps an entry that is already there, so a text found in both tables keeps
            // its key from Localizable, which is read first.
            for (const auto& [key, text] : json.items())
                if (text.is_string()) byText.emplace(text.get<std::string>(), key);
        }
        return byText;
    }();
    return keys;
}

// The lines the ribbon at the top of the screen shows, or "-".
std::string ribbonText(const ZuContext& context) {
    pf::Layer* ribbon = context.ribbonLayer();
    // A ribbon that exists but is not attached to another layer is not on the screen.
    if (!ribbon || !ribbon->superlayer()) return "-";
    std::vector<std::string> lines;
    std::vector<pf::Layer*> layers{ribbon};
    // Walks the layer tree level by level while the list grows. An index is used because push_back
    // may move the elements and invalidate iterators.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (auto* line = pf::as<ZuTextLayer>(layers[i]); line && line->text()) lines.push_back(line->text()->str());
        for (const auto& sublayer : layers[i]->sublayers()) layers.push_back(sublayer.get());
    }
    return joined(lines, " | ");
}

std::string puzzleState(ZuCondition* condition) {
    auto* puzzle = pf::as<ZuPuzzle>(condition);
    // Keeps a name that is no puzzle apart from a puzzle that is merely inactive.
    if (!puzzle) return "?";
    // Solved is asked first, so a puzzle that is both solved and active reads "solved".
    return puzzle->isSolved() ? "solved" : puzzle->isActive() ? "active" : "inactive";
}

}  // namespace

// The replacements are all in place before the application is created and launched, so nothing in
// the launch runs on real time, sound or documents.
PlaythroughProgram::PlaythroughProgram(const std::string& documents) : refreshes_(pf::RunLoop::main()) {
    pf::SoundEngine::install(&sound_);
    pf::RunLoop::main().setClock(&clock_);
    installCorvennaClasses();
    restartRandom();
    pf::files::setDocumentsPathForTesting(documents);
    // Kept for the destructor, which puts this path back.
    previousResources_ = pf::Bundle::main().resourcePath();
    pf::Bundle::main().setResourcePath(ZU_CORVENNA_GAME_DIR);
    pf::WindowOptions options;
    options.headless = true;
    app_ = pf::Application::create(options);
    delegate_ = loadMainInterface(*app_);
    // A plain object that serves as the observer's identity, so the destructor can remove exactly
    // this registration.
    speechObserver_ = pf::make<pf::Object>();
    // Registered before the launch, so nothing said from then on is missed.
    pf::NotificationCenter::defaultCenter().addObserver(
        speechObserver_, kStartedSpeaking, nullptr, [this](pf::Notification* n) {
            pf::Dictionary* info = n->userInfo();
            auto* text = info ? pf::as<pf::String>(info->objectForKey(kSpeechText)) : nullptr;
            std::string line = text ? text->str() : "";
            // A text that is in neither table is recorded as it stands, so an unknown line still
            // shows up.
            auto key = keysByText().find(line);
            said_.push_back(nameOf(n->object()) + ": " + (key != keysByText().end() ? key->second : line));
        });
    pf::perform(delegate_, "applicationDidFinishLaunching:", {app_.get()});
}

// Takes things down in the reverse direction: first the game and the observers, then the program,
// and last the replacements it was running on.
PlaythroughProgram::~PlaythroughProgram() {
    // The callback uses this object, so it must be gone before the members it writes to.
    pf::NotificationCenter::defaultCenter().removeObserver(speechObserver_);
    // The calls on the controller come before the delegate and the application are let go.
    controller().clearExistingGame();
    pf::NotificationCenter::defaultCenter().removeObserver(&controller());
    delegate_ = nullptr;
    app_ = nullptr;
    pf::RunLoop::main().runOnce();  // what the program left to the run loop goes with it
    // The clock is a member, so the run loop must drop it before this object ends, but only after
    // the last turn above.
    pf::RunLoop::main().setClock(nullptr);
    gwSetRandomSource(nullptr);
    pf::Bundle::main().setResourcePath(previousResources_);
    pf::files::setDocumentsPathForTesting("");
    pf::SoundEngine::install(nullptr);
}

void PlaythroughProgram::restartRandom() {
    // Each call installs a new generator that starts from 1, so equal playthroughs draw equal
    // numbers. The unsigned product wraps around at 32 bits, and the mask keeps 31 of them, so no
    // draw is negative. The first draw is 1103515245 + 12345 = 1103527590.
    gwSetRandomSource([draws = 1u]() mutable { return long((draws = draws * 1103515245u + 12345u) & 0x7fffffffu); });
}

// Null when there is no game or its view is not a ZuGameUIView; callers have to check.
ZuContext* PlaythroughProgram::context() const {
    ZuGame* running = game();
    auto* view = running ? pf::as<ZuGameUIView>(running->view()) : nullptr;
    return view ? view->context() : nullptr;
}

void PlaythroughProgram::touch(pf::TouchPhase phase, pf::Point at, int taps) {
    app_->touch({phase, at, taps, clock_.now()});
}

void PlaythroughProgram::tap(pf::Point at, int taps) {
    // The tap count rises with each touch. Two taps give began 1, ended 1, began 2, ended 2 with a
    // round between each. No round follows the last lift, so the click is still to come when this
    // returns.
    for (int i = 1; i <= taps; ++i) {
        touch(pf::TouchPhase::Began, at, i);
        round();
        touch(pf::TouchPhase::Ended, at, i);
        if (i < taps) round();
    }
}

void PlaythroughProgram::drag(pf::Point from, pf::Point to) {
    touch(pf::TouchPhase::Began, from, 1);
    round();
    // A first small move of 3 points, before the longer steps.
    const pf::Point start{from.x + 3, from.y};
    touch(pf::TouchPhase::Moved, start, 1);
    round();
    // Steps of roughly 20 points, one per round. From (100, 100) to (203, 100) the drag starts at
    // (103, 100), has 100 points left and takes 5 steps. At least one step is made, which also
    // avoids dividing by zero.
    const int steps = std::max(1, int(std::hypot(to.x - start.x, to.y - start.y) / 20));
    for (int s = 1; s <= steps; ++s) {
        const float t = float(s) / float(steps);
        touch(pf::TouchPhase::Moved, {start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t}, 1);
        round();
    }
    touch(pf::TouchPhase::Ended, to, 1);
}

void PlaythroughProgram::skipCutScene() {
    // Looks everything up again on each call, because the overlay appears while the rounds go by.
    auto overlay = [this]() -> pf::View* {
        ZuGame* running = game();
        auto* view = running ? pf::as<ZuGameUIView>(running->view()) : nullptr;
        auto* skipping = view ? pf::as<ZuSkippableHandler>(view->skippableHandler()) : nullptr;
        return skipping ? skipping->skippableView() : nullptr;
    };
    // Waits at most 900 rounds, which is 30 seconds on the clock.
    for (int i = 0; i < 30 * 30 && !overlay(); ++i) round();
    ASSERT_NE(overlay(), nullptr) << "no cut-scene to skip";
    tapButton("Skip");
}

void PlaythroughProgram::tapView(pf::View* view, pf::Point inView) {
    // A fatal assertion leaves this function only; the caller goes on unless it checks for the
    // failure.
    ASSERT_NE(view, nullptr);
    // Pending layout is done first, so the point is converted with the frames the touch will meet.
    app_->window()->layoutIfNeeded();
    const pf::Point inWindow = view->convertPointToView(inView, app_->window());
    // The touch goes to whatever is frontmost at that point. If that is another view, the test
    // fails here instead of tapping the wrong thing.
    ASSERT_EQ(app_->window()->hitTest(inWindow), view) << "something covers " << view->description();
    tap(inWindow);
}

void PlaythroughProgram::tapButton(const std::string& title) {
    std::vector<pf::View*> views{app_->window()};
    // Searches level by level from the window, so of several buttons with the same title the one
    // nearest the window is taken.
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (auto* button = pf::as<pf::Button>(views[i]); button && button->title() == title) {
            const pf::Rect bounds = button->bounds();
            return tapView(button, {bounds.size.width / 2, bounds.size.height / 2});
        }
        for (const auto& sub : views[i]->subviews()) views.push_back(sub.get());
    }
    FAIL() << "no button " << title;
}

void PlaythroughProgram::pickChoice(const std::string& choice) {
    ASSERT_NE(context(), nullptr);
    auto* panel = pf::as<ZuDialogController>(context()->dialogController());
    ASSERT_TRUE(panel && panel->isOpen()) << "no dialog to pick " << choice << " from";
    auto* views = pf::as<ZuDefaultDialogInputHandlerDelegate>(panel->delegate());
    ASSERT_NE(views, nullptr);
    // Relies on the table showing the choices in the order of choiceObjects(): the position in the
    // list is used as the row.
    int row = 0;
    for (const auto& offered : *panel->choiceObjects()) {
        if (pf::as<ZuChoice>(offered.get())->nameText() == choice) {
            const pf::Rect rect = views->tableView()->rectForRow(*pf::IndexPath::forRow(row));
            return tapView(views->tableView(), {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
        }
        ++row;
    }
    FAIL() << choice << " is not offered";
}

void PlaythroughProgram::tapFirstLoadRow() {
    // The load screen belongs to the controller, not to a game, so this works with no game
    // running.
    ZuLoadController* loader = controller().loadController();
    ASSERT_NE(loader, nullptr);
    auto* screen = pf::as<pf::TableViewController>(loader->navContr()->topViewController());
    ASSERT_NE(screen, nullptr);
    pf::TableView* table = screen->tableView();
    const pf::Rect rect = table->rectForRow(*pf::IndexPath::forRow(0));
    tapView(table, {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
}

pf::Point PlaythroughProgram::onScreen(pf::Point inRoom) const {
    ZuContext* shown = context();
    ZuCamera* camera = shown ? shown->camera() : nullptr;
    const pf::Point origin = camera ? camera->viewOrigin() : pf::Point{};
    // With the camera's origin at (120, 0), the room point (240, 260) is at (120, 260) on the
    // screen. Without a camera the point is unchanged.
    return {inRoom.x - origin.x, inRoom.y - origin.y};
}

void PlaythroughProgram::round() {
    // Time moves first, so timers that fall due within this round fire in the run loop's turn
    // below.
    clock_.advance(kRound);
    pf::RunLoop::main().runOnce();
    // Two refreshes half a round apart make 60 a second. Going from 1.000 to 1.033 they carry the
    // times 1.017 and 1.033, while the clock itself already stands at the end of the round.
    refreshes_.tick(clock_.now() - kRound / 2);
    refreshes_.tick(clock_.now());
}

bool PlaythroughProgram::settle() {
    // At rest means no running scripts, no sends waiting and no active behavior of the player,
    // apart from a ZuActiveShowSpriteBehavior, which does not count as busy. Without a game there
    // is nothing to wait for.
    auto atRest = [this] {
        ZuGame* running = game();
        if (!running) return true;
        if (running->executingScripts()->count() != 0) return false;
        if (!running->pendingSends().empty()) return false;
        ZuItem* player = context() ? context()->player() : nullptr;
        ZuBehaviorAspect* behavior = player ? player->Behavior() : nullptr;
        ZuActiveBehavior* active = behavior ? behavior->activeBehavior() : nullptr;
        return !active || active->objClass().name() == "ZuActiveShowSpriteBehavior";
    };
    // These 12 rounds are 0.4 seconds. Without them the world could look at rest before the click
    // had started anything.
    for (int i = 0; i < 12; ++i) round();  // a tap becomes a click a tenth of a second after it lifts
    // Gives up after 1800 busy rounds, a minute on the clock, and answers false, so a script that
    // never ends cannot hang the test.
    for (int i = 0; i < 30 * 60; ++i) {
        if (atRest()) {
            for (int j = 0; j < 12; ++j) round();  // the last slides and fades end
            return true;
        }
        round();
    }
    return false;
}

std::string PlaythroughProgram::heard() {
    // A set, so an effect played several times is named once, and the names come in sorted order
    // whatever the order of playing.
    std::set<std::string> effects;
    const auto& calls = sound_.calls();
    // The position is kept between calls, so each call reports only the effects since the one
    // before.
    for (; soundsHeard_ < calls.size(); ++soundsHeard_)
        if (calls[soundsHeard_].kind == pf::SoundCall::Kind::PlayEffect) effects.insert(fileName(calls[soundsHeard_].path));
    return joined({effects.begin(), effects.end()});
}

// Reading has a side effect: the spoken lines and the sounds are used up, so a second call
// straight after shows "-" for both.
WorldState PlaythroughProgram::state() {
    WorldState world;
    world["said"] = joined(said_, " | ");
    said_.clear();
    world["sounds"] = heard();
    world["music"] = sound_.backgroundMusicState() == pf::MusicState::Playing
                         ? fileName(sound_.backgroundMusicPath())
                         : "-";
    world["menu"] = mainMenuIsOpen() ? "open" : "closed";
    ZuGame* running = game();
    ZuContext* shown = context();
    // Without a game or its context, only speech, sounds, music and menu are reported.
    if (!running || !shown) return world;

    world["room"] = nameOf(shown->roomItem());
    world["ribbon"] = ribbonText(*shown);
    world["tilt"] = pf::format("%d", int(std::lround(shown->tiltDegrees())));
    // With no camera the entry is left out.
    if (ZuCamera* camera = shown->camera()) world["camera"] = pointText(camera->viewOrigin());
    ZuItem* player = shown->player();
    world["player"] = pointText(zuPosition(*player)->point());
    // Two decimals keep tiny differences in the scale out of the text.
    world["scale"] = pf::format("%.2f", double(zuScaleFactor(*player)));
    ZuSprite* sprite = ZuSpriteAspect::of(*player)->currentSprite();
    world["sprite"] = sprite && sprite->name() ? sprite->name()->str() : "-";

    std::vector<std::string> carried;
    if (ZuInventoryAspect* inventory = shown->inventory()) {
        pf::Ref<pf::Array> items = inventory->containedItems();
        for (const auto& item : *items) carried.push_back(nameOf(item.get()));
    }
    world["inventory"] = joined(carried);
    auto* satchel = pf::as<ZuInventoryInputHandler>(shown->inventoryInputHandler());
    world["satchel"] = satchel && satchel->isOpen() ? "open" : "closed";

    for (const char* name : kItems) {
        ZuItem* item = running->itemWithName(name);
        // An item the game does not know gets no entry, which differs from "-", a known item
        // without a named state.
        if (!item) continue;
        ZuItemState* current = item->State()->current();
        world[std::string("state:") + name] = current && current->name() ? current->name()->str() : "-";
        world[std::string("in:") + name] = nameOf(item->nestedIn());
    }
    // Unlike the items, flags and counters, each puzzle gets an entry, "?" if it is not found.
    for (const char* name : kPuzzles) world[std::string("puzzle:") + name] = puzzleState(running->conditionWithName(name));
    for (const char* name : kFlags)
        if (auto* flag = pf::as<ZuFlag>(running->conditionWithName(name))) world[std::string("flag:") + name] = flag->flag() ? "YES" : "NO";
    for (const char* name : kCounters)
        if (auto* counter = pf::as<ZuCounter>(running->conditionWithName(name)))
            world[std::string("counter:") + name] = pf::format("%d", counter->count());

    // The choices enabled in the dialog itself, whether or not it is on the screen.
    std::vector<std::string> enabled;
    if (auto* dialog = pf::as<ZuDialog>(running->dialogWithName(kDialog))) {
        pf::Ref<pf::Array> choices = dialog->enabledChoices();
        for (const auto& choice : *choices) enabled.push_back(pf::as<ZuChoice>(choice.get())->nameText());
    }
    world["enabled"] = joined(enabled);
    std::vector<std::string> offered;
    auto* panel = pf::as<ZuDialogController>(shown->dialogController());
    // What an open panel shows at this moment; with the panel closed this reads "-" even if
    // choices are enabled.
    if (panel && panel->isOpen())
        for (const auto& choice : *panel->choiceObjects()) offered.push_back(pf::as<ZuChoice>(choice.get())->nameText());
    world["offered"] = joined(offered);
    return world;
}
