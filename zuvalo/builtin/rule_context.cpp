/*
 * Gives the built-in rules their common steps: finding the player, the inventory and the input
 * event through a notification, writing to the ribbon, and making and starting scripts. A player
 * and a started game are demanded by assertion, while the inventory test merely answers false when
 * it lacks what it needs.
 */
#include "zuvalo/builtin/rule_context.h"

#include <vector>

#include "zuvalo/aspects/containment.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

// Only a call that finds the cache empty reads `names`; later calls return the first list whatever
// they pass, which suits rules whose events are fixed. The cache owns the array, and the caller
// gets a bare pointer to it.
pf::Array* zuEventNames(pf::Ref<pf::Array>& cache, std::initializer_list<const char*> names) {
    if (!cache) {
        std::vector<pf::Ref<pf::Object>> list;
        for (const char* name : names) list.push_back(pf::str(name));
        cache = pf::Array::withVector(std::move(list));
    }
    return cache.get();
}

ZuItem* zuPlayerOf(pf::Object* context) {
    ZU_ASSERT(context, "a built-in rule needs a context with a player");
    ZuItem* item = zuAsContext(context)->player();
    ZU_ASSERT(item, "context %@ has no player", context);
    return item;
}

bool zuIsInInventory(const ZuItem& item, pf::Object* context) {
    ZuContext* playerContext = zuAsContext(context);
    ZuItem* inventoryItem = playerContext ? playerContext->inventoryItem() : nullptr;
    ZuContainerAspect* holder = zuContainerOf(item);
    // Compares the container aspects themselves, so an item inside another carried container
    // doesn't count. Testing `holder` keeps an item in no container from matching an inventory
    // item without a container aspect, where both sides would be null.
    return inventoryItem && holder && holder == zuContainer(*inventoryItem);
}

void zuDisplayInRibbon(pf::Object* context, const std::string& text) {
    if (ZuContext* playerContext = zuAsContext(context)) playerContext->displayInRibbon(pf::str(text));
}

void zuClearRibbon(pf::Object* context) {
    if (ZuContext* playerContext = zuAsContext(context)) playerContext->clearRibbon();
}

pf::Ref<pf::String> zuMonikerOf(ZuItem* item) { return pf::str(item ? item->localizedMoniker() : std::string()); }

// A missing input event, or one of another type, counts as not quick, so the speed factor is then
// 1.0.
bool zuPerformsQuickly(const ZuNotification& notification) {
    auto* event = pf::as<ZuInputEvent>(notification.inputEvent());
    return event && event->performQuickly();
}

double zuSpeedScaleFactorFor(const ZuNotification& notification) { return zuPerformsQuickly(notification) ? 2.0 : 1.0; }

pf::Ref<ZuScript> zuMakePoliteScript() {
    auto script = pf::make<ZuScript>();
    script->init();
    script->setIsPolite(true);
    return script;
}

void zuExecuteScript(ZuScript* script, const ZuNotification& notification) {
    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "a built-in rule runs its script only in a started game");
    game->executeScriptContext(script, notification.context());
}
