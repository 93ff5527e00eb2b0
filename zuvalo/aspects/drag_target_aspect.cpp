/*
 * Defines only the runtime class; an item is marked simply by having the aspect.
 */
#include "zuvalo/aspects/drag_target_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuDragTargetAspect)
