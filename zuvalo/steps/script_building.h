#pragma once
// The vocabulary of scripts: operations on every composed step (script, sequence, parallel and
// skippable block) that each make one leaf step, or a few, fill in their parameters and append them.
// Description files call them by name; code calls the typed functions below.

#include <optional>

#include "platform/runtime/runtime.h"

class ZuBehavior;
class ZuItem;
class ZuScriptStepComposed;

// Adds the operations to ZuScriptStepComposed; a later call does nothing.
void zuAddScriptBuildingOperations();

// The operations that code calls, typed; each appends what the operation named beside it appends.
// "make:doBehavior:"
void zuMakeDoBehavior(ZuScriptStepComposed& script, ZuItem* item, ZuBehavior* behavior);
// "make:approachItem:" and "make:approachItem:speedScaleFactor:"
void zuMakeApproachItem(ZuScriptStepComposed& script, ZuItem* item, ZuItem* target,
                        std::optional<double> speedScaleFactor = std::nullopt);
// "make:rotateToFaceItem:degreesPerSecond:"; the speed is a number or a randomizable number.
void zuMakeRotateToFaceItem(ZuScriptStepComposed& script, ZuItem* item, ZuItem* face, pf::Object* degreesPerSecond);
// "make:say:" and "make:say:color:"
void zuMakeSay(ZuScriptStepComposed& script, ZuItem* item, pf::String* textKey, pf::Color* color = nullptr);
// "takeItem:"
void zuTakeItem(ZuScriptStepComposed& script, ZuItem* item);
// "clearRibbon"
void zuClearRibbonStep(ZuScriptStepComposed& script);
