#pragma once
// The Demo's application delegate: it runs the self-tests over the window, then builds the demo
// game at once, and offers New, Save and Load through a menu panel that folds away into the top
// right corner of the main view. A game is saved whole as "SavedGame.zubin" in the documents
// folder. The object store is built only when first asked for; nothing in the Demo asks.

#include <string>

#include "apps/demo/engine/game.h"
#include "platform/foundation/notification_center.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/window.h"

class DemoAppDelegate final : public pf::Object {
    PF_OBJECT(DemoAppDelegate, pf::Object)
public:
    static constexpr const char* kFirstRoom = "osmundsApartment";
    static constexpr const char* kInventory = "osmundsInventory";
    static constexpr const char* kPlayer = "osmund";
    static constexpr const char* kFirstViewOrigin = "left";
    static constexpr const char* kRootPuzzle = "root";
    static constexpr const char* kSaveFileName = "SavedGame.zubin";
    static constexpr const char* kStoreFileName = "Demo.sqlite";
    static constexpr double kMenuDuration = 0.5;

    DemoAppDelegate() = default;
    ~DemoAppDelegate() override;

    // Application events.
    void applicationDidFinishLaunching(pf::Object* application);
    void didFinishUnitTests(pf::Notification* notification);
    void applicationWillTerminate(pf::Object* application);

    // Menu actions; the sender is ignored.
    void newGame(pf::Object* sender);
    void saveGame(pf::Object* sender);
    void loadGame(pf::Object* sender);
    void toggleMainMenu(pf::Object* sender);

    // Folds an unfolded menu away (the game resumes) or unfolds a folded one over the main view
    // (the game pauses), over kMenuDuration seconds when animated.
    void toggleMainMenuAnimated(bool animated);
    bool mainMenuIsUnfolded() const;
    // The folder of the bundle's "osmundsApartment.zu".
    void setGameLoadDirPath();
    void startGame();
    void createNewGame();
    void clearExistingGame();
    std::string applicationDocumentsDirectory() const;
    std::string saveFilePath() const;

    // The object store, each piece built on its first request. A store that cannot be opened or
    // saved is logged as "Unresolved error %@, %@" and ends the program.
    pf::ManagedObjectModel* managedObjectModel();
    pf::PersistentStoreCoordinator* persistentStoreCoordinator();
    pf::ManagedObjectContext* managedObjectContext();
    bool hasManagedObjectContext() const { return managedObjectContext_ != nullptr; }

    demo::ZuGame* game() const { return game_.get(); }
    void setGame(demo::ZuGame* game) { game_ = game; }
    pf::Window* window() const { return window_.get(); }
    void setWindow(pf::Window* window) { window_ = window; }
    pf::View* mainView() const { return mainView_.get(); }
    void setMainView(pf::View* view) { mainView_ = view; }
    pf::View* mainMenuView() const { return mainMenuView_.get(); }
    void setMainMenuView(pf::View* view) { mainMenuView_ = view; }
    pf::Button* expandButton() const { return expandButton_.get(); }
    void setExpandButton(pf::Button* button) { expandButton_ = button; }
    // The line the player last saw about a failed save or load, or empty, and the panel that shows
    // it over the main view until a tap.
    const std::string& lastMessage() const { return lastMessage_; }
    pf::View* messagePanel() const { return messagePanel_.get(); }

private:
    // Tells the player (and the log) what went wrong.
    void showMessage(const std::string& text);
    [[noreturn]] static void unresolvedError(const std::string& error, const std::string& detail);

    pf::Ref<pf::ManagedObjectModel> managedObjectModel_;
    pf::Ref<pf::ManagedObjectContext> managedObjectContext_;
    pf::Ref<pf::PersistentStoreCoordinator> persistentStoreCoordinator_;
    pf::Ref<demo::ZuGame> game_;
    pf::Ref<pf::Window> window_;
    pf::Ref<pf::View> mainView_;
    pf::Ref<pf::View> mainMenuView_;
    pf::Ref<pf::Button> expandButton_;
    std::string lastMessage_;
    pf::Weak<pf::View> messagePanel_;
    static void describe(pf::ClassBuilder<DemoAppDelegate>& c);
};
