/*
 * Stores a polygon as a closed ring of vertices and answers point and line questions about it for
 * shapes and path finding. Vertices arrive from a rectangle, a point list, a parsed argument or an
 * archive, and each route ends in verticesChanged, which refreshes the cached extent. The point
 * and line tests use that extent to reject early, so a stale one gives wrong answers. Line tests
 * combine edge crossings with a test of the segment's midpoint. Contracting and transforming work
 * on a copy and leave the receiver's vertices alone.
 */
#include "zuvalo/sprites/polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/coder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"
#include "zuvalo/sprites/segment_intersection.h"

PF_DEFINE_CLASS(ZuPolygon)

void ZuPolygon::describe(pf::ClassBuilder<ZuPolygon>& c) {
    c.classOp("polygonWithRect:", [](const pf::Class&, pf::Rect r) { return polygonWithRect(r); })
        .fn("initWithStack:", [](ZuPolygon&, pf::MutableArray*) {})
        .op("setParserArgument:", &ZuPolygon::setParserArgument)
        .op("setRect:", &ZuPolygon::setRect)
        .fn("setVertices:", [](ZuPolygon& p, const pf::Array* points) { p.setVertices(points); })
        .op("nvert", &ZuPolygon::nvert)
        .op("vertex:", &ZuPolygon::vertex)
        .op("bounds", &ZuPolygon::bounds)
        .op("categorizePoint:", &ZuPolygon::categorizePoint)
        .op("containsPoint:", &ZuPolygon::containsPoint)
        .op("intersectsExclusiveLineFrom:to:", &ZuPolygon::intersectsExclusiveLineFromTo)
        .op("blocksLineFrom:to:", &ZuPolygon::blocksLineFromTo)
        .op("containsLineFrom:to:", &ZuPolygon::containsLineFromTo)
        .op("copyAndContractBy:", &ZuPolygon::copyAndContractBy)
        .fn("polygonTransformedBy:", [](ZuPolygon& p, pf::Object* transformer) {
            // A cross-cast: ZuPointTransformer is not derived from pf::Object, so the runtime
            // object has to be asked whether it also implements that interface.
            auto* t = dynamic_cast<const ZuPointTransformer*>(transformer);
            ZU_ASSERT(t, "%@ is no point transformer", transformer);
            return p.polygonTransformedBy(*t);
        });
}

pf::Ref<ZuPolygon> ZuPolygon::polygonWithRect(pf::Rect r) {
    auto polygon = pf::make<ZuPolygon>();
    polygon->setRect(r);
    return polygon;
}

void ZuPolygon::setRect(pf::Rect r) {
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // The closing vertex is written here directly, so closeRing must not run as well; it would
    // append the first corner once more.
    vertices_ = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    verticesChanged();
}

void ZuPolygon::setVertices(std::span<const pf::Point> points) {
    vertices_.assign(points.begin(), points.end());
    // The first point is appended whatever the input looks like, so callers pass each corner once:
    // 4 corners give nvert() = 5.
    closeRing();
}

void ZuPolygon::setVertices(const pf::Array* points) {
    // Points are collected in a local list first, so an item that fails the assertion leaves the
    // present vertices untouched.
    std::vector<pf::Point> read;
    if (points) {
        read.reserve(points->count());
        for (const auto& item : *points) {
            auto* value = pf::as<pf::Value>(item.get());
            ZU_ASSERT(value && value->holdsPoint(), "Polygon vertex %@ is not a point", item);
            read.push_back(value->pointValue());
        }
    }
    setVertices(read);
}

void ZuPolygon::setParserArgument(pf::Object* argument) {
    if (auto* points = pf::as<pf::Array>(argument)) {
        setVertices(points);
        return;
    }
    auto* rect = pf::as<pf::Value>(argument);
    ZU_ASSERT(rect && rect->holdsRect(), "A polygon takes a list of points or a rectangle, not %@", argument);
    setRect(rect->rectValue());
}

void ZuPolygon::closeRing() {
    if (!vertices_.empty()) vertices_.push_back(vertices_.front());
    verticesChanged();
}

void ZuPolygon::verticesChanged() {
    // Starting from inverted infinities lets the first vertex set all four limits. Without
    // vertices they stay inverted, and categorizePoint then finds every finite y outside.
    minX_ = minY_ = std::numeric_limits<float>::infinity();
    maxX_ = maxY_ = -std::numeric_limits<float>::infinity();
    for (const pf::Point& v : vertices_) {
        minX_ = std::min(minX_, v.x);
        minY_ = std::min(minY_, v.y);
        maxX_ = std::max(maxX_, v.x);
        maxY_ = std::max(maxY_, v.y);
    }
}

