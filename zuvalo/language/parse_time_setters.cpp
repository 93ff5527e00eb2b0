/*
 * Adds the "initWithStack:" operation to rules and behaviours; a rule is initialised first, then
 * installed on the last object of the stack.
 */
#include "zuvalo/language/parse_time_setters.h"

#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/game.h"

void zuAddParseTimeSetters() {
    pf::extend<ZuRule>().fn("initWithStack:", [](ZuRule& rule, pf::MutableArray* stack) {
        rule.init();
        pf::Object* owner = stack ? stack->lastObject() : nullptr;
        // With no stack, or no last object on it, the current game becomes the owner.
        if (!owner) owner = ZuGame::game();
        ZU_ASSERT(owner, "A rule at the top level of a file needs a current game: %@", &rule);
        rule.installOn(owner);
    });
    pf::extend<ZuBehavior>().fn("initWithStack:", [](ZuBehavior& behavior, pf::MutableArray*) { behavior.init(); });
}
