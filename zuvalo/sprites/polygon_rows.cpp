/*
 * Precomputes, for a set of horizontal lines, where a polygon's edges cross each line and which
 * vertices lie on it, so many points on those lines can be tested without walking the edges again.
 * The constructor counts entries per line, turns the counts into offsets and fills two flat
 * arrays; the queries read slices of them. The results follow ZuPolygon's point test, so both have
 * to change together. Line heights must be in ascending order, as they are searched by bisection.
 */
#include "zuvalo/sprites/polygon_rows.h"

#include <algorithm>

namespace {

// Per line, how many entries each source adds: lines first ... last - 1 get one each.
struct LineRanges {
    // The extra slot takes the decrement of a range that reaches the last line, and gives starts()
    // room for the total.
    explicit LineRanges(std::size_t lines) : delta(lines + 1, 0) {}
    void add(std::size_t first, std::size_t last) {
        if (first >= last) return;
        ++delta[first];
        --delta[last];
    }
    // Turns the counts into start offsets, one per line and the total at the end.
    std::vector<int> starts() const {
        // A running sum of the deltas gives each line's count. With 3 lines, add(0, 2) and add(1,
        // 3) leave deltas 1, 1, -1, -1, so the counts are 1, 2, 1 and the offsets 0, 1, 3, 4.
        std::vector<int> start(delta.size(), 0);
        int running = 0, total = 0;
        for (std::size_t line = 0; line + 1 < delta.size(); ++line) {
            running += delta[line];
            start[line] = total;
            total += running;
        }
        start.back() = total;
        return start;
    }
    std::vector<int> delta;
};

std::size_t firstLineAtOrAbove(std::span<const float> lineYs, float y) {
    return static_cast<std::size_t>(std::lower_bound(lineYs.begin(), lineYs.end(), y) - lineYs.begin());
}

}  // namespace

ZuPolygonRows::ZuPolygonRows(const ZuPolygon& polygon, std::span<const float> lineYs) {
    const std::span<const pf::Point> v = polygon.vertices();
    const std::size_t n = v.size(), lines = lineYs.size();

    // The point test pairs vertex i with vertex i - 1, and vertex 0 with the last one; a pair
    // crosses exactly the lines at or above its lower y and below its upper y.
    struct Pair {
        std::size_t i, j, first, last;
    };
    std::vector<Pair> pairs;
    LineRanges crossingLines(lines);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        // Level pairs cross no line and would divide by zero below; the pair of first and closing
        // vertex drops out here too.
        if (v[i].y == v[j].y) continue;
        const Pair pair{i, j, firstLineAtOrAbove(lineYs, std::min(v[i].y, v[j].y)),
                        firstLineAtOrAbove(lineYs, std::max(v[i].y, v[j].y))};
        crossingLines.add(pair.first, pair.last);
        pairs.push_back(pair);
    }
    crossingStart_ = crossingLines.starts();
    crossings_.resize(static_cast<std::size_t>(crossingStart_.back()));
    // One write position per line, advanced as entries are placed; the offsets themselves stay
    // intact for the queries.
    std::vector<int> fill(crossingStart_.begin(), crossingStart_.end() - 1);
    for (const Pair& p : pairs) {
        const pf::Point vi = v[p.i], vj = v[p.j];
        for (std::size_t line = p.first; line < p.last; ++line) {
            const float y = lineYs[line];
            // The same expression as in ZuPolygon::categorizePoint, operand for operand;
            // regrouping it could round differently and flip points close to an edge.
            crossings_[static_cast<std::size_t>(fill[line]++)] = vi.x + (vj.x - vi.x) * (y - vi.y) / (vj.y - vi.y);
        }
    }
    // Both queries rely on ascending crossings within a line.
    for (std::size_t line = 0; line < lines; ++line)
        std::sort(crossings_.begin() + crossingStart_[line], crossings_.begin() + crossingStart_[line + 1]);

    LineRanges vertexLines(lines);
    for (const pf::Point& p : v) {
        const std::size_t first = firstLineAtOrAbove(lineYs, p.y);
        std::size_t last = first;
        while (last < lines && lineYs[last] == p.y) ++last;
        vertexLines.add(first, last);
    }
    vertexStart_ = vertexLines.starts();
    vertexXs_.resize(static_cast<std::size_t>(vertexStart_.back()));
    fill.assign(vertexStart_.begin(), vertexStart_.end() - 1);
    // Repeats the selection of the counting loop above; if the two differed, entries would spill
    // into a neighbouring line's slice. The closing vertex is entered twice, which does not matter
    // to an equality test.
    for (const pf::Point& p : v)
        for (std::size_t line = firstLineAtOrAbove(lineYs, p.y); line < lines && lineYs[line] == p.y; ++line)
            vertexXs_[static_cast<std::size_t>(fill[line]++)] = p.x;
}

std::span<const float> ZuPolygonRows::crossingsOn(int line) const {
    const auto l = static_cast<std::size_t>(line);
    // The offset after the last line is the total, so line + 1 is valid there too. The line index
    // itself is not checked.
    return {crossings_.data() + crossingStart_[l], crossings_.data() + crossingStart_[l + 1]};
}

std::span<const float> ZuPolygonRows::verticesOn(int line) const {
    const auto l = static_cast<std::size_t>(line);
    return {vertexXs_.data() + vertexStart_[l], vertexXs_.data() + vertexStart_[l + 1]};
}

bool ZuPolygonRows::contains(int line, float x) const {
    for (float vx : verticesOn(line))
        if (vx == x) return true;
    const std::span<const float> c = crossingsOn(line);
    // Counts the crossings strictly right of x; an odd count is inside. With crossings 0 and 10, x
    // = 5 has one and is inside, x = 10 has none and is outside.
    const auto right = c.end() - std::upper_bound(c.begin(), c.end(), x);
    return right % 2 != 0;
}

void ZuPolygonRows::containsRun(int line, std::span<const float> xs, std::uint8_t* out) const {
    const std::span<const float> c = crossingsOn(line);
    // This index only moves forward, so xs must be ascending; a smaller x later in the run would
    // miss crossings already passed. out needs room for one byte per x.
    std::size_t passed = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        while (passed < c.size() && !(xs[k] < c[passed])) ++passed;
        out[k] = (c.size() - passed) % 2 != 0;
    }
    // Runs after the parity pass because a point on a vertex counts as inside whatever the parity
    // said.
    for (float vx : verticesOn(line)) {
        const auto [lo, hi] = std::equal_range(xs.begin(), xs.end(), vx);
        for (auto it = lo; it != hi; ++it) out[it - xs.begin()] = 1;
    }
}
