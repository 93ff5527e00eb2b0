#pragma once
// The game's one view controller: it owns the running game, builds a new game with its player,
// inventory, camera and context, starts the intro once the game has run a round, and carries the
// main menu that pauses and resumes the game. The menu is open while it covers the screen; closed,
// only its lower left corner, of the expand button's size, shows in the top right corner.

#include <string>

#include "platform/foundation/notification_center.h"
#include "platform/ui/button.h"
#include "platform/ui/view_controller.h"
#include "zuvalo/saves/load_screens.h"
#include "zuvalo/selftest/unit_test_controller.h"
#include "zuvalo/world/game.h"

class Corvenna01ViewController final : public pf::ViewController {
    PF_OBJECT(Corvenna01ViewController, pf::ViewController)
public:
    static constexpr const char* kFirstRoom = "generalAssemblyHall";
    static constexpr const char* kInventory = "tolliversInventory";
    static constexpr const char* kPlayer = "tolliver";
    static constexpr const char* kFirstCamera = "generalAssemblyHallCam";
    static constexpr const char* kIntroScript = "intro";
    static constexpr float kTiltDegrees = 90.0f;
    static constexpr const char* kSaveFileName = "Default Save.zubin";
    // What the player is told when a save or a load fails (the reason goes to the log).
    static constexpr const char* kNotSavedMessage = "The game could not be saved.";
    static constexpr const char* kNotLoadedMessage = "This saved game could not be loaded.";
    static constexpr const char* kDamagedMessage = "This saved game is damaged and cannot be read.";

    Corvenna01ViewController() = default;
    ~Corvenna01ViewController() override;

    // Only landscape with the home button on the right.
    static bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 3; }

    // Observes the end of the self-tests and the warm-up of a new game, then runs the self-tests over
    // its view; the runner is kept until it reports that the tests passed.
    void applicationDidFinishLaunching(pf::Object* application);
    void didFinishUnitTests(pf::Notification* notification);
    // The folder of the bundle's resource "generalAssemblyHall.zu".
    void setGameLoadDirPath();
    // Stops and drops the running game; always answers true.
    bool clearExistingGame();
    void startGame();
    void createNewGame();
    // Runs the intro in the context the notification carries.
    void didWarmUp(pf::Notification* notification);
    // Writes a new episode of the running game's series; a failed save changes nothing and is told
    // on screen.
    void saveToFile(const std::string& fileName);
    // Drops the running game and opens the load screens over its view.
    void loadFromFile(const std::string& fileName);
    void playerDidCancelLoad();
    // Wakes and starts the loaded game. One that cannot be woken or started is dropped, and the
    // player is left as a cancelled load leaves them, with the message on screen.
    void playerDidSelectGame(ZuGame* game);
    // An episode whose game cannot be read: the lists stay, with the message over them.
    void playerCouldNotLoad(pf::String* reason);
    // Lays a message panel over everything; a tap dismisses it.
    void showMessage(const std::string& text);
    // Closes an open menu (the game resumes) or opens a closed one (the game pauses).
    void toggleMainMenuAnimated(bool animated);
    bool mainMenuIsOpen();

    // Menu actions; the argument is the sending control.
    void toggleMainMenu(pf::Object* sender);
    void newGame(pf::Object* sender);
    void saveGame(pf::Object* sender);
    void loadGame(pf::Object* sender);

    pf::View* mainMenuView() const { return mainMenuView_.get(); }
    void setMainMenuView(pf::View* view) { mainMenuView_ = view; }
    pf::Button* expandButton() const { return expandButton_.get(); }
    void setExpandButton(pf::Button* button) { expandButton_ = button; }
    ZuGame* game() const { return game_.get(); }
    void setGame(ZuGame* game) { game_ = game; }
    ZuLoadController* loadController() const { return loadController_.get(); }
    // The last message shown; it stays on screen until tapped.
    pf::View* messagePanel() const { return messagePanel_.get(); }
    void setLoadController(ZuLoadController* controller) { loadController_ = controller; }

private:
    pf::Ref<pf::View> mainMenuView_;
    pf::Ref<pf::Button> expandButton_;
    pf::Ref<ZuGame> game_;
    pf::Ref<ZuLoadController> loadController_;
    pf::Weak<pf::View> messagePanel_;
    pf::Ref<ZuUnitTestController> unitTestController_;
    static void describe(pf::ClassBuilder<Corvenna01ViewController>& c);
};
