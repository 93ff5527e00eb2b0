/*
 * Keeps a name, an idle behaviour and a sprite group for one state, and exposes them by selector
 * to the runtime. In a description file the state joins its item during initialisation, and later
 * declarations in its body fill in the rest, such as a wait that calls setIdleBehavior.
 */
#include "apps/demo/engine/item_state.h"

#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/item.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuItemState)

void ZuItemState::initWithName(pf::String* name) { setName(name); }

void ZuItemState::initWithNameStack(pf::String* name, pf::MutableArray* stack) {
    // The name is set before addItemState runs, so the item receives a state that already has one.
    initWithName(name);
    // A null stack, an empty one or a top of another class all leave item null and fail the
    // assertion below.
    auto* item = stack ? pf::as<ZuItem>(stack->lastObject()) : nullptr;
    ZU_ASSERT(item, "Item state %@ is not declared in an item", name);
    item->addItemState(this);
}

// Builds a new string from the text instead of keeping the caller's object; null clears the name.
void ZuItemState::setName(pf::String* name) { name_ = name ? pf::str(name->str()) : nullptr; }

void ZuItemState::setIdleBehavior(ZuBehavior* behavior) { idleBehavior_ = behavior; }

void ZuItemState::describe(pf::ClassBuilder<ZuItemState>& c) {
    c.field("name", &ZuItemState::name_)
        .field("idleBehavior", &ZuItemState::idleBehavior_)
        .field("spriteGroupByDegree", &ZuItemState::spriteGroupByDegree_)
        .op("initWithName:", &ZuItemState::initWithName)
        .op("initWithName:stack:", &ZuItemState::initWithNameStack)
        .op("name", &ZuItemState::name)
        .op("setName:", &ZuItemState::setName)
        .op("idleBehavior", &ZuItemState::idleBehavior)
        .op("setIdleBehavior:", &ZuItemState::setIdleBehavior)
        .op("spriteGroupByDegree", &ZuItemState::spriteGroupByDegree)
        .op("setSpriteGroupByDegree:", &ZuItemState::setSpriteGroupByDegree);
}

}  // namespace demo
