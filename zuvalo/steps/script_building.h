#pragma once
// The vocabulary of scripts: operations on every composed step (script, sequence, parallel and
// skippable block) that each make one leaf step, or a few, fill in their parameters and append them.
// Description files call them by name; code calls them through pf::perform, for example
//   pf::perform(script, "make:walkToPoint:", {item, pf::Value::withPoint(p)});

// Adds the operations to ZuScriptStepComposed; a later call does nothing.
void zuAddScriptBuildingOperations();
