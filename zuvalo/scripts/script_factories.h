#pragma once

// Adds to the game the description language's factories of scripts, dialogs, choices and the
// composed steps: "Script", "Dialog" and "Choice" by name in their registries, an unnamed
// "Script" as a new unregistered template, and "DoSeq", "DoPar" and "DoSkippable" as new steps
// appended to the composed step whose body declares them.
void zuAddScriptFactories();
