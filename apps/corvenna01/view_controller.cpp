/*
 * Takes the player through new game, save and load, with the running game held in game_. A new or
 * loaded game gets its load folder from setGameLoadDirPath before startGame puts it on screen.
 * createNewGame then builds the context and posts a notification that brings control back to
 * didWarmUp for the intro. Loading is handed to a ZuLoadController, which reports through
 * playerDidSelectGame, playerCouldNotLoad or playerDidCancelLoad. Menu actions end in
 * toggleMainMenuAnimated, which needs the menu view and the expand button to be set.
 */
#include "apps/corvenna01/view_controller.h"

#include <filesystem>

#include "platform/ui/message_panel.h"
#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/date.h"
#include "platform/runtime/failure.h"
#include "platform/ui/corner_menu.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/saves/save_store.h"
#include "zuvalo/scripts/script.h"

PF_DEFINE_CLASS(Corvenna01ViewController)

Corvenna01ViewController::~Corvenna01ViewController() {
    // The observers were added with this object as the target, so they are removed before it goes
    // away.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void Corvenna01ViewController::applicationDidFinishLaunching(pf::Object*) {
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // Both observers are in place before the tests start, since the report can arrive while
    // runUnitTests is still running.
    center.addObserver(this, pf::sel("didFinishUnitTests:"), "kZuDidPassUnitTests", nullptr);
    center.addObserver(this, pf::sel("didWarmUp:"), "kZuWarmedUpNotification", nullptr);
    // Passing tests report before runUnitTests returns, which releases the runner.
    pf::Ref<ZuUnitTestController> runner = pf::make<ZuUnitTestController>();
    // The member lets didFinishUnitTests recognise its own runner, while the local reference keeps
    // the runner alive until runUnitTests returns, even after the member is cleared.
    unitTestController_ = runner;
    runner->init();
    runner->runUnitTests(view());
}

void Corvenna01ViewController::didFinishUnitTests(pf::Notification* notification) {
    // A report from another runner leaves this one held.
    if (notification && notification->object() == unitTestController_.get()) unitTestController_ = nullptr;
    // The tests ran over the same view, so the menu is raised above whatever they added.
    if (mainMenuView_) view()->bringSubviewToFront(mainMenuView_);
}

// Needs game_ to be set. The folder is taken from the first room's file: a path of
// /data/game/generalAssemblyHall.zu gives /data/game.
void Corvenna01ViewController::setGameLoadDirPath() {
    std::string path = pf::Bundle::main().pathForResource(kFirstRoom, "zu");
    ZU_ASSERT(!path.empty(), "No %s.zu in %s", kFirstRoom, pf::Bundle::main().resourcePath().c_str());
    game_->setLoadDirPath(std::filesystem::path(path).parent_path().string());
}

// Takes the game apart before dropping the reference: it is stopped, its delayed sends are
// replaced by an empty array, its view leaves the screen and its holdings are let go. With no game
// there is nothing to do, so a second call does no harm.
bool Corvenna01ViewController::clearExistingGame() {
    if (!game_) return true;
    // A loaded game that failed before it started was never made the current one.
    if (ZuGame::game() == game_.get()) game_->stop();
    // Delayed sends hold their receivers, the game among them.
    pf::setValueForKey(game_, pf::MutableArray::make(), "pendingSends");
    if (auto* gameView = pf::as<pf::View>(game_->view())) gameView->removeFromSuperview();
    game_->letGoOfHoldings();
    game_ = nullptr;
    return true;
}

// Starts the game before asking for its view, then fits that view to the controller's bounds. Both
// new and loaded games come through here, with game_ and its load folder already set.
void Corvenna01ViewController::startGame() {
    pf::Rect bounds = view()->bounds();
    game_->start();
    auto* gameView = pf::as<pf::View>(game_->view());
    ZU_ASSERT(gameView, "The game has no view");
    gameView->setFrame(bounds);
    view()->addSubview(gameView);
    // The game view has just been added and would cover the menu, so the menu is raised again.
    if (mainMenuView_) view()->bringSubviewToFront(mainMenuView_);
    pf::Ref<pf::Array> contexts = game_->contexts();
    for (const auto& context : *contexts)
        if (auto* shown = pf::as<ZuContext>(context.get())) shown->dumpLayers();
}

