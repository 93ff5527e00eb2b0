/*
 * Replays the recorded moves and lines as one canvas path and strokes it once; with nothing
 * recorded the canvas is left untouched.
 */
#include "apps/tracemont/polygon_path.h"

#include "platform/graphics/canvas.h"

void PolygonPath::stroke(pf::Canvas& canvas) const {
    if (elements_.empty()) return;
    canvas.beginPath();
    for (const PathElement& e : elements_) {
        if (e.kind == PathElement::Kind::MoveTo) canvas.moveTo(e.point);
        else canvas.lineTo(e.point);
    }
    canvas.strokePath();
}
