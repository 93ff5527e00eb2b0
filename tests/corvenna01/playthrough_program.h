#pragma once
// One launch of Corvenna01 for a playthrough: the real interface on a window that is never shown,
// its game folder as resources, the recording sound engine, and every clock in the test's hand. It
// is played only through pointer events at window points, fed to the application as the SDL event
// pump feeds them, and it answers what the world looks like as named values.

#include <map>
#include <string>
#include <vector>

#include "apps/corvenna01/main_interface.h"
#include "platform/audio/recording_sound_engine.h"
#include "platform/foundation/clock.h"
#include "platform/foundation/display_link.h"
#include "zuvalo/presentation/context.h"

// The state of the world as a table of values, e.g. "room" → "archive", "state:archive.cabinet" → "open".
using WorldState = std::map<std::string, std::string>;

class PlaythroughProgram {
public:
    // Launches the program with its saves in `documents`; the self-tests run and the menu shows.
    explicit PlaythroughProgram(const std::string& documents);
    ~PlaythroughProgram();
    PlaythroughProgram(const PlaythroughProgram&) = delete;
    PlaythroughProgram& operator=(const PlaythroughProgram&) = delete;

    // Pointer events at window points.
    void tap(pf::Point at, int taps = 1);
    // Presses at `from`, moves a little (which starts the drag there) and on to `to` in short steps,
    // a round apart, and lets go.
    void drag(pf::Point from, pf::Point to);
    // A tap on a button of the interface by its title ("New", "Menu", "Save", "Load", "Skip").
    void tapButton(const std::string& title);
    // A tap on the dialog panel's row that shows the choice.
    void pickChoice(const std::string& choice);
    // A tap on the first row of the load screen in front (its newest series, then its newest episode).
    void tapFirstLoadRow();
    // The window point where a point of the shown room is, through the camera.
    pf::Point onScreen(pf::Point inRoom) const;

    // Runs rounds until a cut-scene shows the skip overlay, and taps its Skip button.
    void skipCutScene();
    // One round of the game: 1/30 s on every clock.
    void round();
    // Rounds until the world is at rest: no script running, the player standing, nothing pending.
    // Answers NO when it does not come to rest within a minute of game time.
    bool settle();

    // The program's random numbers start over from the same fixed sequence; a game's numbers are not
    // saved with it, so a loaded game and the one it was saved from draw alike only from such a start.
    void restartRandom();

    Corvenna01ViewController& controller() const { return *delegate_->viewController(); }
    ZuGame* game() const { return controller().game(); }
    ZuContext* context() const;
    bool mainMenuIsOpen() const { return controller().mainMenuIsOpen(); }

    // The world now; "said" and "sounds" hold what was spoken and played since the previous call.
    WorldState state();

private:
    void touch(pf::TouchPhase phase, pf::Point at, int taps);
    void tapView(pf::View* view, pf::Point inView);
    std::string heard();

    pf::RecordingSoundEngine sound_;
    pf::ManualClock clock_{100};
    pf::ManualRefreshSource refreshes_;
    pf::Ref<pf::Application> app_;
    pf::Ref<Corvenna01AppDelegate> delegate_;
    pf::Ref<pf::Object> speechObserver_;
    std::vector<std::string> said_;
    std::size_t soundsHeard_ = 0;
    std::string previousResources_;
};
