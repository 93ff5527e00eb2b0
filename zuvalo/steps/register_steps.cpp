/*
 * Makes script steps available in two separate stages: registering their classes with a registry,
 * and adding the operations and factories that build them. The class stage also states which
 * operations the steps expect from a script context.
 */
#include "zuvalo/steps/register_steps.h"

#include "zuvalo/steps/script_building.h"
#include "zuvalo/steps/script_step_add_to_inventory.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/steps/script_step_inventory_open.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/steps/script_step_tilt.h"
#include "zuvalo/steps/script_step_wait.h"
#include "zuvalo/steps/script_step_world.h"
#include "zuvalo/steps/step_factories.h"
#include "zuvalo/world/game.h"

// Registers leaf steps only; ZuScriptStepComposed and ZuScriptStepPar, which the building
// operations also use, are not in this list. A new leaf step needs its own entry here.
void zuRegisterStepClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls :
         {&ZuScriptStepNonItem::staticClass(), &ZuScriptStepPerform::staticClass(), &ZuScriptStepPost::staticClass(),
          &ZuScriptStepTriggerRules::staticClass(), &ZuScriptStepSetInventoryOpen::staticClass(),
          &ZuScriptStepTiltContext::staticClass(), &ZuScriptStepWait::staticClass(),
          &ZuScriptStepDisplayText::staticClass(), &ZuScriptStepDisplayInRibbon::staticClass(),
          &ZuScriptStepClearRibbon::staticClass(), &ZuScriptStepSolvePuzzle::staticClass(),
          &ZuScriptStepPlaySound::staticClass(), &ZuScriptStepSetModal::staticClass(),
          &ZuScriptStepChangeToCamera::staticClass(), &ZuScriptStepShiftView::staticClass(),
          &ZuScriptStepDialogStep::staticClass(),
          &ZuScriptStepResumeDialog::staticClass(), &ZuScriptStepEnableDisableChoice::staticClass(),
          &ZuScriptStepItem::staticClass(), &ZuScriptStepSetContainerItem::staticClass(),
          &ZuScriptStepChangeItemState::staticClass(), &ZuScriptStepToggleItemState::staticClass(),
          &ZuScriptStepInstallBehavior::staticClass(), &ZuScriptStepAddItemToInventory::staticClass()})
        registry.add(*cls);
    // Operations are named by text, so the spelling must match exactly, including the colon that
    // marks an argument. Renaming one means changing it here too.
    zuRequireScriptContextOperations({"tiltDegrees", "tiltTo:", "openInventory", "closeInventory", "inventory",
                                      "displayInRibbon:", "clearRibbon", "setIsModal:", "changeToCamera:",
                                      "resumeDialog:"});
}

// The building operations guard themselves against a repeated call with a static flag.
void zuInstallSteps() {
    zuAddScriptBuildingOperations();
    zuAddStepFactories();
}
