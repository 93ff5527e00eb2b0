#pragma once
// One named state of an item: its sprite groups, its idle behaviour and its key in the sound table.

#include <cstdint>

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/behavior_description.h"

class ZuBehavior;

class ZuItemState final : public ZuCodingReflective {
    PF_OBJECT(ZuItemState, ZuCodingReflective)
public:
    ZuItemState() = default;

    void init();
    // A state named "default" whose idle behaviour shows the sprite "default".
    static pf::Ref<ZuItemState> defaultItemState();
    // The idle behaviour becomes a show-sprite behaviour of that sprite.
    void setIdleSpriteName(pf::String* spriteName);

    pf::String* name() const { return name_.get(); }
    void setName(pf::String* name) { name_ = name; }
    // The idle behaviour as the behaviours library's class: it defines these two and adds them as
    // operations.
    ZuBehavior* idleBehavior() const;
    void setIdleBehavior(ZuBehavior* behavior);
    pf::Dictionary* spriteGroups() const { return spriteGroups_.get(); }
    void setSpriteGroups(pf::Dictionary* groups) { spriteGroups_ = groups; }
    pf::String* soundKey() const { return soundKey_.get(); }
    void setSoundKey(pf::String* key) { soundKey_ = key; }

    // Moves on at every change, in any item, of which state is current or of a state's idle behaviour
    // (the setters of states and state aspects count them), so a reader may keep what it found until
    // then. Never 0.
    static std::uint64_t changeCount() { return changeCount_; }
    static void countChange() { ++changeCount_; }

private:
    static inline std::uint64_t changeCount_ = 1;
    pf::Ref<pf::String> name_;
    pf::Ref<ZuBehaviorDescription> idleBehavior_;
    pf::Ref<pf::Dictionary> spriteGroups_;
    pf::Ref<pf::String> soundKey_;
    void replaceIdleBehavior(ZuBehaviorDescription* behavior);
    static void describe(pf::ClassBuilder<ZuItemState>& c);
};
