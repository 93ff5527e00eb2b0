#pragma once

#include "platform/runtime/class.h"

// Registers the walk, approach, linear-move, rotate, say, show-sprite, wait, complex-idle and random
// behaviours, the randomizable numbers and the chatty aspect, and gives ZuItem its "chatty" lookup.
void zuRegisterMovementClasses(pf::ClassRegistry& registry);
