#pragma once
// The wall clock that animations run on: the main run loop's, which keeps running while the game is
// paused. Tests give the run loop a manual clock to drive time by hand.

namespace pf::layers {

// Seconds; only differences between readings mean anything.
double now();

}  // namespace pf::layers
