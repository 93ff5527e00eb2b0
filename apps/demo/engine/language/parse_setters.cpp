/*
 * Adds an "initWithStack:" operation to three engine classes, so that ZuCreateEntity can make them
 * from a description file. Each one finds the object being described on top of the stack and hands
 * the new object to it.
 */
#include "apps/demo/engine/language/parse_setters.h"

#include "apps/demo/engine/item_state.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/rule.h"
#include "apps/demo/engine/timed_behaviors.h"

namespace demo {

namespace {

// The enclosing object of a declaration, of the class it must have.
template <class T>
T* enclosing(pf::MutableArray* stack, const pf::Object& declared, const char* where) {
    // Only the top counts: a rule declared while an item is on top fails, even with a puzzle
    // further down the stack.
    auto* found = stack ? pf::as<T>(stack->lastObject()) : nullptr;
    ZU_ASSERT(found, "%@ is not declared in %s", pf::str(declared.objClass().name()).get(), where);
    return found;
}

}  // namespace

void addParseSetters() {
    pf::ClassBuilder<ZuRule>(ZuRule::staticClass())
        .fn("initWithStack:", [](ZuRule& rule, pf::MutableArray* stack) {
            enclosing<ZuPuzzle>(stack, rule, "a puzzle")->addRule(&rule);
        });
    pf::ClassBuilder<ZuWaitBehavior>(ZuWaitBehavior::staticClass())
        .fn("initWithStack:", [](ZuWaitBehavior& wait, pf::MutableArray* stack) {
            // The state has one idle behaviour, so a second wait in the same body replaces the
            // first.
            enclosing<ZuItemState>(stack, wait, "an item state")->setIdleBehavior(&wait);
        });
    pf::ClassBuilder<ZuDraggable>(ZuDraggable::staticClass())
        .fn("initWithStack:", [](ZuDraggable& draggable, pf::MutableArray* stack) {
            // The draggable is initialised before the role receives it.
            draggable.init();
            enclosing<ZuUsableRole>(stack, draggable, "a usable role")->setDraggable(&draggable);
        });
}

}  // namespace demo
