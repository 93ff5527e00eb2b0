/*
 * Keeps a stack of settings: begin pushes a copy of the top entry, setters change only that copy,
 * and commit pops it, restoring the enclosing values.
 */
#include "platform/layers/transaction.h"

#include <vector>

#include "platform/runtime/failure.h"

namespace pf {
namespace {

struct State {
    bool disableActions = false;
    double animationDuration = 0.25;
};

std::vector<State>& open() {
    static std::vector<State> stack;
    return stack;
}

// Returned by value, so begin() pushes a copy that survives the vector reallocating.
State current() { return open().empty() ? State{} : open().back(); }

// The reference holds only until the next begin or commit.
State& innermost() {
    ZU_ASSERT(!open().empty(), "no transaction is open");
    return open().back();
}

}  // namespace

void Transaction::begin() { open().push_back(current()); }

void Transaction::commit() {
    ZU_ASSERT(!open().empty(), "transaction committed without a begin");
    open().pop_back();
}

bool Transaction::disableActions() { return current().disableActions; }
double Transaction::animationDuration() { return current().animationDuration; }
void Transaction::setDisableActions(bool disable) { innermost().disableActions = disable; }
void Transaction::setAnimationDuration(double seconds) { innermost().animationDuration = seconds; }

}  // namespace pf
