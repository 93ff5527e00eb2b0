#pragma once

#include "platform/runtime/class.h"

// Registers the sprite classes: ZuSprite, ZuBitmap, ZuShape and ZuSpriteGroupByDegree (codable)
// and the image cache.
void zuRegisterSpriteClasses(pf::ClassRegistry& registry);
