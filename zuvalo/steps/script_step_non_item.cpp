/*
 * Defines the runtime class for leaf steps that collect no items.
 */
#include "zuvalo/steps/script_step_non_item.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuScriptStepNonItem)
