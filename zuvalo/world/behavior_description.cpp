/*
 * Defines the runtime class of the description and adds no logic.
 */
#include "zuvalo/world/behavior_description.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuBehaviorDescription)
