/*
 * Ties a role and its item together in both directions: a weak pointer from the role, and a slot
 * on the item whose key comes from the role's class. Initialising with an item sets only the
 * pointer; initialising from a stack sets both, pointer first, since the slot is reached through
 * it.
 */
#include "apps/demo/engine/role.h"

#include <cctype>

#include "apps/demo/engine/item.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuRole)

ZuItem* ZuRole::item() const { return item_.get(); }
void ZuRole::setItem(ZuItem* item) { item_ = item; }

void ZuRole::initWithItem(ZuItem* item) { item_ = item; }

void ZuRole::initWithStack(pf::MutableArray* stack) {
    auto* item = stack ? pf::as<ZuItem>(stack->lastObject()) : nullptr;
    ZU_ASSERT(item, "Role %@ is not declared in an item", pf::str(objClass().name()));
    initWithItem(item);
    setInversePropertyOnItem();
}

std::string ZuRole::roleKey() const {
    const std::string& name = objClass().name();
    // A shorter name has no third letter to lower and is returned whole. For "ZuRoomRole" the R at
    // index 2 becomes r and "oomRole" follows, giving "roomRole".
    if (name.size() < 3) return name;
    return pf::format("%c%s", std::tolower(static_cast<unsigned char>(name[2])), name.c_str() + 3);
}

void ZuRole::setInversePropertyOnItem() {
    ZuItem* item = item_.get();
    ZU_ASSERT(item, "Role %@ has no item", pf::str(objClass().name()));
    std::string key = roleKey();
    // Looked up before writing, so that a second role of the same class fails instead of replacing
    // the first.
    pf::Ref<pf::Object> held = item->valueForKey(key);
    ZU_ASSERT(!held, "Item %@ already has object for role %@: %@", item, pf::str(key), held.get());
    item->setValueForKey(this, key);
}

void ZuRole::describe(pf::ClassBuilder<ZuRole>& c) {
    c.field("item", &ZuRole::item_)
        .op("init", &ZuRole::init)
        .op("initWithItem:", &ZuRole::initWithItem)
        .op("initWithStack:", &ZuRole::initWithStack)
        .op("setInversePropertyOnItem", &ZuRole::setInversePropertyOnItem)
        .op("item", &ZuRole::item)
        .op("setItem:", &ZuRole::setItem);
}

}  // namespace demo
