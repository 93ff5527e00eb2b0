#pragma once

#include "platform/runtime/runtime.h"

class ZuGame;

// Adds to the game the description language's factories of scripts, dialogs, choices and the
// composed steps: "Script", "Dialog" and "Choice" by name in their registries, an unnamed
// "Script" as a new unregistered template, and "DoSeq", "DoPar" and "DoSkippable" as new steps
// appended to the composed step whose body declares them.
void zuAddScriptFactories();

// The stack factory of a step declared in a script's body: a new step of the class, appended to the
// composed step on top of the interpreter's stack.
template <class Step>
pf::Ref<pf::Object> zuAppendedToTop(ZuGame&, pf::MutableArray* stack) {
    auto step = pf::make<Step>();
    step->init();
    if (pf::Object* top = stack ? stack->lastObject() : nullptr) pf::perform(top, "addSubstep:", {step});
    return step;
}
