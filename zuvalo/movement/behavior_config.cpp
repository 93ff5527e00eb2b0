/*
 * Fetches the item a running behaviour acts on, asserting it exists.
 */
#include "zuvalo/movement/behavior_config.h"

#include "zuvalo/world/item.h"

ZuItem& zuItemOf(ZuActiveBehavior& active) {
    ZuItem* item = active.item();
    ZU_ASSERT(item, "%s acts on no item", active.objClass().name());
    return *item;
}
