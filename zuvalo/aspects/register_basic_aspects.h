#pragma once

#include "platform/runtime/class.h"

// Registers the position, approach, walkable-area, scaled, containment, inventory, usable,
// draggable, drag-target, portal, view-shift and music classes, and gives ZuItem the lookups of
// these aspects by name ("contained", "Contained", "container", "approach", "inventory", ...).
void zuRegisterBasicAspectClasses(pf::ClassRegistry& registry);
