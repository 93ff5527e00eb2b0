#pragma once
// The compositor paints a layer tree into one image, the frame a window shows or a test probes. It
// paints every visible layer at its presentation values on the animation clock: background colour
// (with cairo), then contents (drawn afresh where a layer needs display, and sampled straight into the
// frame), then sublayers by z position, each level flattened to the 2D part of its map into the
// superlayer.

#include <optional>

#include "platform/graphics/image.h"
#include "platform/layers/layer.h"
#include "platform/layers/sampled_painting.h"

typedef struct _cairo cairo_t;

namespace pf {

class Compositor {
public:
    // A frame of width × height units, at `scale` pixels per unit.
    Compositor(int width, int height, float scale = 1);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Paints the tree whose root is `root`, placed in the frame by its own position and transform,
    // over opaque black. Answers the frame, which stays valid until the next render.
    const Image& render(Layer& root);
    const Image& image() const { return *image_; }
    float scale() const { return scale_; }
    // Whether rendering the tree now could paint anything but the last frame: nothing was rendered
    // yet, the root is another, a layer changed since (pf::layers::changeCount), or the last frame
    // showed animations in flight.
    bool wouldChange(const Layer& root) const;
    int framesComposed() const { return framesComposed_; }

    // Contents are sampled straight into the frame wherever the clip is one box of whole pixels, unless
    // this is set: then cairo paints them through a clip to their rectangle. The two differ by rounding
    // of the samples only; the cairo way takes more than twice as long.
    void setPaintsContentsThroughCairo(bool yes) { throughCairo_ = yes; }

private:
    void paint(Layer& layer, const Affine2D& parent, float parentOpacity, double now);
    void paintContents(const Layer& layer, const Affine2D& m, float opacity);

    Ref<Image> image_;
    cairo_t* cr_;
    float scale_;
    bool throughCairo_ = false;
    std::optional<PixelBox> clip_;  // cairo's clip as one box of frame pixels, if it is one
    int framesComposed_ = 0;
    Weak<Layer> renderedRoot_;
    std::uint64_t renderedAtChange_ = 0;
    bool showedAnimations_ = false;
};

}  // namespace pf
