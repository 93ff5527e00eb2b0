/*
 * Ties two words to step classes; both use the zuAppendedToTop template and differ in the class
 * they make.
 */
#include "zuvalo/steps/step_factories.h"

#include "zuvalo/language/game_factories.h"
#include "zuvalo/scripts/script_factories.h"
#include "zuvalo/steps/script_step_install_behavior.h"

void zuAddStepFactories() {
    zuAddStackFactory("DoBehavior", &zuAppendedToTop<ZuScriptStepInstallBehavior>);
    zuAddStackFactory("DoToggleItemState", &zuAppendedToTop<ZuScriptStepToggleItemState>);
}
