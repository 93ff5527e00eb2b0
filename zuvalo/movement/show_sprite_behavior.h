#pragma once
// Showing a sprite: puts the named sprite on the item and finishes. As an idle behaviour (repeating)
// it stays and puts the sprite back whenever something else has changed it.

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

private:
    pf::Ref<pf::String> spriteName_;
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
