#pragma once
// Showing a sprite: puts the named sprite on the item and finishes. As an idle behaviour (repeating)
// it stays and puts the sprite back whenever something else has changed it. With a sprite group name,
// the sprite is the one that group of the item's current state gives for the way the item faces, so
// a character stands the way it last walked.

#include "zuvalo/behaviors/behavior.h"

class ZuShowSpriteBehavior final : public ZuBehavior {
    PF_OBJECT(ZuShowSpriteBehavior, ZuBehavior)
public:
    ZuShowSpriteBehavior() = default;

    // The sprite "default" at scale 1.0.
    void init() override;

    pf::String* spriteName() const { return spriteName_.get(); }
    void setSpriteName(pf::String* name) { spriteName_ = name; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    pf::String* spriteGroupName() const { return spriteGroupName_.get(); }
    void setSpriteGroupName(pf::String* name) { spriteGroupName_ = name; }

private:
    pf::Ref<pf::String> spriteName_;
    pf::Ref<pf::String> spriteGroupName_;
    float scaleFactor_ = 0;
    static void describe(pf::ClassBuilder<ZuShowSpriteBehavior>& c);
};

class ZuActiveShowSpriteBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveShowSpriteBehavior, ZuActiveBehavior)
public:
    ZuActiveShowSpriteBehavior() = default;

    // Stays attached when repeating: the next tick checks the sprite again.
    void reset() override {}
    // Shows the sprite unless it is shown already at the same scale, then finishes.
    void tick(double time) override;
};
