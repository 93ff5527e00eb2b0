/*
 * Stores an item's draggable and answers from the aspect's presence, and then from that field,
 * whether the item can be used or dragged.
 */
#include "zuvalo/aspects/usable_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuUsableAspect)

void ZuUsableAspect::describe(pf::ClassBuilder<ZuUsableAspect>& c) {
    c.field("draggable", &ZuUsableAspect::draggable_)
        .op("draggable", &ZuUsableAspect::draggable)
        .op("setDraggable:", &ZuUsableAspect::setDraggable);
}

bool zuIsUsable(const ZuItem& item) { return item.aspect<ZuUsableAspect>() != nullptr; }

// A usable aspect without a draggable leaves the item usable but not draggable.
bool zuIsDraggable(const ZuItem& item) {
    ZuUsableAspect* usable = item.aspect<ZuUsableAspect>();
    return usable && usable->draggable();
}
