/*
 * Runs the self-tests at launch and creates the first game when they report success. Each game
 * passes through setGameLoadDirPath and startGame, whether it is new or decoded from the save
 * file, and clearExistingGame takes the earlier one off the screen. Loading keeps the earlier game
 * in reserve and puts it back if the saved one cannot be resumed. Apart from the games, the
 * delegate builds a managed object store on demand, from model to coordinator to context, and
 * saves its changes at termination. The window, main view, menu and expand button must be set
 * before launch.
 */
#include "apps/demo/app_delegate.h"

#include <cstdlib>
#include <filesystem>

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/game_view.h"
#include "apps/demo/engine/puzzle.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/files.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "platform/ui/message_panel.h"
#include "platform/ui/corner_menu.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/selftest/unit_test_controller.h"

PF_DEFINE_CLASS(DemoAppDelegate)

using demo::ZuGame;

DemoAppDelegate::~DemoAppDelegate() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void DemoAppDelegate::applicationDidFinishLaunching(pf::Object*) {
    window_->makeKeyAndVisible();
    // Registered before the tests start, so their report cannot be missed.
    pf::NotificationCenter::defaultCenter().addObserver(this, pf::sel("didFinishUnitTests:"), kZuDidPassUnitTests,
                                                        nullptr);
    // The runner keeps itself until it reports; its report releases it.
    pf::Ref<ZuUnitTestController> runner = pf::make<ZuUnitTestController>();
    // Balanced by the release in didFinishUnitTests; the local reference alone would end with this
    // method.
    runner->retain();
    runner->init();
    runner->runUnitTests(window_);
}

void DemoAppDelegate::didFinishUnitTests(pf::Notification* notification) {
    if (auto* runner = pf::as<ZuUnitTestController>(notification ? notification->object() : nullptr))
        runner->release();
    // The tests ran in the window, so the menu is brought back to the front of the main view
    // before it is toggled.
    mainView_->bringSubviewToFront(mainMenuView_);
    toggleMainMenuAnimated(false);
    createNewGame();
}

void DemoAppDelegate::applicationWillTerminate(pf::Object*) {
    // Tests the field and not the accessor, which would create the whole store just to find that
    // nothing needs saving.
    if (!managedObjectContext_ || !managedObjectContext_->hasChanges()) return;
    std::string error;
    if (!managedObjectContext_->save(error)) unresolvedError(error, kStoreFileName);
}

void DemoAppDelegate::newGame(pf::Object*) {
    clearExistingGame();
    createNewGame();
    // Toggled after createNewGame, so closing the menu resumes the new game.
    toggleMainMenu(this);
}

void DemoAppDelegate::saveGame(pf::Object*) {
    if (!game_) return;
    pf::Ref<pf::Data> data = ZuEncode(game_);
    const std::string folder = applicationDocumentsDirectory();
    // The conditions run in order and stop at the first failure: no encoded data, no folder, or no
    // written file. All lead to the same message, and the game goes on.
    if (!data || !pf::files::createDirectories(folder) ||
        !pf::files::writeFileAtomically(saveFilePath(), data->bytes()))
        showMessage(pf::format("The game could not be saved to %s.", saveFilePath()));
}

void DemoAppDelegate::loadGame(pf::Object*) {
    // The running game stays until the saved one has decoded and woken.
    std::string error;
    pf::Ref<pf::Object> decoded = ZuDecodePath(saveFilePath(), &error, &ZuGame::staticClass());
    // Null when decoding failed or gave an object of another class; either way the running game
    // has not been touched yet.
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(decoded.get()));
    if (!loaded) {
        // An existing file means the save is unreadable, and the decoder's error is shown;
        // otherwise the player simply has no save.
        showMessage(pf::files::exists(saveFilePath()) ? pf::format("The saved game cannot be read: %s", error)
                                                      : std::string("There is no saved game yet."));
        return;
    }
    // Keeps the earlier game alive while clearExistingGame drops game_, so that the failure path
    // can restore it.
    pf::Ref<ZuGame> running = game_;
    clearExistingGame();
    game_ = loaded;
    try {
        setGameLoadDirPath();
        game_->awakeFromCoder();
        auto* view = pf::as<demo::ZuGameUIView>(game_->view());
        // Checked before startGame, so a game without a context does not reach the screen.
        ZU_ASSERT(view && view->context(), "The saved game has no view with a context");
        view->context()->dumpLayers();
        startGame();
    } catch (const pf::Failure& failure) {
        // The failure may come before or after the start, so the game is stopped just when it is
        // the current one.
        if (ZuGame::game() == game_.get()) game_->stop();
        if (auto* view = pf::as<pf::View>(game_->view())) view->removeFromSuperview();
        game_ = running;
        // The earlier game was stopped and its view removed, so it goes through startGame again;
        // with no earlier game, game_ stays null.
        if (game_) startGame();
        showMessage(pf::format("The saved game cannot be resumed: %s", failure.what()));
        return;
    }
    toggleMainMenu(this);
}

