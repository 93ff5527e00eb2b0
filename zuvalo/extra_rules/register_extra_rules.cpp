/*
 * Adds both rule classes to each registry passed in, but extends ZuPuzzle only once per process,
 * because the static's initialiser runs on the first call alone.
 */
#include "zuvalo/extra_rules/register_extra_rules.h"

#include "platform/runtime/builder.h"
#include "zuvalo/extra_rules/dialog_script_rule.h"
#include "zuvalo/extra_rules/if_puzzle_rule.h"

void zuRegisterExtraRuleClasses(pf::ClassRegistry& registry) {
    static const bool extended = [] {
        pf::extend<ZuPuzzle>().fn("state", [](const ZuPuzzle& puzzle) { return zuPuzzleState(puzzle); });
        return true;
    }();
    (void)extended;
    registry.add(ZuIfPuzzleRule::staticClass());
    registry.add(ZuDialogScriptRule::staticClass());
}
