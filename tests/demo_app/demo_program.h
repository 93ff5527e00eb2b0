#pragma once
// The Demo program on a window that is never shown: its main interface loaded, its content read
// from the build's content folder, launched; rounds and delayed performs run on hand-moved clocks.
// Touches reach the window as the screen's events do.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "apps/demo/app_delegate.h"
#include "apps/demo/engine/context.h"
#include "apps/demo/engine/input/dialog_input_handler.h"
#include "platform/foundation/clock.h"
#include "platform/ui/application.h"
#include "tests/support/scoped_folders.h"
#include "zuvalo/presentation/text_layer.h"

class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh program on the same documents folder: the interface loaded, the launch told.
    void launch();
    void quit();

    demo::ZuGame* game() const { return delegate->game(); }
    demo::ZuContext* context() const;
    demo::ZuDialogInputHandler* dialogHandler() const;
    demo::ZuItem* item(const std::string& name) const;

    // What the screen's events become, at window points.
    void tap(pf::Point at, int taps = 1);
    void drag(pf::Point from, pf::Point to);
    // The centre of the menu button with the title, in window points.
    pf::Point buttonCentre(const std::string& title) const;
    // The centre of the dialog panel's row, in window points.
    pf::Point dialogRow(int row) const;
    // One round of the running game, 1/30 s after the last.
    void round();
    // Rounds until the player has no walk to go, at most `limit`; answers how many ran.
    int settle(int limit = 600);

    // "<room>@<view origin>", the dialog's choices when it is shown, the line in the ribbon, the
    // solved puzzles.
    std::string state() const;
    // The colour of the ribbon's line, or none.
    pf::Color* ribbonColor() const;

    pf::Ref<pf::Application> app;
    pf::Ref<DemoAppDelegate> delegate;
    TempDocuments temporaryDocuments{"zu_demo_app"};
    std::string documents = temporaryDocuments.path();
    pf::ManualClock clock{10};
    double now = 100;

private:
    ZuTextLayer* ribbonLine() const;
    BundleResourcesAt resources_{ZU_DEMO_GAME_DIR};
};
