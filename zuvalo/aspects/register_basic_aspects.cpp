/*
 * Makes the basic aspects known to the runtime in two steps: their classes go into the registry,
 * then ZuItem gains functions that reach the aspects of an item by name. The two lists are kept by
 * hand and independently, so a new aspect that is to be found by name takes an entry in both.
 */
#include "zuvalo/aspects/register_basic_aspects.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/approach_aspect.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/drag_target_aspect.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/music_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/aspects/view_shift_aspect.h"

namespace {

// Wraps the item's member template as a free function, so that one instance per aspect type can be
// handed to fn. It makes no aspect; an item without one answers none.
template <class T>
T* lookup(const ZuItem& item) {
    return item.aspect<T>();
}

void addItemLookups() {
    // The capital letter matters: "contained" answers none when the item has no such aspect, while
    // "Contained" makes one.
    pf::extend<ZuItem>()
        .fn("contained", &zuContained)
        .fn("Contained", &zuMakeContained)
        .fn("container", &zuContainer)
        .fn("approach", &lookup<ZuApproachAspect>)
        .fn("walkableArea", &lookup<ZuWalkableAreaAspect>)
        .fn("scaled", &lookup<ZuScaledAspect>)
        .fn("scaleFactor", &zuScaleFactor)
        .fn("inventory", &lookup<ZuInventoryAspect>)
        .fn("usable", &lookup<ZuUsableAspect>)
        .fn("isUsable", &zuIsUsable)
        .fn("isDraggable", &zuIsDraggable)
        .fn("dragTarget", &lookup<ZuDragTargetAspect>)
        .fn("portal", &lookup<ZuPortalAspect>)
        .fn("viewShift", &lookup<ZuViewShiftAspect>)
        .fn("music", &lookup<ZuMusicAspect>);
}

}  // namespace

void zuRegisterBasicAspectClasses(pf::ClassRegistry& registry) {
    // The loop runs over pointers to the classes' own static objects, so it copies no class and
    // owns nothing.
    for (pf::Class* cls : {&ZuPositionAspect::staticClass(), &ZuApproachAspect::staticClass(),
                           &ZuWalkableAreaAspect::staticClass(), &ZuScaledAspect::staticClass(),
                           &ZuContainedAspect::staticClass(), &ZuContainerAspect::staticClass(),
                           &ZuInventoryAspect::staticClass(), &ZuUsableAspect::staticClass(),
                           &ZuDraggable::staticClass(), &ZuDragTargetAspect::staticClass(),
                           &ZuPortalAspect::staticClass(), &ZuViewShiftAspect::staticClass(),
                           &ZuMusicAspect::staticClass()})
        registry.add(*cls);
    addItemLookups();
}