pf::Point ZuPolygon::vertex(int index) const {
    ZU_ASSERT(index >= 0 && index < nvert(), "Invalid vertex: %d", index);
    return vertices_[static_cast<std::size_t>(index)];
}

int ZuPolygon::writeVerticesOffset(std::span<pf::Point> out, int offs) const {
    // An empty polygon has no closing vertex to leave out, hence the separate case. A rectangle
    // stores 5 vertices, so writing it at offset 3 fills slots 3 to 6 and returns 7.
    const int distinct = vertices_.empty() ? 0 : nvert() - 1;
    ZU_ASSERT(offs >= 0 && static_cast<std::size_t>(offs) + static_cast<std::size_t>(distinct) <= out.size(),
              "No room for %d vertices at %d in %d", distinct, offs, static_cast<int>(out.size()));
    std::copy_n(vertices_.begin(), distinct, out.begin() + offs);
    return offs + distinct;
}

pf::Rect ZuPolygon::bounds() const {
    // Keeps the inverted extent of an empty polygon from leaking out as a rectangle of negative
    // size.
    if (vertices_.empty()) return {};
    const double width = static_cast<double>(maxX_) - minX_, height = static_cast<double>(maxY_) - minY_;
    return {{minX_, minY_}, {static_cast<float>(width), static_cast<float>(height)}};
}

int ZuPolygon::categorizePoint(pf::Point p) const {
    // Above or below every vertex no edge straddles the point and no vertex equals it.
    if (p.y < minY_ || p.y > maxY_) return kOutside;
    const int n = nvert();
    bool inside = false;
    // j trails i by one and starts at the last vertex. In a closed ring that first pair joins two
    // equal points and toggles nothing; the remaining pairs are the real edges.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const pf::Point vi = vertices_[static_cast<std::size_t>(i)];
        const pf::Point vj = vertices_[static_cast<std::size_t>(j)];
        // The lowest matching index wins, so the point shared by the first and closing vertex
        // answers 0.
        if (vi.x == p.x && vi.y == p.y) return i;
        // Counting an end as above only when strictly greater makes a ray through a shared vertex
        // count consistently, skips horizontal edges and keeps the divisor below from being zero.
        // In the square from (0, 0) to (10, 10), point (5, 5) passes left of the edge at x = 10
        // only, so it toggles once and is inside. (0, 5) is inside as well, but (10, 5) is
        // outside.
        if ((vi.y > p.y) != (vj.y > p.y)) {
            const float crossingX = vi.x + (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y);
            if (p.x < crossingX) inside = !inside;
        }
    }
    return inside ? kInside : kOutside;
}

bool ZuPolygon::containsPoint(pf::Point p) const { return categorizePoint(p) != kOutside; }

bool ZuPolygon::intersectsExclusiveLineFromTo(pf::Point l1, pf::Point l2) const {
    const float lo = std::min(l1.x, l2.x), hi = std::max(l1.x, l2.x);
    if (ZuXExtentsApart(lo, hi, minX_, maxX_)) return false;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty polygon.
    for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
        const pf::Point a = vertices_[i], b = vertices_[i + 1];
        if (ZuXExtentsApart(lo, hi, std::min(a.x, b.x), std::max(a.x, b.x))) continue;
        if (ZuLineSegmentsIntersect(l1, l2, a, b)) return true;
    }
    return false;
}

namespace {
pf::Point midpoint(pf::Point a, pf::Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
}  // namespace

bool ZuPolygon::blocksLineFromTo(pf::Point l1, pf::Point l2) const {
    // The midpoint catches a segment lying wholly inside, which crosses no edge: (2, 5) to (8, 5)
    // in a square from (0, 0) to (10, 10) is blocked through (5, 5).
    return intersectsExclusiveLineFromTo(l1, l2) || containsPoint(midpoint(l1, l2));
}

bool ZuPolygon::containsLineFromTo(pf::Point l1, pf::Point l2) const {
    return containsPoint(l1) && containsPoint(l2) && containsLineWithContainedEndsFromTo(l1, l2);
}

bool ZuPolygon::containsLineWithContainedEndsFromTo(pf::Point l1, pf::Point l2) const {
    // Contained ends and no crossing are not enough for a concave shape. A line between the two
    // inner tips of a U only touches edges with its ends, yet its midpoint lies over the gap and
    // is outside.
    return !intersectsExclusiveLineFromTo(l1, l2) && containsPoint(midpoint(l1, l2));
}

void ZuPolygon::drawInContext(pf::Canvas& canvas) const {
    if (vertices_.empty()) return;
    canvas.setStrokeColor(*pf::Color::named("gray"));
    canvas.setLineWidth(1);
    canvas.beginPath();
    canvas.moveTo(vertices_.front());
    // Starts at 1 because the closing vertex draws the circle of the first one. The moveTo after
    // each circle puts the pen back on the vertex, so the next edge starts there and not on the
    // circle.
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        const pf::Point v = vertices_[i];
        canvas.lineTo(v);
        canvas.addEllipseInRect({{v.x - 5, v.y - 5}, {10, 10}});
        canvas.moveTo(v);
    }
    canvas.strokePath();
}

