#pragma once
// Painting part of an image over a rectangle that an affine map puts into the frame (moved, scaled or
// turned), sampled straight into the frame's pixels. It paints the pixels cairo paints through a clip
// to the rectangle, to within rounding of the samples, in well under half of cairo's time.

#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"
#include "platform/graphics/transform.h"

namespace pf {

// Whole pixels [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Paints the pixels `part` of `source` stretched over `rect` (layer units), which `toTarget` maps to
// pixels of the target, over what the target shows, at the opacity and only within `clip`. A target
// pixel is painted when its centre lies in the mapped rectangle, so edges are not smoothed; its value
// is sampled bilinearly, the part's outer pixels extended beyond it. Answers false, painting nothing,
// where it cannot do so: a map that cannot be undone, or an image of another pixel format.
bool paintImagePart(Image& target, PixelBox clip, const Image& source, PixelBox part, Rect rect,
                    const Affine2D& toTarget, float opacity);

}  // namespace pf
