/*
 * Runs the Demo program headless for the tests: launches and quits it, turns taps and drags into
 * touches, moves game time on by hand and sums up what is shown as one line of text. Time stands
 * still between calls of round(), which moves the run loop's clock and the game's link together;
 * tap(), drag() and settle() advance the game through it. The lookups start from the delegate's
 * current game, so a test can replace the game and go on with the same helpers.
 */
#include "tests/demo_app/demo_program.h"

#include "apps/demo/engine/game_view.h"
#include "apps/demo/engine/input/dialog.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/walk_behavior.h"
#include "apps/demo/main_interface.h"
#include "apps/demo/program.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/kvc.h"
#include "zuvalo/presentation/dialog_panel.h"

void DemoProgram::SetUp() {
    installDemoClasses();
    // The clock is in place before the launch, so delayed performs asked for while launching are
    // timed by it and not by real time. It belongs to the fixture, so TearDown takes it out of the
    // run loop, which lives on.
    pf::RunLoop::main().setClock(&clock);
    launch();
}

void DemoProgram::TearDown() {
    quit();
    pf::RunLoop::main().setClock(nullptr);
}

void DemoProgram::launch() {
    pf::WindowOptions options;
    options.headless = true;
    app = pf::Application::create(options);
    delegate = loadDemoMainInterface(*app);
    pf::perform(delegate, "applicationDidFinishLaunching:", {app.get()});
}

void DemoProgram::quit() {
    // A test may quit by itself; the call from TearDown then finds no delegate and does nothing.
    if (!delegate) return;
    pf::perform(delegate, "applicationWillTerminate:", {app.get()});
    delegate->clearExistingGame();
    // The main run loop outlives this program, so its performs are cancelled before the delegate
    // and the application are released.
    pf::RunLoop::main().cancelPerforms(nullptr);
    delegate = nullptr;
    app = nullptr;
}

// Null without a game or when its view is not a ZuGameUIView. state() and ribbonLine() check for
// that; settle() does not and needs a running game.
demo::ZuContext* DemoProgram::context() const {
    auto* view = game() ? pf::as<demo::ZuGameUIView>(game()->view()) : nullptr;
    return view ? view->context() : nullptr;
}

demo::ZuDialogInputHandler* DemoProgram::dialogHandler() const {
    return context() ? pf::as<demo::ZuDialogInputHandler>(context()->dialogInputHandler()) : nullptr;
}

demo::ZuItem* DemoProgram::item(const std::string& name) const { return game()->itemWithName(name); }

void DemoProgram::tap(pf::Point at, int taps) {
    // The index doubles as the tap count: two taps send began and ended with 1, then with 2, all
    // at the same clock time, and only then does the game get a round.
    for (int i = 1; i <= taps; ++i) {
        app->touch({pf::TouchPhase::Began, at, i, clock.now()});
        app->touch({pf::TouchPhase::Ended, at, i, clock.now()});
    }
    round();
}

void DemoProgram::drag(pf::Point from, pf::Point to) {
    // As a finger does: the first move is a small one, on the item picked up.
    app->touch({pf::TouchPhase::Began, from, 1, clock.now()});
    app->touch({pf::TouchPhase::Moved, {from.x + 2, from.y}, 1, clock.now()});
    round();
    const int steps = 4;
    // Moves in quarters of the way: from x 100 to 300 they land on 150, 200, 250 and 300. The last
    // is already at the target, so the finger lifts where the game last saw it.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        app->touch({pf::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 1, clock.now()});
        round();
    }
    app->touch({pf::TouchPhase::Ended, to, 1, clock.now()});
    round();
}

pf::Point DemoProgram::buttonCentre(const std::string& title) const {
    pf::View* menu = delegate->mainMenuView();
    for (const auto& view : menu->subviews())
        if (auto* button = pf::as<pf::Button>(view.get()); button && button->title() == title) {
            // The button's frame is relative to the menu, so the menu's origin is added to reach
            // window points.
            const pf::Rect frame = button->frame();
            return {menu->frame().origin.x + frame.origin.x + frame.size.width / 2,
                    menu->frame().origin.y + frame.origin.y + frame.size.height / 2};
        }
    ADD_FAILURE() << "no button " << title;
    return {};
}

