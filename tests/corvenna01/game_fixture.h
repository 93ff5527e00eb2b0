#pragma once
// The game's interface on a window that is never shown, launched, with its game content as the
// main bundle's resources; rounds are driven by hand.

#include <gtest/gtest.h>

#include <string>

#include "apps/corvenna01/main_interface.h"
#include "platform/audio/recording_sound_engine.h"
#include "platform/foundation/display_link.h"
#include "tests/support/scoped_folders.h"
#include "zuvalo/presentation/context.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the interface is loaded, just before the application reports its launch.
    virtual void beforeLaunch() {}

    Corvenna01ViewController& controller() const { return *delegate->viewController(); }
    ZuGame& game() const { return *controller().game(); }
    ZuContext* context() const;
    // Refreshes the main run loop until a running, unpaused game has had one round.
    void round();
    // A tap, through the window, on the first row of the load screen in front.
    void tapFirstLoadRow();
    // The names of the scripts the game is running, in name order, e.g. "intro portraitFar".
    std::string runningScripts() const;

    pf::Ref<pf::Application> app;
    pf::Ref<Corvenna01AppDelegate> delegate;
    TempDocuments temporaryDocuments{"zu_corvenna01"};
    // The documents folder of the test, a fresh temporary folder: saves go there.
    std::string documents = temporaryDocuments.path();

private:
    pf::RecordingSoundEngine sound_;
    pf::ManualRefreshSource refreshes_;
    double time_ = 0;
    BundleResourcesAt resources_{ZU_CORVENNA_GAME_DIR};
};