pf::Ref<ZuPolygon> ZuPolygon::copyAndContractBy(float distance) const {
    // The middle is taken from the receiver before any vertex moves, so all vertices head for the
    // same point.
    const pf::Rect b = bounds();
    const pf::Point middle{b.midX(), b.midY()};
    auto contracted = copyPolygon();
    for (pf::Point& v : contracted->vertices_) {
        const float dx = middle.x - v.x, dy = middle.y - v.y;
        const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        if (length == 0) continue;
        // The distance is measured along the line to the middle, not per axis: in a square from
        // (0, 0) to (10, 10), contracting by 1 moves (0, 0) to about (0.71, 0.71). A distance
        // longer than that line carries the vertex past the middle. The closing vertex gets the
        // same shift as the first, so the ring stays closed.
        v.x = static_cast<float>(v.x + distance * (dx / length));
        v.y = static_cast<float>(v.y + distance * (dy / length));
    }
    contracted->verticesChanged();
    return contracted;
}

pf::Ref<ZuPolygon> ZuPolygon::polygonTransformedBy(const ZuPointTransformer& transformer) {
    // The caller then shares the receiver, so changing the result changes this polygon too.
    if (transformer.isIdentity()) return pf::Ref<ZuPolygon>(this);
    auto transformed = copyPolygon();
    for (pf::Point& v : transformed->vertices_) v = transformer.transformPoint(v);
    transformed->verticesChanged();
    return transformed;
}

std::string ZuPolygon::description() const {
    std::string text = "Polygon(";
    for (const pf::Point& v : vertices_) text += pf::Value::withPoint(v)->description();
    return text + ")";
}

pf::Ref<ZuPolygon> ZuPolygon::copyPolygon() const {
    // Allocating through the runtime class keeps a subclass's type; only the vertices are carried
    // over here.
    pf::Ref<pf::Object> object = objClass().alloc();
    pf::Ref<ZuPolygon> polygon(pf::as<ZuPolygon>(object.get()));
    polygon->vertices_ = vertices_;
    polygon->verticesChanged();
    return polygon;
}

pf::Ref<pf::Object> ZuPolygon::copy() const { return copyPolygon(); }

namespace {
std::string vertexKey(long long index) { return pf::format("Vert%lld", index); }
}  // namespace

void ZuPolygon::encodeWithCoder(pf::Coder& coder) const {
    // The closing vertex is archived too, so a rectangle writes nvert = 5 and Vert0 to Vert4, and
    // initWithCoder must not close the ring again.
    coder.encodeInt(nvert(), "nvert");
    for (int i = 0; i < nvert(); ++i) coder.encodePoint(vertices_[static_cast<std::size_t>(i)], vertexKey(i));
}

void ZuPolygon::initWithCoder(pf::Coder& coder) {
    // Archives come from files: a count the keys do not bear out is refused, not trusted.
    const long long count = coder.decodeInt("nvert");
    if (count < 0 || count > std::numeric_limits<int>::max())
        pf::fail(pf::format("Polygon archive has an invalid vertex count %lld", count));
    // The list grows as keys are found and reserves nothing from the count, so an oversized count
    // fails at the first absent key before memory is claimed for it. The polygon's own vertices
    // are replaced only after all points were read.
    std::vector<pf::Point> decoded;
    for (long long i = 0; i < count; ++i) {
        const std::string key = vertexKey(i);
        if (!coder.containsValueForKey(key))
            pf::fail(pf::format("Polygon archive has %lld vertices but no %s", count, key));
        decoded.push_back(coder.decodePoint(key));
    }
    vertices_ = std::move(decoded);
    verticesChanged();
}
