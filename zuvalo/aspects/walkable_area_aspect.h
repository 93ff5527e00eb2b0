#pragma once
// Marks an item as a walkable region of its room, with a depth scale that runs from the region's
// back (top) edge to its front (bottom) edge.

#include "platform/graphics/geometry.h"
#include "zuvalo/world/aspect.h"

class ZuWalkableAreaAspect final : public ZuAspect {
    PF_OBJECT(ZuWalkableAreaAspect, ZuAspect)
public:
    ZuWalkableAreaAspect() = default;

    // Both scales 1, sound key "normal".
    void init() override;

    // The scale at a point of the room layer: the back scale at the top edge of the area's sprite
    // frame, the front scale at its bottom edge, linear in between.
    float scaleAtPoint(pf::Point p) const;
    // Whether scaleAtPoint answers for the point: the area belongs to an item, its frame has a
    // height and the point lies within the frame's rows.
    bool scalesAtPoint(pf::Point p) const;

    float backScale() const { return backScale_; }
    void setBackScale(float s) { backScale_ = s; }
    float frontScale() const { return frontScale_; }
    void setFrontScale(float s) { frontScale_ = s; }
    pf::String* soundKey() const { return soundKey_.get(); }
    void setSoundKey(pf::String* key) { soundKey_ = key; }

private:
    float backScale_ = 0;
    float frontScale_ = 0;
    pf::Ref<pf::String> soundKey_;
    static void describe(pf::ClassBuilder<ZuWalkableAreaAspect>& c);
};
