/*
 * Takes animation time from the main run loop, whose rounds also drive the ticks.
 */
#include "platform/layers/animation_clock.h"

#include "platform/foundation/run_loop.h"

namespace pf::layers {

double now() { return RunLoop::main().now(); }

}  // namespace pf::layers
