#include "platform/layers/turned_painting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pf {
namespace {

// A pixel's four components, or two pixels' eight, in 16-bit lanes (blue, green, red, alpha).
using Lanes4 = std::uint16_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
using Bytes4 = std::uint8_t __attribute__((vector_size(4)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

Lanes4 spread(std::uint32_t p) {
    Bytes4 b;
    std::memcpy(&b, &p, 4);
    return __builtin_convertvector(b, Lanes4);
}
Lanes8 spreadTwo(std::uint64_t p) {
    Bytes8 b;
    std::memcpy(&b, &p, 8);
    return __builtin_convertvector(b, Lanes8);
}
std::uint32_t pack(Lanes4 l) {
    Bytes4 b = __builtin_convertvector(l, Bytes4);
    std::uint32_t p;
    std::memcpy(&p, &b, 4);
    return p;
}
// x · m / 255 in each lane, rounded as cairo's pixel library does; m from 0 to 255.
Lanes4 scale255(Lanes4 x, std::uint16_t m) {
    Lanes4 t = x * m + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Fixed-point sample positions: 16 fraction bits, of which 7 weigh the neighbours.
constexpr int kFractionBits = 16, kWeightBits = 7;
constexpr std::uint16_t kWeightOne = 1 << kWeightBits;

struct Sampler {
    const std::uint8_t* pixels;
    int stride, width, height;
    std::uint32_t opaque;  // or-ed into each pixel of an image without alpha

    // Two neighbours of a row, the outer pixels extended beyond the edges.
    std::uint64_t pair(int x, int y) const {
        const auto* r = reinterpret_cast<const std::uint32_t*>(
            pixels + static_cast<std::ptrdiff_t>(std::clamp(y, 0, height - 1)) * stride);
        std::uint64_t p;
        if (x >= 0 && x + 1 < width) {
            std::memcpy(&p, r + x, 8);
        } else {
            p = r[std::clamp(x, 0, width - 1)] | static_cast<std::uint64_t>(r[std::clamp(x + 1, 0, width - 1)]) << 32;
        }
        return p | (static_cast<std::uint64_t>(opaque) << 32 | opaque);
    }
    // The bilinear sample at a fixed-point position (pixel centres at whole numbers), down then
    // across; false where all four neighbours are transparent.
    bool sample(std::int64_t sx, std::int64_t sy, Lanes4& out) const {
        int x = static_cast<int>(sx >> kFractionBits), y = static_cast<int>(sy >> kFractionBits);
        std::uint64_t upper = pair(x, y), lower = pair(x, y + 1);
        if ((upper | lower) == 0) return false;
        auto fx = static_cast<std::uint16_t>((sx >> (kFractionBits - kWeightBits)) & (kWeightOne - 1));
        auto fy = static_cast<std::uint16_t>((sy >> (kFractionBits - kWeightBits)) & (kWeightOne - 1));
        Lanes8 down = (spreadTwo(upper) * static_cast<std::uint16_t>(kWeightOne - fy) + spreadTwo(lower) * fy +
                       kWeightOne / 2) >> kWeightBits;
        Lanes4 left = __builtin_shufflevector(down, down, 0, 1, 2, 3);
        Lanes4 right = __builtin_shufflevector(down, down, 4, 5, 6, 7);
        out = (left * static_cast<std::uint16_t>(kWeightOne - fx) + right * fx + kWeightOne / 2) >> kWeightBits;
        return true;
    }
};

}  // namespace

bool paintTurnedImagePart(Image& target, PixelBox clip, const Image& source, PixelBox part, Rect rect,
                          const Affine2D& toTarget, float opacity) {
    cairo_surface_t* out = target.surface();
    cairo_format_t format = cairo_image_surface_get_format(source.surface());
    if (cairo_image_surface_get_format(out) != CAIRO_FORMAT_ARGB32 ||
        (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return false;
    std::optional<Affine2D> back = invert(toTarget);
    if (!back || !(rect.size.width > 0 && rect.size.height > 0) || part.x1 <= part.x0 || part.y1 <= part.y0) return false;

    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width());
    clip.y1 = std::min(clip.y1, target.height());
    // The rows the mapped rectangle reaches.
    double top = INFINITY, bottom = -INFINITY;
    for (Point corner : {rect.origin, Point{rect.maxX(), rect.minY()}, Point{rect.minX(), rect.maxY()},
                         Point{rect.maxX(), rect.maxY()}}) {
        double y = toTarget.b * corner.x + toTarget.d * corner.y + toTarget.ty;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(top))), y1 = std::min(clip.y1, static_cast<int>(std::ceil(bottom)));
    if (y0 >= y1 || clip.x0 >= clip.x1) return true;

    const Affine2D& m = *back;
    const double minX = rect.minX(), maxX = rect.maxX(), minY = rect.minY(), maxY = rect.maxY();
    // Layer point of a pixel centre, and whether it lies in the rectangle (the edge test of a clip
    // that is not smoothed: the left and top edges belong to the rectangle, the right and bottom not).
    auto layerX = [&](int x, int y) { return m.a * (x + 0.5) + m.c * (y + 0.5) + m.tx; };
    auto layerY = [&](int x, int y) { return m.b * (x + 0.5) + m.d * (y + 0.5) + m.ty; };
    auto inside = [&](int x, int y) {
        double u = layerX(x, y), v = layerY(x, y);
        return u >= minX && u < maxX && v >= minY && v < maxY;
    };
    // Sample positions in pixels of the part, pixel centres at whole numbers.
    const double perUnitX = (part.x1 - part.x0) / static_cast<double>(rect.size.width);
    const double perUnitY = (part.y1 - part.y0) / static_cast<double>(rect.size.height);
    constexpr double one = 1 << kFractionBits;
    const auto stepX = static_cast<std::int64_t>(std::llround(m.a * perUnitX * one));
    const auto stepY = static_cast<std::int64_t>(std::llround(m.b * perUnitY * one));

    cairo_surface_flush(out);
    cairo_surface_flush(source.surface());
    Sampler sampler{source.data() + static_cast<std::ptrdiff_t>(part.y0) * source.stride() +
                        static_cast<std::ptrdiff_t>(part.x0) * 4,
                    source.stride(), part.x1 - part.x0, part.y1 - part.y0,
                    format == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0u};
    const auto alpha = static_cast<std::uint16_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    std::uint8_t* rows = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    int paintedX0 = clip.x1, paintedX1 = clip.x0;

    for (int y = y0; y < y1; ++y) {
        // The pixels of the row whose centres lie in the rectangle: an interval, found from the four edge
        // equations and settled on the exact test at its ends.
        double lo = clip.x0, hi = clip.x1;
        auto keep = [&](double start, double step, double low, double high) {
            if (step == 0) {
                if (!(start >= low && start < high)) hi = lo;
                return;
            }
            double a = (low - start) / step, b = (high - start) / step;
            lo = std::max(lo, std::min(a, b) - 1);
            hi = std::min(hi, std::max(a, b) + 1);
        };
        keep(layerX(0, y), m.a, minX, maxX);
        keep(layerY(0, y), m.b, minY, maxY);
        if (!(lo < hi)) continue;
        int xs = std::max(clip.x0, static_cast<int>(std::floor(lo))), xe = std::min(clip.x1, static_cast<int>(std::ceil(hi)));
        while (xs < xe && !inside(xs, y)) ++xs;
        while (xe > xs && !inside(xe - 1, y)) --xe;
        if (xs >= xe) continue;
        paintedX0 = std::min(paintedX0, xs);
        paintedX1 = std::max(paintedX1, xe);

        auto sx = static_cast<std::int64_t>(std::llround(((layerX(xs, y) - minX) * perUnitX - 0.5) * one));
        auto sy = static_cast<std::int64_t>(std::llround(((layerY(xs, y) - minY) * perUnitY - 0.5) * one));
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = xs; x < xe; ++x, sx += stepX, sy += stepY) {
            Lanes4 shown;
            if (!sampler.sample(sx, sy, shown)) continue;
            if (alpha != 255) shown = scale255(shown, alpha);
            std::uint16_t cover = shown[3];
            if (cover < 255) shown += scale255(spread(row[x]), static_cast<std::uint16_t>(255 - cover));
            row[x] = pack(shown);
        }
    }
    if (paintedX0 < paintedX1)
        cairo_surface_mark_dirty_rectangle(out, paintedX0, y0, paintedX1 - paintedX0, y1 - y0);
    return true;
}

}  // namespace pf