// Rows count from 0: with the panel's top at 200 and rows 40 high, row 1 gives 200 + 40 * 1.5 =
// 260. The dialog handler must exist, as it is used unchecked.
pf::Point DemoProgram::dialogRow(int row) const {
    ZuDialogControllerDelegate* views = zuDialogViews(dialogHandler()->delegate());
    return {240, views->dialogView()->frame().origin.y + views->tableView()->rowHeight() * (row + 0.5f)};
}

void DemoProgram::round() {
    // The time moves even without a game; only the refreshes need one. Both carry the same time,
    // so a round stays one step of 1/30 s.
    now += 1.0 / 30;
    clock.set(now);
    if (!game()) return;
    game()->link()->refresh(now);
    game()->link()->refresh(now);
}

int DemoProgram::settle(int limit) {
    demo::ZuItem* player = context()->player();
    // A walk still pending counts too; otherwise settle() could stop before the walk has begun. A
    // result equal to the limit can mean that the player is still walking; the default 600 rounds
    // are 20 s of game time.
    auto walking = [&] {
        return pf::as<demo::ZuActiveWalkBehavior>(player->currentBehavior()) ||
               pf::as<demo::ZuWalkBehavior>(player->pendingBehavior());
    };
    int rounds = 0;
    for (; walking() && rounds < limit; ++rounds) round();
    return rounds;
}

namespace {

// Depth first: the layer itself, then each sublayer with all below it, in order.
ZuTextLayer* firstTextLayer(pf::Layer& layer) {
    if (auto* text = pf::as<ZuTextLayer>(&layer)) return text;
    for (const pf::Ref<pf::Layer>& sub : layer.sublayers())
        if (ZuTextLayer* text = firstTextLayer(*sub)) return text;
    return nullptr;
}

// A composite comes before its children, and they are visited even when it is unsolved, so a
// partly solved group still shows its solved members.
void addSolved(demo::ZuPuzzle& puzzle, std::string& out) {
    if (puzzle.isSolved()) out += " " + puzzle.name()->str();
    if (auto* composite = pf::as<demo::ZuPuzzleComposite>(&puzzle))
        for (const pf::Ref<pf::Object>& child : composite->children()->items())
            addSolved(*pf::as<demo::ZuPuzzle>(child.get()), out);
}

}  // namespace

// Gives, for example, hall@west dialog[a b] "Hello" solved: p q. The dialog and the quoted line
// drop out when absent, while "solved:" stays even with no names after it.
std::string DemoProgram::state() const {
    demo::ZuContext* shown = context();
    if (!shown || !shown->room()) return "no game";
    std::string out = shown->room()->nameText() + "@" + (shown->viewOriginName() ? shown->viewOriginName()->str() : "-");
    if (demo::ZuDialogInputHandler* dialog = dialogHandler(); dialog && dialog->isActive()) {
        out += " dialog[";
        for (const pf::Ref<pf::Object>& id : dialog->activeDialog()->currentChoices()->items())
            out += (out.back() == '[' ? "" : " ") + id->description();
        out += "]";
    }
    if (ZuTextLayer* line = ribbonLine(); line && line->text()) out += " \"" + line->text()->str() + "\"";
    out += " solved:";
    if (demo::ZuPuzzle* root = game()->puzzleWithName(DemoAppDelegate::kRootPuzzle)) addSolved(*root, out);
    return out;
}

ZuTextLayer* DemoProgram::ribbonLine() const {
    demo::ZuContext* shown = context();
    return shown ? firstTextLayer(*shown->ribbonLayer()) : nullptr;
}

pf::Color* DemoProgram::ribbonColor() const {
    ZuTextLayer* line = ribbonLine();
    return line ? line->fillColor() : nullptr;
}
