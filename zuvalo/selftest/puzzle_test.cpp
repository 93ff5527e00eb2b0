/*
 * Walks a sequence puzzle with three leaves from activation to solution and compares the state of
 * all four puzzles after each step with a table. The leaves are solved in the order they were
 * added, and the sequence is expected to pass the active state from one to the next.
 */
#include "zuvalo/selftest/puzzle_test.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/null.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/selftest/unit_test_controller.h"

namespace {

template <class T>
pf::Ref<T> namedPuzzle(const char* name) {
    pf::Ref<T> puzzle = pf::make<T>();
    puzzle->initWithName(name);
    return puzzle;
}

// Active and true of the sequence and its three leaves after each step.
struct PuzzleStates {
    // Index 0 is the sequence and 1 to 3 are the leaves, the same order as the array all in
    // testPuzzleSeq.
    bool active[4];
    bool solved[4];
};

constexpr PuzzleStates kAfterSteps[] = {
    {{true, true, false, false}, {false, false, false, false}},  // activating the sequence
    {{true, false, true, false}, {false, true, false, false}},   // solving leaf0
    {{true, false, false, true}, {false, true, true, false}},    // solving leaf1
    {{false, false, false, false}, {true, true, true, true}},    // solving leaf2
};

bool testPuzzleSeq(ZuUnitTestController&) {
    pf::Object* null = pf::Null::null();
    pf::Ref<ZuPuzzleSeq> seq = namedPuzzle<ZuPuzzleSeq>("seq");
    pf::Ref<ZuPuzzleLeaf> leaves[] = {namedPuzzle<ZuPuzzleLeaf>("leaf0"), namedPuzzle<ZuPuzzleLeaf>("leaf1"),
                                      namedPuzzle<ZuPuzzleLeaf>("leaf2")};
    for (auto& leaf : leaves) seq->addSubcondition(leaf.get());
    const ZuPuzzle* all[] = {seq.get(), leaves[0].get(), leaves[1].get(), leaves[2].get()};

    for (int step = 0; step < 4; ++step) {
        // Step 0 activates; step n solves leaf n - 1, so step 2 solves leaf1 and is compared with
        // row 2.
        if (step == 0) seq->activatePuzzle(null);
        else leaves[step - 1]->solvePuzzle(null);
        for (int i = 0; i < 4; ++i)
            if (all[i]->isActive() != kAfterSteps[step].active[i] || all[i]->isTrue() != kAfterSteps[step].solved[i])
                return false;
    }
    return true;
}

}  // namespace

void zuAddPuzzleTests() { pf::extend<ZuUnitTestController>().fn("testPuzzleSeq", &testPuzzleSeq); }