// Starts an empty game first and then loads the room, inventory and player into it by name. The
// context is connected to the game view before it gets its camera and inventory. Callers clear the
// earlier game beforehand, because game_ is simply replaced here.
void Corvenna01ViewController::createNewGame() {
    auto seriesInfo = pf::MutableDictionary::make();
    seriesInfo->setObjectForKey(pf::Date::now(), "kZuSeriesDate");
    seriesInfo->setObjectForKey(pf::Number::withInt(1), "kZuGameVersion");
    auto userData = pf::MutableDictionary::make();
    // saveToFile reads this dictionary back under the same key; a game without it cannot be saved.
    userData->setObjectForKey(seriesInfo, "kZuGameSeriesInfo");

    game_ = pf::make<ZuGame>();
    game_->initWithUserData(userData);
    setGameLoadDirPath();
    startGame();

    game_->getOrLoadItemWithName(kFirstRoom);
    ZuItem* inventoryItem = game_->getOrLoadItemWithName(kInventory);
    ZuItem* player = game_->getOrLoadItemWithName(kPlayer);
    // What a file that failed would have declared is missing: its error was reported, so the game
    // stops here rather than fail again on what is missing.
    if (!game_->failedZuFiles().empty())
        pf::fail(pf::format("The game cannot start: %s did not load (see the error above)", game_->failedZuFiles()[0]));

    auto context = pf::make<ZuContext>();
    context->initWithPlayer(player);
    context->tiltTo(kTiltDegrees);
    auto* gameView = pf::as<ZuGameUIView>(game_->view());
    gameView->changeToContext(context);
    ZuCamera* camera = game_->cameraWithName(kFirstCamera);
    ZU_ASSERT(camera, "No camera %s", kFirstCamera);
    context->changeToCamera(camera);
    ZU_ASSERT(inventoryItem && inventoryItem->aspect<ZuInventoryAspect>(), "%s has no inventory", kInventory);
    context->changeToInventory(inventoryItem->aspect<ZuInventoryAspect>());

    // Posted after one round rather than at once, with the context as its object, which didWarmUp
    // passes on to the intro script.
    game_->postNotificationAfterRounds(pf::Notification::create("kZuWarmedUpNotification", context), 1);
}

void Corvenna01ViewController::didWarmUp(pf::Notification* notification) {
    // The game may have been cleared between the posting and the delivery.
    if (!game_) return;
    ZuScript* intro = game_->scriptWithName(kIntroScript);
    ZU_ASSERT(intro, "No script %s", kIntroScript);
    game_->executeScriptContext(intro, notification->object());
}

void Corvenna01ViewController::saveToFile(const std::string&) {
    if (!game_) return;
    pf::MutableDictionary* userData = game_->userData();
    auto* seriesInfo = pf::as<pf::Dictionary>(userData ? userData->objectForKey("kZuGameSeriesInfo") : nullptr);
    // Stays false when the series information is missing, when the store answers false and when it
    // throws, so these cases all end in the same message to the player.
    bool saved = false;
    if (!seriesInfo) {
        pf::log("Cannot save the game: it has no series information");
    } else {
        try {
            saved = ZuSaveManager::defaultManager()->saveGameSeries(game_, seriesInfo);
        } catch (const pf::Failure& failure) {
            pf::log("Cannot save the game: %s", failure.what());
        }
    }
    if (saved) return;
    pf::log("The game was not saved");
    showMessage(kNotSavedMessage);
}

void Corvenna01ViewController::showMessage(const std::string& text) {
    pf::Ref<pf::MessagePanel> panel = pf::MessagePanel::show(view(), text);
    // The member is a weak reference, so it does not keep the panel alive; the view the panel was
    // added to does.
    messagePanel_ = panel;
}

void Corvenna01ViewController::loadFromFile(const std::string&) {
    // The running game is dropped before the load screens open, so cancelling does not bring it
    // back.
    if (!clearExistingGame()) return;
    // With no saves the delegate hears of the cancel, and drops the controller, inside activate.
    pf::Ref<ZuLoadController> loader = pf::make<ZuLoadController>();
    // The member is set before activate because a callback may clear it during that call; the
    // local reference keeps the loader alive until activate returns.
    loadController_ = loader;
    loader->initWithViewDelegate(view(), this);
    loader->activate();
}

