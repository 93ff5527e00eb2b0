#pragma once
// ZuPolygonRows: a polygon's point test along a set of horizontal lines. The edges' crossings
// with each line are worked out once, with the arithmetic of ZuPolygon::containsPoint, so the
// answers are the polygon's own: a point on a vertex is contained, otherwise an odd number of
// crossings right of the point puts it inside. For the path finder's grid, whose points and link
// midpoints lie on few lines.

#include <cstdint>
#include <span>
#include <vector>

#include "zuvalo/sprites/polygon.h"

class ZuPolygonRows {
public:
    // lineYs ascending. The polygon's vertices must be finite numbers.
    ZuPolygonRows(const ZuPolygon& polygon, std::span<const float> lineYs);

    // polygon.containsPoint({x, lineYs[line]}).
    bool contains(int line, float x) const;
    // The same for every x of an ascending run, one flag per x.
    void containsRun(int line, std::span<const float> xs, std::uint8_t* out) const;

private:
    std::span<const float> crossingsOn(int line) const;
    std::span<const float> verticesOn(int line) const;

    std::vector<int> crossingStart_;  // per line into crossings_, one more at the end
    std::vector<float> crossings_;    // per line, ascending
    std::vector<int> vertexStart_;    // per line into vertexXs_, one more at the end
    std::vector<float> vertexXs_;     // per line, the x of each vertex lying on it
};
