#pragma once
// What the world holds of a behaviour: the passive description an item state names as its idle
// behaviour. ZuBehavior (zuvalo/behaviors) is its one subclass and runs it.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

class ZuBehaviorDescription : public ZuCodingReflective {
    PF_OBJECT(ZuBehaviorDescription, ZuCodingReflective)

private:
    friend class ZuBehavior;
    ZuBehaviorDescription() = default;
};