void Corvenna01ViewController::playerDidCancelLoad() { loadController_ = nullptr; }

void Corvenna01ViewController::playerCouldNotLoad(pf::String*) { showMessage(kDamagedMessage); }

void Corvenna01ViewController::playerDidSelectGame(ZuGame* game) {
    // Holds the game through this whole method, also when the failure path clears game_.
    pf::Ref<ZuGame> loaded(game);
    try {
        game_ = loaded;
        setGameLoadDirPath();
        game_->awakeFromCoder();
        auto* gameView = pf::as<ZuGameUIView>(game_->view());
        ZuContext* context = gameView ? gameView->context() : nullptr;
        // Checked before startGame, so a game lacking one of these is neither started nor added to
        // the view.
        if (!context || !context->player() || !context->camera())
            pf::fail(pf::format("it has no game view with a context, a player and a camera (view %@)", game_->view()));
        startGame();
        context->changeToCamera(context->camera());
    } catch (const pf::Failure& failure) {
        // Back to where the load screens' cancel leaves the player, with the reason shown.
        pf::log("Cannot load the saved game: %s", failure.what());
        // Also works for a game that failed before starting, since clearExistingGame stops just
        // the current game.
        clearExistingGame();
        playerDidCancelLoad();
        showMessage(kNotLoadedMessage);
        return;
    }
    // Comes after startGame, so the callback that resumes on closing finds the loaded game as the
    // current one.
    toggleMainMenuAnimated(true);
    loadController_ = nullptr;
}

bool Corvenna01ViewController::mainMenuIsOpen() { return pf::cornerMenuIsOpen(*mainMenuView_, *view()); }

void Corvenna01ViewController::toggleMainMenuAnimated(bool animated) {
    // The callback looks up the current game when it runs instead of capturing one, so it acts on
    // whichever game is current then, or on none.
    pf::toggleCornerMenu(*mainMenuView_, *view(), expandButton_->bounds().size, animated, 0.5, [](bool opening) {
        ZuGame* current = ZuGame::game();
        if (!current) return;
        if (opening) current->pause();
        else current->resume();
    });
}

void Corvenna01ViewController::toggleMainMenu(pf::Object*) {
    // Without a game the menu stays as it is, because there would be nothing to return to behind
    // it.
    if (game_) toggleMainMenuAnimated(true);
}

void Corvenna01ViewController::newGame(pf::Object*) {
    if (!clearExistingGame()) return;
    createNewGame();
    // The new game is already current here, so closing the menu resumes that game and not the
    // cleared one.
    toggleMainMenuAnimated(true);
}

void Corvenna01ViewController::saveGame(pf::Object*) { saveToFile(kSaveFileName); }

void Corvenna01ViewController::loadGame(pf::Object*) { loadFromFile(kSaveFileName); }

// Notifications and buttons reach the methods through these selector names, so a name changed here
// must also change where pf::sel uses it.
void Corvenna01ViewController::describe(pf::ClassBuilder<Corvenna01ViewController>& c) {
    c.field("mainMenuView", &Corvenna01ViewController::mainMenuView_)
        .field("expandButton", &Corvenna01ViewController::expandButton_)
        .field("game", &Corvenna01ViewController::game_)
        .field("loadController", &Corvenna01ViewController::loadController_)
        .field("messagePanel", &Corvenna01ViewController::messagePanel_)
        .op("applicationDidFinishLaunching:", &Corvenna01ViewController::applicationDidFinishLaunching)
        .op("didFinishUnitTests:", &Corvenna01ViewController::didFinishUnitTests)
        .op("didWarmUp:", &Corvenna01ViewController::didWarmUp)
        .op("playerDidCancelLoad", &Corvenna01ViewController::playerDidCancelLoad)
        .op("playerDidSelectGame:", &Corvenna01ViewController::playerDidSelectGame)
        .op("playerCouldNotLoad:", &Corvenna01ViewController::playerCouldNotLoad)
        .op("toggleMainMenu:", &Corvenna01ViewController::toggleMainMenu)
        .op("newGame:", &Corvenna01ViewController::newGame)
        .op("saveGame:", &Corvenna01ViewController::saveGame)
        .op("loadGame:", &Corvenna01ViewController::loadGame);
}