void DemoAppDelegate::toggleMainMenu(pf::Object*) { toggleMainMenuAnimated(true); }

bool DemoAppDelegate::mainMenuIsUnfolded() const { return pf::cornerMenuIsOpen(*mainMenuView_, *mainView_); }

void DemoAppDelegate::toggleMainMenuAnimated(bool animated) {
    // The expand button's size tells how much of the menu remains visible when closed. The
    // callback pauses the current game on opening and resumes it on closing, and does nothing when
    // no game is current.
    pf::toggleCornerMenu(*mainMenuView_, *mainView_, expandButton_->bounds().size, animated, kMenuDuration,
                         [](bool opening) {
                             ZuGame* current = ZuGame::game();
                             if (!current) return;
                             if (opening) current->pause();
                             else current->resume();
                         });
}

// The game loads its files from the folder that holds the first room's file, so this comes before
// any item is loaded by name.
void DemoAppDelegate::setGameLoadDirPath() {
    const std::string path = pf::Bundle::main().pathForResource(kFirstRoom, "zu");
    ZU_ASSERT(!path.empty(), "No %s.zu in %s", kFirstRoom, pf::Bundle::main().resourcePath());
    game_->setLoadDirPath(std::filesystem::path(path).parent_path().string());
}

void DemoAppDelegate::startGame() {
    auto* view = pf::as<pf::View>(game_->view());
    ZU_ASSERT(view, "The game has no view");
    view->setFrame(mainView_->bounds());
    mainView_->addSubview(view);
    // Adding the game view puts it above the menu, so the menu is raised again before the game
    // starts.
    mainView_->bringSubviewToFront(mainMenuView_);
    game_->start();
}

// The order matters: the load folder is set before the items load, the context is given to the
// game view before it changes room and inventory, and the root puzzle is activated in a context
// that already has all of these.
void DemoAppDelegate::createNewGame() {
    game_ = pf::make<ZuGame>();
    game_->init();
    setGameLoadDirPath();
    startGame();
    demo::ZuItem* room = game_->getOrLoadItemWithName(kFirstRoom);
    demo::ZuItem* inventory = game_->getOrLoadItemWithName(kInventory);
    pf::Ref<demo::ZuContext> context = demo::ZuContext::contextWithPlayerNamed(kPlayer);
    // The context is used by every later step, so a missing player stops the setup here.
    ZU_ASSERT(context && context->player(), "No player %s", kPlayer);
    auto* view = pf::as<demo::ZuGameUIView>(game_->view());
    ZU_ASSERT(view, "The game has no game view");
    view->changeToContext(context);
    context->changeToRoom(room, pf::String::make(kFirstViewOrigin));
    context->changeToInventory(inventory);
    demo::ZuPuzzle* root = game_->puzzleWithName(kRootPuzzle);
    ZU_ASSERT(root, "No puzzle %s", kRootPuzzle);
    root->activatePuzzle(context);
    context->dumpLayers();
}

void DemoAppDelegate::clearExistingGame() {
    if (!game_) return;
    // A decoded game that failed before starting is not the current one, and must not stop another
    // game.
    if (ZuGame::game() == game_.get()) game_->stop();
    if (auto* view = pf::as<pf::View>(game_->view())) view->removeFromSuperview();
    game_ = nullptr;
}

