#pragma once
// Marks an item as a place to drop something on. It carries nothing.

#include "zuvalo/world/aspect.h"

class ZuDragTargetAspect final : public ZuAspect {
    PF_OBJECT(ZuDragTargetAspect, ZuAspect)
public:
    ZuDragTargetAspect() = default;
};
