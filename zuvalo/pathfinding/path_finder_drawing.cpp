// The path finder's debug drawing.

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "zuvalo/pathfinding/path_finder.h"

// Works on one axis at a time, so a caller runs it once for x and once for y. Along an axis the
// line moves on, both barbs sit amount back towards the source; along the other they spread to
// either side. With amounts 4 and 3, a line from (0, 0) to (12, 0) gets barbs at (8, -3) and (8,
// 3).
void ZuPathFinder::setArrow1Arrow2AmountBasedOnTargetCoordSourceCoord(float& arrow1, float& arrow2, float amount,
                                                                      float target, float source) {
    if (target != source) {
        arrow1 = arrow2 = target > source ? target - amount : target + amount;
    } else {
        arrow1 = target - amount;
        arrow2 = target + amount;
    }
}

void ZuPathFinder::drawLayerInContext(pf::Layer&, pf::Canvas& canvas) const {
    canvas.setStrokeColor(*pf::Color::named("gray"));
    canvas.setLineWidth(1);
    const float half = resolution_ / 2;
    for (int v = 0; v < vcount(); ++v) {
        canvas.beginPath();
        const Cell& cell = cells()[static_cast<std::size_t>(v)];
        if (cell.isWalkable) {
            const pf::Point p = pointOf(v);
            for (int slot = 0; slot < 8; ++slot) {
                // Must come before neighborOf: at the grid's border an unlinked slot can give an
                // index outside the grid.
                if (!(cell.links & (1u << slot))) continue;
                const pf::Point target = pointOf(neighborOf(v, slot));
                // The link ends at the edge of the node's own cell.
                const pf::Point clipped{std::clamp(target.x, p.x - half, p.x + half),
                                        std::clamp(target.y, p.y - half, p.y + half)};
                // With resolution 20, a link from (40, 40) to (60, 40) stops at (50, 40), where
                // the neighbour's link back ends too.
                canvas.moveTo(p);
                canvas.lineTo(clipped);
                float x1, x2, y1, y2;
                setArrow1Arrow2AmountBasedOnTargetCoordSourceCoord(x1, x2, resolution_ / 6, clipped.x, p.x);
                setArrow1Arrow2AmountBasedOnTargetCoordSourceCoord(y1, y2, resolution_ / 8, clipped.y, p.y);
                canvas.lineTo({x1, y1});
                // Back to the tip, so that the second barb does not start at the first one's end.
                canvas.moveTo(clipped);
                canvas.lineTo({x2, y2});
            }
        }
        canvas.strokePath();
    }
    for (const auto& polygon : positivePolygons_) polygon->drawInContext(canvas);
    for (const Obstacle& o : negativeGeometrics_) o.geometric->drawInContext(canvas);
}
