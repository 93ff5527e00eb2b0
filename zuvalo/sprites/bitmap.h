#pragma once
// ZuBitmap: a horizontal strip of equally wide animation frames from the resource folder, shown on
// a layer through its contents rectangle and optionally cut out by a grey mask (black shows).
// A bitmap with fewer than one frame counts as one frame.

#include "platform/graphics/image.h"
#include "platform/layers/layer.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace pf {
class Canvas;
}

// Whether the mask has the strip's size; a mismatch is logged when `reported` is still false.
bool zuMaskFitsStrip(const pf::Image& mask, const pf::Image& strip, const pf::String* imagePath,
                     const pf::String* maskPath, bool& reported);
// The strip of the resource named `imagePath`, cut out by the mask of the resource named `maskPath`
// when there is one of the strip's size (warning when the strip has no alpha channel); none without a
// strip. A mask of another size is left out and logged once per `reportedMismatch`.
pf::Ref<pf::Image> zuMaskedStripImage(const pf::String* imagePath, const pf::String* maskPath, bool& reportedMismatch);

class ZuBitmap final : public ZuCodingReflective {
    PF_OBJECT(ZuBitmap, ZuCodingReflective)
public:
    ZuBitmap() = default;

    // One frame, one second per pass.
    void init();
    // Parse time: the bitmap of the object whose body declares it.
    void initWithStack(pf::MutableArray* stack);
    // Parse time: the argument is the strip's resource name.
    void setParserArgument(pf::Object* argument);
    // A saved bitmap must name pictures the game ships: one the game folder lacks (the content
    // changed, or the save was edited) fails the decoding, naming the key and the picture.
    void initWithCoder(pf::Coder& coder) override;

    // Shows the first frame: the bitmap becomes the layer's delegate, the layer is one frame wide
    // and shows the (masked) strip.
    void attachToLayer(pf::Layer* layer);
    // Clears the layer's delegate and contents.
    void detachFromLayer(pf::Layer* layer);
    // As the layer's delegate, when the layer redraws: the frame rectangle in grey.
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);

    // One frame of the strip in whole units (the width truncated), zero without an image.
    pf::Size mainImageSize() const;
    pf::Rect mainImageFrame() const;
    // The frame shown `t` seconds into the animation, which repeats every animationDuration.
    // A duration of zero or less, or a time that is not finite, shows frame 0.
    int frameAfterTimeElapsed(double t) const;
    // Shows the frame on the layer through its contents rectangle.
    void animationTickForFrame(int frame, pf::Layer* layer);
    // Inside the frame rectangle (right and bottom edges outside) and, with a mask, where the mask
    // of the frame now shown is black. The mask is read at the point's row counted from the top;
    // a point beyond the mask's pixels is a miss. A mask whose size is not the strip's is not used
    // (the bitmap shows and hits as without one), reported once.
    bool containsShapePoint(pf::Point p) const;

    pf::String* imagePath() const { return imagePath_; }
    void setImagePath(pf::String* path) { imagePath_ = path; }
    pf::String* maskPath() const { return maskPath_; }
    void setMaskPath(pf::String* path) { maskPath_ = path; }
    int frames() const { return frames_; }
    void setFrames(int frames) { frames_ = frames; }
    float animationDuration() const { return animationDuration_; }
    void setAnimationDuration(float seconds) { animationDuration_ = seconds; }
    pf::Rect contentsRect() const { return contentsRect_; }

private:
    int frameCount() const { return frames_ < 1 ? 1 : frames_; }

    pf::Ref<pf::String> imagePath_;
    pf::Ref<pf::String> maskPath_;
    mutable bool reportedMaskMismatch_ = false;
    // Whether the mask has the strip's size; a mismatch is logged once.
    bool maskFits(const pf::Image& mask, const pf::Image& strip) const;
    int frames_ = 0;
    float animationDuration_ = 0;
    pf::Rect contentsRect_;

    static void describe(pf::ClassBuilder<ZuBitmap>& c);
};
