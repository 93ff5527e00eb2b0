#pragma once
// The engine's event names, and those only the earlier generation uses.

#include "zuvalo/world/event_names.h"

namespace demo {

inline constexpr const char kZuCollideWhenStoppedOnEvent[] = "kZuCollideWhenStoppedOnEvent";
inline constexpr const char kZuWalkQuicklyToEvent[] = "kZuWalkQuicklyToEvent";

}  // namespace demo
