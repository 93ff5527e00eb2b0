#pragma once
// The description language's words for leaf steps declared in a script's body: DoBehavior and
// DoToggleItemState, each appended to the enclosing composed step.

void zuAddStepFactories();
