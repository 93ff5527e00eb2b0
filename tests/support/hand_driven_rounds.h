#pragma once
// Rounds driven by hand: a screen refresh source ticked in 1/60 s steps and a wall clock moved by hand.
// A fixture that derives from it installs the clock with the run loop itself.

#include "platform/foundation/clock.h"
#include "platform/foundation/display_link.h"
#include "platform/foundation/run_loop.h"

class HandDrivenRounds {
public:
    // One round: two screen refreshes 1/60 s apart.
    void runRound();
    void runRounds(int count);
    // Moves the wall clock on and lets the run loop run what fell due (animation ends among it).
    void advance(double seconds);

    pf::ManualClock clock{50};
    pf::ManualRefreshSource refresh{pf::RunLoop::main()};
    double timestamp = 100.0;
};
