#pragma once
// A sprite showing a horizontal strip of animation frames from a PNG resource, optionally cut out by
// a mask of the same size, hit-tested by the alpha of the shown pixels (one layer point is one
// pixel). With drawGrid a numbered 30-point grid lies over it.

#include "apps/demo/engine/sprite.h"

namespace demo {

class ZuBitmapSprite final : public ZuSprite {
    PF_OBJECT(ZuBitmapSprite, ZuSprite)
public:
    ZuBitmapSprite() = default;

    void initWithName(pf::String* name) override;
    // Made on first request: one frame wide, showing the (masked) strip. Fails with "Image not found"
    // for a name that names no resource.
    pf::Layer* layer() override;
    // Points in the coordinates of the layer's superlayer. Outside the frame on show, never opaque.
    bool containsOpaquePoint(pf::Point p) override;
    // Every pixel the segment passes over, ends included, is opaque.
    bool containsOpaqueLineFromTo(pf::Point from, pf::Point to) override;
    pf::Rect contentBounds() override;
    bool isAnimated() override { return frames_ > 1; }
    // Shows the frame `t` seconds into the animation; one pass takes animationDuration.
    void animationTickAfterTimeElapsed(double t) override;
    // The pixel size of the whole strip.
    pf::Size size();
    void displayLayer(pf::Layer* layer);

    pf::String* imagePath() const { return imagePath_.get(); }
    void setImagePath(pf::String* path) { imagePath_ = path; }
    pf::String* maskPath() const { return maskPath_.get(); }
    void setMaskPath(pf::String* path) { maskPath_ = path; }
    int frames() const { return frames_; }
    // Refuses a count below 1 (refusal.h).
    void setFrames(int frames);
    float animationDuration() const { return animationDuration_; }
    // Refuses a duration that is not greater than 0 (refusal.h).
    void setAnimationDuration(float seconds);
    bool drawGrid() const { return drawGrid_; }
    void setDrawGrid(bool draw) { drawGrid_ = draw; }

private:
    pf::Ref<pf::String> imagePath_;
    pf::Ref<pf::String> maskPath_;
    int frames_ = 0;
    float animationDuration_ = 0;
    bool drawGrid_ = false;
    bool reportedMaskMismatch_ = false;  // never saved
    static void describe(pf::ClassBuilder<ZuBitmapSprite>& c);
};

// Draws a numbered grid of 30-point squares over its layer, for laying out rooms.
class ZuPathGridLayerDelegate final : public pf::Object {
    PF_OBJECT(ZuPathGridLayerDelegate, pf::Object)
public:
    static constexpr float kSpacing = 30;

    ZuPathGridLayerDelegate() = default;
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);

private:
    static void describe(pf::ClassBuilder<ZuPathGridLayerDelegate>& c);
};

}  // namespace demo
