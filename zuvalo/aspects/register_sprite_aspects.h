#pragma once

#include "platform/runtime/class.h"

// Registers the sprite, room, collision and hot-spot aspects, and gives ZuItem the operations
// "spriteLayer", "room", "collision" and "hotSpot" and ZuContainerAspect "asRoom".
void zuRegisterSpriteAspectClasses(pf::ClassRegistry& registry);
