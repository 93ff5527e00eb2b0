#pragma once
// ZuGeometric: everything the path finder treats as a walkable area or an obstacle.

#include "platform/graphics/geometry.h"

namespace pf {
class Canvas;
}

class ZuGeometric {
public:
    virtual ~ZuGeometric() = default;

    // Strokes the outline (the path finder's debug drawing).
    virtual void drawInContext(pf::Canvas& canvas) const = 0;
    // A rectangle that holds the figure.
    virtual pf::Rect bounds() const = 0;
    virtual bool containsPoint(pf::Point p) const = 0;
    // The whole segment lies inside the figure.
    virtual bool containsLineFromTo(pf::Point from, pf::Point to) const = 0;
    // The figure stands in the segment's way.
    virtual bool blocksLineFromTo(pf::Point from, pf::Point to) const = 0;
};
