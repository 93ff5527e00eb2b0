#include "zuvalo/scripts/script_factories.h"

#include "zuvalo/language/game_factories.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/scripts/script_step_skippable.h"

namespace {

template <class Step>
pf::Ref<pf::Object> appendedToTop(ZuGame&, pf::MutableArray* stack) {
    auto step = pf::make<Step>();
    step->init();
    if (pf::Object* top = stack ? stack->lastObject() : nullptr) pf::perform(top, "addSubstep:", {step});
    return step;
}

}  // namespace

void zuAddScriptFactories() {
    zuAddRegisteredFactories<ZuScript>("Script", &ZuGame::scriptsByName);
    zuAddStackFactory("Script", [](ZuGame&, pf::MutableArray*) {
        auto script = pf::make<ZuScript>();
        script->init();
        return pf::Ref<pf::Object>(script);
    });
    zuAddRegisteredFactories<ZuDialog>("Dialog", &ZuGame::dialogsByName);
    zuAddRegisteredFactories<ZuChoice>("Choice", &ZuGame::choicesByName);
    zuAddStackFactory("DoSeq", &appendedToTop<ZuScriptStepSeq>);
    zuAddStackFactory("DoPar", &appendedToTop<ZuScriptStepPar>);
    zuAddStackFactory("DoSkippable", &appendedToTop<ZuScriptStepSkippable>);
}
