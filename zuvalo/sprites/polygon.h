#pragma once
// ZuPolygon: the closed polygon of the engine (shapes and their holes, walkable areas, obstacles).
// A polygon of n corners stores n + 1 vertices, the last a copy of the first; a new polygon has
// none until setRect or setVertices runs. Point and line tests run in single precision, as the
// path finder and the self-tests expect, and never allocate.

#include <span>
#include <string>
#include <vector>

#include "platform/runtime/array.h"
#include "zuvalo/sprites/geometric.h"
#include "zuvalo/sprites/point_transformer.h"

class ZuPolygon : public pf::Object, public ZuGeometric {
    PF_OBJECT(ZuPolygon, pf::Object)
public:
    // categorizePoint answers a vertex index, or one of these.
    static constexpr int kInside = -1;
    static constexpr int kOutside = -2;

    ZuPolygon() = default;
    static pf::Ref<ZuPolygon> polygonWithRect(pf::Rect r);

    // The corners (x, y), (x + w, y), (x + w, y + h), (x, y + h), then (x, y) again.
    void setRect(pf::Rect r);
    // The points in order, then the first again; no points give an empty polygon.
    void setVertices(std::span<const pf::Point> points);
    // The same from a list of point values.
    void setVertices(const pf::Array* points);
    // A description file's argument: a list of points gives the vertices, a rectangle its corners.
    void setParserArgument(pf::Object* argument);

    // Stored vertices, the closing one included.
    int nvert() const { return static_cast<int>(vertices_.size()); }
    std::span<const pf::Point> vertices() const { return vertices_; }
    // Fails with "Invalid vertex: %d" outside 0 ... nvert - 1.
    pf::Point vertex(int index) const;
    // Copies the distinct vertices (without the closing one) into out from offs on and answers
    // the next free index. Fails when out has no room for them.
    int writeVerticesOffset(std::span<pf::Point> out, int offs) const;

    // The smallest rectangle holding every vertex; zero for an empty polygon.
    pf::Rect bounds() const override;
    // The index of the vertex equal to the point, kInside or kOutside (even-odd rule).
    int categorizePoint(pf::Point p) const;
    // A point on a vertex counts as contained.
    bool containsPoint(pf::Point p) const override;
    // The line crosses an edge; the line's own ends touching an edge do not count.
    bool intersectsExclusiveLineFromTo(pf::Point l1, pf::Point l2) const;
    bool blocksLineFromTo(pf::Point l1, pf::Point l2) const override;
    bool containsLineFromTo(pf::Point l1, pf::Point l2) const override;
    // The same for a line whose ends are known to be contained: no edge crossed, midpoint inside.
    bool containsLineWithContainedEndsFromTo(pf::Point l1, pf::Point l2) const;
    // The outline in grey with a small circle around every vertex.
    void drawInContext(pf::Canvas& canvas) const override;

    // A copy whose every vertex moved the distance towards the middle of the bounds (away from it
    // when negative). A vertex on the middle has no direction and stays where it is.
    pf::Ref<ZuPolygon> copyAndContractBy(float distance) const;
    // The receiver itself for an identity transformer, else a transformed copy.
    pf::Ref<ZuPolygon> polygonTransformedBy(const ZuPointTransformer& transformer);

    // "Polygon(" with the text of every stored vertex, then ")".
    std::string description() const override;
    // A new polygon of the receiver's class with its own copy of the vertices.
    pf::Ref<pf::Object> copy() const override;

    // Keyed coding of its own: "nvert" and one "Vert%d" point per stored vertex.
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

private:
    pf::Ref<ZuPolygon> copyPolygon() const;
    void closeRing();
    // Brings the extent up to date; every change of the vertices ends with it.
    void verticesChanged();

    std::vector<pf::Point> vertices_;
    // The smallest and largest vertex coordinates; inverted (empty) without vertices.
    float minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;

    static void describe(pf::ClassBuilder<ZuPolygon>& c);
};
