#pragma once
// Makes an item usable by taps and, with a draggable, lets the player drag a picture of it.

#include "zuvalo/aspects/draggable_aspect.h"
#include "zuvalo/world/aspect.h"

class ZuUsableAspect final : public ZuAspect {
    PF_OBJECT(ZuUsableAspect, ZuAspect)
public:
    ZuUsableAspect() = default;

    ZuDraggable* draggable() const { return draggable_.get(); }
    void setDraggable(ZuDraggable* draggable) { draggable_ = draggable; }

private:
    pf::Ref<ZuDraggable> draggable_;
    static void describe(pf::ClassBuilder<ZuUsableAspect>& c);
};

// Whether the item has a usable aspect, and one with a draggable (the item's "isUsable" and
// "isDraggable").
bool zuIsUsable(const ZuItem& item);
bool zuIsDraggable(const ZuItem& item);
