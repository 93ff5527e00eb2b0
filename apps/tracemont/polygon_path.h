#pragma once
// The polygon being traced: a path of a move and then lines, stroked over the image.

#include <vector>

#include "platform/graphics/geometry.h"

namespace pf {
class Canvas;
}

struct PathElement {
    enum class Kind { MoveTo, LineTo };
    Kind kind;
    pf::Point point;
    friend bool operator==(const PathElement&, const PathElement&) = default;
};

class PolygonPath {
public:
    void moveTo(pf::Point p) { elements_.push_back({PathElement::Kind::MoveTo, p}); }
    void lineTo(pf::Point p) { elements_.push_back({PathElement::Kind::LineTo, p}); }
    const std::vector<PathElement>& elements() const { return elements_; }

    // Strokes the path in the canvas's stroke colour and line width.
    void stroke(pf::Canvas& canvas) const;

private:
    std::vector<PathElement> elements_;
};
