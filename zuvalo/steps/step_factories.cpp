#include "zuvalo/steps/step_factories.h"

#include "zuvalo/language/game_factories.h"
#include "zuvalo/steps/script_step_install_behavior.h"

namespace {

template <class Step>
pf::Ref<pf::Object> appendedToTop(ZuGame&, pf::MutableArray* stack) {
    auto step = pf::make<Step>();
    step->init();
    if (pf::Object* top = stack ? stack->lastObject() : nullptr) pf::perform(top, "addSubstep:", {step});
    return step;
}

}  // namespace

void zuAddStepFactories() {
    zuAddStackFactory("DoBehavior", &appendedToTop<ZuScriptStepInstallBehavior>);
    zuAddStackFactory("DoToggleItemState", &appendedToTop<ZuScriptStepToggleItemState>);
}
