/*
 * Builds item states and gives them their idle behaviour. A sprite name is turned into a
 * show-sprite behaviour through the class registry, and every replacement made here passes through
 * replaceIdleBehavior, which moves the shared change count so that readers drop what they kept.
 */
#include "zuvalo/world/item_state.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuItemState)

void ZuItemState::init() { soundKey_ = pf::str("normal"); }

// Goes through setIdleSpriteName, so even making a default state counts as a change: with no
// change before it, the count goes from 1 to 2.
pf::Ref<ZuItemState> ZuItemState::defaultItemState() {
    auto state = pf::make<ZuItemState>();
    state->init();
    state->setName(pf::str("default"));
    state->setIdleSpriteName(pf::str("default"));
    return state;
}

void ZuItemState::setIdleSpriteName(pf::String* spriteName) {
    // The show-sprite behaviour belongs to the behaviours library; it is found by name.
    pf::Class* cls = pf::ClassRegistry::current().classNamed("ZuShowSpriteBehavior");
    // The library that defines the class must be registered before any idle sprite is set.
    ZU_ASSERT(cls, "no class ZuShowSpriteBehavior for the idle sprite %@", spriteName);
    pf::Ref<pf::Object> behavior = cls->alloc();
    pf::perform(behavior, "init");
    pf::setValueForKey(behavior, spriteName, "spriteName");
    replaceIdleBehavior(pf::as<ZuBehaviorDescription>(behavior.get()));
}

// Counts even when the same behaviour is set again.
void ZuItemState::replaceIdleBehavior(ZuBehaviorDescription* behavior) {
    idleBehavior_ = behavior;
    countChange();
}

void ZuItemState::describe(pf::ClassBuilder<ZuItemState>& c) {
    c.field("name", &ZuItemState::name_)
        .field("idleBehavior", &ZuItemState::idleBehavior_)
        .field("spriteGroups", &ZuItemState::spriteGroups_)
        .field("soundKey", &ZuItemState::soundKey_)
        .op("init", &ZuItemState::init)
        .classOp("defaultItemState", [](const pf::Class&) { return ZuItemState::defaultItemState(); })
        .op("setIdleSpriteName:", &ZuItemState::setIdleSpriteName)
        .op("name", &ZuItemState::name)
        .op("setName:", &ZuItemState::setName)
        .op("spriteGroups", &ZuItemState::spriteGroups)
        .op("setSpriteGroups:", &ZuItemState::setSpriteGroups)
        .op("soundKey", &ZuItemState::soundKey)
        .op("setSoundKey:", &ZuItemState::setSoundKey);
}
