#include "zuvalo/scripts/script_factories.h"

#include "zuvalo/language/game_factories.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/scripts/script_step_skippable.h"

void zuAddScriptFactories() {
    zuAddRegisteredFactories<ZuScript>("Script", &ZuGame::scriptsByName);
    zuAddStackFactory("Script", [](ZuGame&, pf::MutableArray*) {
        auto script = pf::make<ZuScript>();
        script->init();
        return pf::Ref<pf::Object>(script);
    });
    zuAddRegisteredFactories<ZuDialog>("Dialog", &ZuGame::dialogsByName);
    zuAddRegisteredFactories<ZuChoice>("Choice", &ZuGame::choicesByName);
    zuAddStackFactory("DoSeq", &zuAppendedToTop<ZuScriptStepSeq>);
    zuAddStackFactory("DoPar", &zuAppendedToTop<ZuScriptStepPar>);
    zuAddStackFactory("DoSkippable", &zuAppendedToTop<ZuScriptStepSkippable>);
}
