/*
 * Supplies the out-of-line definition that the runtime needs for the ticker class.
 */
#include "tests/sdl/ticker.h"

#include "platform/runtime/builder.h"

namespace pf::test {
PF_DEFINE_CLASS(Ticker)
}
