/*
 * Steps two separate times by hand: the timestamps of the screen refreshes, and the wall clock
 * that the run loop's work waits for.
 */
#include "tests/support/hand_driven_rounds.h"

void HandDrivenRounds::runRound() {
    for (int i = 0; i < 2; ++i) refresh.tick(timestamp += 1.0 / 60);
}

void HandDrivenRounds::runRounds(int count) {
    for (int i = 0; i < count; ++i) runRound();
}

void HandDrivenRounds::advance(double seconds) {
    clock.advance(seconds);
    pf::RunLoop::main().runOnce();
}
