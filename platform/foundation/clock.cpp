/*
 * Reads seconds from the steady clock, which changes to the system time cannot move backwards.
 */
#include "platform/foundation/clock.h"

#include <chrono>

namespace pf {

Clock::~Clock() = default;

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace pf
