#pragma once
// The sequence-puzzle check of the self-test runner.

// Adds testPuzzleSeq to ZuUnitTestController.
void zuAddPuzzleTests();