std::string DemoAppDelegate::applicationDocumentsDirectory() const { return pf::files::documentsPath(); }

std::string DemoAppDelegate::saveFilePath() const {
    return (std::filesystem::path(applicationDocumentsDirectory()) / kSaveFileName).string();
}

// Built on first use and kept; the coordinator asks for it when it is created itself.
pf::ManagedObjectModel* DemoAppDelegate::managedObjectModel() {
    if (!managedObjectModel_) managedObjectModel_ = pf::ManagedObjectModel::mergedModelFromMainBundle();
    return managedObjectModel_.get();
}

pf::PersistentStoreCoordinator* DemoAppDelegate::persistentStoreCoordinator() {
    if (persistentStoreCoordinator_) return persistentStoreCoordinator_.get();
    persistentStoreCoordinator_ = pf::PersistentStoreCoordinator::createWithModel(managedObjectModel());
    const std::string folder = applicationDocumentsDirectory();
    // The store file lives in this folder, so the folder is created before the store is opened.
    pf::files::createDirectories(folder);
    const std::string path = (std::filesystem::path(folder) / kStoreFileName).string();
    std::string error;
    // The field is already set at this point, but a failure ends the process, so no caller
    // receives a coordinator without its store.
    if (!persistentStoreCoordinator_->addSQLiteStoreAtPath(path, error)) unresolvedError(error, path);
    return persistentStoreCoordinator_.get();
}

// The first call builds the coordinator and, through it, the model; later calls return the same
// context.
pf::ManagedObjectContext* DemoAppDelegate::managedObjectContext() {
    if (managedObjectContext_) return managedObjectContext_.get();
    if (pf::PersistentStoreCoordinator* coordinator = persistentStoreCoordinator()) {
        managedObjectContext_ = pf::make<pf::ManagedObjectContext>();
        managedObjectContext_->setPersistentStoreCoordinator(coordinator);
    }
    return managedObjectContext_.get();
}

void DemoAppDelegate::showMessage(const std::string& text) {
    // The text is passed as an argument and not as the format, so a percent sign in a path or
    // error is printed as it stands.
    pf::log("%s", text.c_str());
    lastMessage_ = text;
    // Without a main view the message is still logged and kept in lastMessage_.
    if (mainView_) messagePanel_ = pf::MessagePanel::show(mainView_, text).get();
}

// Does not return: it logs the error and exits, so callers need no path for carrying on after a
// store failure.
void DemoAppDelegate::unresolvedError(const std::string& error, const std::string& detail) {
    pf::log("Unresolved error %@, %@", pf::String::make(error), pf::String::make(detail));
    std::exit(EXIT_FAILURE);
}

// The unit test observer finds didFinishUnitTests: by this selector name, so the two spellings
// must agree.
void DemoAppDelegate::describe(pf::ClassBuilder<DemoAppDelegate>& c) {
    c.field("managedObjectModel", &DemoAppDelegate::managedObjectModel_)
        .field("managedObjectContext", &DemoAppDelegate::managedObjectContext_)
        .field("persistentStoreCoordinator", &DemoAppDelegate::persistentStoreCoordinator_)
        .field("game", &DemoAppDelegate::game_)
        .field("window", &DemoAppDelegate::window_)
        .field("mainView", &DemoAppDelegate::mainView_)
        .field("mainMenuView", &DemoAppDelegate::mainMenuView_)
        .field("expandButton", &DemoAppDelegate::expandButton_)
        .op("applicationDidFinishLaunching:", &DemoAppDelegate::applicationDidFinishLaunching)
        .op("didFinishUnitTests:", &DemoAppDelegate::didFinishUnitTests)
        .op("applicationWillTerminate:", &DemoAppDelegate::applicationWillTerminate)
        .op("newGame:", &DemoAppDelegate::newGame)
        .op("saveGame:", &DemoAppDelegate::saveGame)
        .op("loadGame:", &DemoAppDelegate::loadGame)
        .op("toggleMainMenu:", &DemoAppDelegate::toggleMainMenu);
}
