#include "platform/layers/sampled_painting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pf {
namespace {

// Four pixels in bytes (blue, green, red, alpha each), or in 16-bit lanes.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
using Pairs2 = std::uint64_t __attribute__((vector_size(16)));

// Rows are painted four pixels at a time in vectors of 16 lanes, in one go where the processor has
// 256-bit vector instructions. clang refuses such vectors in code built without them, so there the
// whole painter is built for AVX2 and runs only on processors that have it (cairo paints elsewhere).
#if defined(__x86_64__) && defined(__clang__)
#define PF_PAINTER_NEEDS_AVX2 1
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#define PF_VECTOR_CLONES
#elif defined(__x86_64__) && defined(__GNUC__)
#define PF_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PF_VECTOR_CLONES
#endif
// Whatever handles vectors is inlined into the row painters, so no vector crosses a call between code
// built for different instruction sets.
#define PF_INLINE inline __attribute__((always_inline))
#pragma GCC diagnostic ignored "-Wpsabi"

PF_INLINE Lanes16 spread(Bytes16 four) {
    const Bytes16 zero{};
    return reinterpret_cast<Lanes16>(__builtin_shufflevector(four, zero, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16,
                                                             7, 16, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14,
                                                             16, 15, 16));
}
PF_INLINE Lanes16 spread(std::uint64_t a, std::uint64_t b) { return spread(reinterpret_cast<Bytes16>(Pairs2{a, b})); }
PF_INLINE Bytes16 pack(Lanes16 four) { return __builtin_convertvector(four, Bytes16); }

// x · m / 255 in each lane, rounded as cairo's pixel library does; m from 0 to 255.
template <class M>
PF_INLINE Lanes16 scale255(Lanes16 x, M m) {
    Lanes16 t = x * m + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Four shown pixels at opacity `alpha` (0 to 255) over the four pixels under them.
PF_INLINE Bytes16 over(Lanes16 shown, Bytes16 under, std::uint16_t alpha) {
    if (alpha != 255) shown = scale255(shown, alpha);
    Lanes16 uncovered =
        255 - __builtin_shufflevector(shown, shown, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    return pack(shown + scale255(spread(under), uncovered));
}

PF_INLINE Bytes16 load(const std::uint32_t* four) {
    Bytes16 b;
    std::memcpy(&b, four, 16);
    return b;
}
PF_INLINE void paintFour(std::uint32_t* out, Lanes16 shown, std::uint16_t alpha) {
    Bytes16 result = over(shown, load(out), alpha);
    std::memcpy(out, &result, 16);
}
// The first `count` (1 to 3) of four shown pixels.
PF_INLINE void paintFew(std::uint32_t* out, int count, Lanes16 shown, std::uint16_t alpha) {
    std::uint32_t four[4] = {out[0], count > 1 ? out[1] : 0, count > 2 ? out[2] : 0, 0};
    paintFour(four, shown, alpha);
    out[0] = four[0];
    if (count > 1) out[1] = four[1];
    if (count > 2) out[2] = four[2];
}

// Fixed-point sample positions: 16 fraction bits, of which 7 weigh the neighbours.
constexpr int kFractionBits = 16, kWeightBits = 7;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;
constexpr std::uint16_t kWeightOne = 1 << kWeightBits, kWeightHalf = kWeightOne / 2;

PF_INLINE int whole(std::int64_t s) { return static_cast<int>(s >> kFractionBits); }
PF_INLINE std::uint16_t weight(std::int64_t s) {
    return static_cast<std::uint16_t>((s >> (kFractionBits - kWeightBits)) & (kWeightOne - 1));
}

// Which of four pixels each lane of theirs belongs to; and, for two pairs of neighbours side by side,
// which pixel's pair each lane holds (the first and third pixels' pairs, or the second and fourth).
constexpr Lanes16 kLanesOfPixels{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
constexpr Lanes16 kLanesOfOddPairs{0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr Lanes16 kLanesOfEvenPairs{1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3};

// The weights (kWeightBits bits) of four positions from `start` on, `step` apart, in the lanes `pixels`
// gives: a position's fraction lies in its low 16 bits, so these are stepped in 16-bit lanes.
PF_INLINE Lanes16 weights(std::int64_t start, std::int64_t step, Lanes16 pixels) {
    Lanes16 low = static_cast<std::uint16_t>(start) + static_cast<std::uint16_t>(step) * pixels;
    return low >> (kFractionBits - kWeightBits);
}

struct Source {
    const std::uint8_t* pixels;
    std::ptrdiff_t stride;
    int width, height;
    std::uint64_t opaque;  // or-ed into each of two pixels of an image without alpha

    PF_INLINE const std::uint32_t* rowWithin(int y) const {
        return reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
    }
    PF_INLINE const std::uint32_t* row(int y) const { return rowWithin(std::clamp(y, 0, height - 1)); }
    PF_INLINE const std::uint32_t* below(const std::uint32_t* row) const {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(row) + stride);
    }
    // Two neighbours inside a row.
    PF_INLINE std::uint64_t pairWithin(const std::uint32_t* r, int x) const {
        std::uint64_t p;
        std::memcpy(&p, r + x, 8);
        return p | opaque;
    }
    // Two neighbours anywhere: the outer pixels repeat beyond the edges.
    PF_INLINE std::uint64_t pair(const std::uint32_t* r, int x) const {
        if (x >= 0 && x + 1 < width) return pairWithin(r, x);
        return (r[std::clamp(x, 0, width - 1)] | static_cast<std::uint64_t>(r[std::clamp(x + 1, 0, width - 1)]) << 32) |
               opaque;
    }
};

// Sample positions along a row of the target: the first, and the step from pixel to pixel.
struct Walk {
    std::int64_t x, y, stepX, stepY;
    PF_INLINE std::int64_t xAt(int i) const { return x + i * stepX; }
    PF_INLINE std::int64_t yAt(int i) const { return y + i * stepY; }
};

// The neighbours of a sample: two pixels of a row and the two below them.
struct Neighbours {
    std::uint64_t upper, lower;
};

// Pixels of the row above blended with those of the row below, by the weights of the lower.
PF_INLINE Lanes16 blendDown(Lanes16 upper, Lanes16 lower, Lanes16 down) {
    return (upper * (kWeightOne - down) + lower * down + kWeightHalf) >> kWeightBits;
}
// Four samples from the neighbours blended down: those of the first and third sample in `odd`, of the
// second and fourth in `even`, a pair in each half, so that the left and the right neighbours come out
// of the two by halves.
PF_INLINE Lanes16 blendAcross(Lanes16 odd, Lanes16 even, Lanes16 across) {
    Lanes16 left = __builtin_shufflevector(odd, even, 0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
    Lanes16 right = __builtin_shufflevector(odd, even, 4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 28, 29, 30, 31);
    return (left * (kWeightOne - across) + right * across + kWeightHalf) >> kWeightBits;
}

// The bilinear samples at pixels i to i + 3 of the walk, down then across, their neighbours fetched by
// `fetch(x, y)`; false, leaving `shown` alone, where all their neighbours are transparent.
template <class Fetch>
PF_INLINE bool sampleFour(Walk w, int i, Fetch fetch, Lanes16& shown) {
    Neighbours n[4];
    for (int j = 0; j < 4; ++j) n[j] = fetch(w.xAt(i + j), w.yAt(i + j));
    if ((n[0].upper | n[0].lower | n[1].upper | n[1].lower | n[2].upper | n[2].lower | n[3].upper | n[3].lower) == 0)
        return false;
    // The first and third samples' neighbours in one vector, the second and fourth in another.
    Lanes16 odd = blendDown(spread(n[0].upper, n[2].upper), spread(n[0].lower, n[2].lower),
                            weights(w.yAt(i), w.stepY, kLanesOfOddPairs));
    Lanes16 even = blendDown(spread(n[1].upper, n[3].upper), spread(n[1].lower, n[3].lower),
                             weights(w.yAt(i), w.stepY, kLanesOfEvenPairs));
    shown = blendAcross(odd, even, weights(w.xAt(i), w.stepX, kLanesOfPixels));
    return true;
}

// Whole groups of four pixels from `first` on, as many as fit before `last`; answers where they end.
template <class Fetch>
PF_INLINE int paintGroups(std::uint32_t* out, int first, int last, Walk w, std::uint16_t alpha, Fetch fetch) {
    int i = first;
    for (; i + 4 <= last; i += 4) {
        Lanes16 shown;
        if (sampleFour(w, i, fetch, shown)) paintFour(out + i, shown, alpha);
    }
    return i;
}

// Pixels [first, last) anywhere, their samples' neighbours taken with the edges repeated.
PF_INLINE void paintNearEdges(std::uint32_t* out, int first, int last, Walk w, const Source& s, std::uint16_t alpha) {
    auto fetch = [&s](std::int64_t x, std::int64_t y) {
        return Neighbours{s.pair(s.row(whole(y)), whole(x)), s.pair(s.row(whole(y) + 1), whole(x))};
    };
    for (int i = paintGroups(out, first, last, w, alpha, fetch); i < last; i += 4) {
        Lanes16 shown;
        if (!sampleFour(w, i, fetch, shown)) continue;
        if (i + 4 <= last) paintFour(out + i, shown, alpha);
        else paintFew(out + i, last - i, shown, alpha);
    }
}

// The least i in [0, n] for which start + i · step has reached `bound`: come up to it or beyond when
// the walk goes up, fallen below it when it goes down.
std::int64_t firstReaching(std::int64_t start, std::int64_t step, std::int64_t bound, int n) {
    auto reached = [&](std::int64_t i) { return step > 0 ? start + i * step >= bound : start + i * step < bound; };
    double guess = std::clamp(static_cast<double>(bound - start) / static_cast<double>(step), -1.0, n + 1.0);
    auto i = std::clamp<std::int64_t>(static_cast<std::int64_t>(guess), 0, n);
    while (i < n && !reached(i)) ++i;
    while (i > 0 && reached(i - 1)) --i;
    return i;
}

// Steps [first, last) of [0, n): those i for which low <= start + i · step < high.
struct Steps {
    std::int64_t first, last;
};
Steps stepsWithin(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int n) {
    if (step == 0) return start >= low && start < high ? Steps{0, n} : Steps{0, 0};
    std::int64_t first = firstReaching(start, step, step > 0 ? low : high, n);
    return {first, std::max(first, firstReaching(start, step, step > 0 ? high : low, n))};
}

// Whether the n pixels are all opaque.
PF_INLINE bool opaque(const std::uint32_t* pixels, int n) {
    Pairs2 four = reinterpret_cast<Pairs2>(Bytes16{} + 0xff);
    int i = 0;
    for (; i + 4 <= n; i += 4) four &= reinterpret_cast<Pairs2>(load(pixels + i));
    std::uint64_t two = four[0] & four[1];
    auto one = static_cast<std::uint32_t>(two & two >> 32);
    for (; i < n; ++i) one &= pixels[i];
    return one >> 24 == 0xff;
}

// Samples on whole pixels one apart, of contents only moved by whole pixels: copied.
PF_INLINE bool copyRow(std::uint32_t* out, int n, Walk w, const Source& s, std::uint16_t alpha) {
    if (w.stepX != kOne || w.stepY != 0 || ((w.x | w.y) & (kOne - 1)) != 0 || w.x < 0 || whole(w.x) + n > s.width ||
        w.y < 0 || whole(w.y) >= s.height)
        return false;
    const std::uint32_t* from = s.row(whole(w.y)) + whole(w.x);
    const std::uint64_t allOpaque = 0xff000000ff000000u;
    if (alpha == 255 && (s.opaque != 0 || opaque(from, n))) {
        std::memcpy(out, from, 4 * static_cast<std::size_t>(n));
        return true;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t a = s.pairWithin(from, i), b = s.pairWithin(from, i + 2);
        if (alpha == 255 && (a & b & allOpaque) == allOpaque) {
            std::memcpy(out + i, &a, 8);
            std::memcpy(out + i + 2, &b, 8);
        } else if (a | b) {
            paintFour(out + i, spread(a, b), alpha);
        }
    }
    if (i < n) {
        std::uint32_t four[4] = {};
        std::copy_n(from + i, n - i, four);
        paintFew(out + i, n - i, spread(load(four) | reinterpret_cast<Bytes16>(Pairs2{s.opaque, s.opaque})), alpha);
    }
    return true;
}

PF_VECTOR_CLONES void paintRow(std::uint32_t* out, int n, Walk w, const Source& s, std::uint16_t alpha) {
    if (copyRow(out, n, w, s, alpha)) return;
    // The pixels whose samples' neighbours all lie in the source.
    Steps inside = stepsWithin(w.x, w.stepX, 0, (s.width - std::int64_t{1}) * kOne, n);
    if (w.stepY == 0) {  // all samples between the same two rows
        const std::uint32_t* upper = s.row(whole(w.y));
        const std::uint32_t* lower = s.row(whole(w.y) + 1);
        paintNearEdges(out, 0, static_cast<int>(inside.first), w, s, alpha);
        int end = paintGroups(out, static_cast<int>(inside.first), static_cast<int>(inside.last), w, alpha,
                              [&s, upper, lower](std::int64_t x, std::int64_t) {
                                  return Neighbours{s.pairWithin(upper, whole(x)), s.pairWithin(lower, whole(x))};
                              });
        paintNearEdges(out, end, n, w, s, alpha);
        return;
    }
    Steps down = stepsWithin(w.y, w.stepY, 0, (s.height - std::int64_t{1}) * kOne, n);
    auto first = static_cast<int>(std::max(inside.first, down.first));
    auto last = std::max(first, static_cast<int>(std::min(inside.last, down.last)));
    paintNearEdges(out, 0, first, w, s, alpha);
    int end = paintGroups(out, first, last, w, alpha, [&s](std::int64_t x, std::int64_t y) {
        const std::uint32_t* upper = s.rowWithin(whole(y));
        return Neighbours{s.pairWithin(upper, whole(x)), s.pairWithin(s.below(upper), whole(x))};
    });
    paintNearEdges(out, end, n, w, s, alpha);
}

// Four pixels of a row from column c on, the outer pixels repeated beyond the edges.
PF_INLINE Bytes16 fourOfRow(const std::uint32_t* row, int c, const Source& s) {
    if (c >= 0 && c + 4 <= s.width) return load(row + c);
    std::uint32_t four[4];
    for (int j = 0; j < 4; ++j) four[j] = row[std::clamp(c + j, 0, s.width - 1)];
    return load(four);
}

PF_INLINE bool blank(Lanes16 lanes) {
    using Quads = std::uint64_t __attribute__((vector_size(32)));
    Quads q = reinterpret_cast<Quads>(lanes);
    return (q[0] | q[1] | q[2] | q[3]) == 0;
}

// The lanes of two pairs of neighbours from the lanes blended down.
PF_INLINE Lanes16 twoPairs(const std::uint16_t* blended, std::uint32_t first, std::uint32_t second) {
    using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
    Lanes8 a, b;
    std::memcpy(&a, blended + first, sizeof a);
    std::memcpy(&b, blended + second, sizeof b);
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// `rowCount` rows of n pixels from `out` on, `stride` bytes apart, of contents only scaled or flipped
// along the grid: the walk gives the first row's samples, and every sample of a row lies between the
// same two rows of the source, `downY` further down on the next row. Those two rows are blended down
// once over the columns the samples reach, and each sample is then blended across from that. Answers
// false, painting nothing, where the samples reach over many more columns than a row has pixels (a
// picture shrunk a lot) and blending every column down would cost more than it saves.
PF_VECTOR_CLONES bool paintLevelRows(std::uint32_t* out, std::ptrdiff_t stride, int rowCount, int n, Walk w,
                                     std::int64_t downY, const Source& s, std::uint16_t alpha) {
    const int a = whole(w.xAt(0)), b = whole(w.xAt(n - 1));
    const int firstColumn = std::min(a, b), columns = std::max(a, b) - firstColumn + 2;
    if (columns > 2 * n + 8) return false;
    // Per pixel, four pixels a group: where its left neighbour lies in `blended`, and its weight across in
    // the lanes of the group.
    const auto groups = static_cast<std::size_t>(n + 3) / 4;
    std::vector<std::uint32_t> offsets(4 * groups);
    std::vector<std::uint16_t> across(16 * groups);
    for (std::size_t i = 0; i < 4 * groups; ++i) {
        std::int64_t x = w.xAt(std::min(static_cast<int>(i), n - 1));
        offsets[i] = static_cast<std::uint32_t>(4 * (whole(x) - firstColumn));
        std::fill_n(across.begin() + static_cast<std::ptrdiff_t>(4 * i), 4, weight(x));
    }
    std::vector<std::uint16_t> blended(4 * ((static_cast<std::size_t>(columns) + 3) / 4 * 4));
    const Bytes16 opaque = reinterpret_cast<Bytes16>(Pairs2{s.opaque, s.opaque});
    for (int r = 0; r < rowCount; ++r) {
        const std::int64_t y = w.y + r * downY;
        const std::uint32_t* upper = s.row(whole(y));
        const std::uint32_t* lower = s.row(whole(y) + 1);
        const std::uint16_t fy = weight(y);
        const Lanes16 fDown = Lanes16{} + fy;
        for (int k = 0; k < columns; k += 4) {
            Lanes16 v = blendDown(spread(fourOfRow(upper, firstColumn + k, s) | opaque),
                                  spread(fourOfRow(lower, firstColumn + k, s) | opaque), fDown);
            std::memcpy(blended.data() + 4 * k, &v, sizeof v);
        }
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + r * stride);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::uint32_t* o = offsets.data() + 4 * g;
            Lanes16 f;
            std::memcpy(&f, across.data() + 16 * g, sizeof f);
            Lanes16 odd = twoPairs(blended.data(), o[0], o[2]), even = twoPairs(blended.data(), o[1], o[3]);
            if (blank(odd | even)) continue;
            Lanes16 shown = blendAcross(odd, even, f);
            const int i = static_cast<int>(4 * g);
            if (i + 4 <= n) paintFour(row + i, shown, alpha);
            else paintFew(row + i, n - i, shown, alpha);
        }
    }
    return true;
}

bool paintSampled(Image& target, PixelBox clip, const Image& source, PixelBox part, Rect rect,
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

    // Sample positions in pixels of the part, pixel centres at whole numbers, in fixed point: at the
    // first pixel of the first row, and their steps along a row and down the rows.
    const Affine2D& m = *back;
    const double perUnitX = (part.x1 - part.x0) / static_cast<double>(rect.size.width);
    const double perUnitY = (part.y1 - part.y0) / static_cast<double>(rect.size.height);
    const double centreX = clip.x0 + 0.5, centreY = y0 + 0.5;
    const double positions[] = {(m.a * centreX + m.c * centreY + m.tx - rect.minX()) * perUnitX - 0.5,
                                (m.b * centreX + m.d * centreY + m.ty - rect.minY()) * perUnitY - 0.5,
                                m.a * perUnitX, m.b * perUnitY, m.c * perUnitX, m.d * perUnitY};
    // Far beyond any picture, where the fixed-point walk would overflow.
    constexpr double kFarthest = 1 << 28;
    if (!std::all_of(std::begin(positions), std::end(positions), [](double p) { return std::abs(p) < kFarthest; }))
        return false;
    auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * static_cast<double>(kOne))); };
    const std::int64_t startX = fixed(positions[0]), startY = fixed(positions[1]);
    const std::int64_t stepX = fixed(positions[2]), stepY = fixed(positions[3]);
    const std::int64_t downX = fixed(positions[4]), downY = fixed(positions[5]);

    cairo_surface_flush(out);
    cairo_surface_flush(source.surface());
    const std::uint64_t opaque = format == CAIRO_FORMAT_RGB24 ? 0xff000000ff000000u : 0u;
    const Source from{source.data() + static_cast<std::ptrdiff_t>(part.y0) * source.stride() +
                          static_cast<std::ptrdiff_t>(part.x0) * 4,
                      source.stride(), part.x1 - part.x0, part.y1 - part.y0, opaque};
    const auto alpha = static_cast<std::uint16_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    std::uint8_t* rows = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    const int n = clip.x1 - clip.x0;
    int paintedX0 = clip.x1, paintedX1 = clip.x0;

    constexpr std::int64_t half = kOne / 2;
    const bool copies = stepX == kOne && stepY == 0 && downX == 0 && downY == kOne && ((startX | startY) & (kOne - 1)) == 0;
    if (stepY == 0 && downX == 0 && !copies) {  // only scaled or flipped along the grid: every row alike
        Steps across = stepsWithin(startX, stepX, -half, from.width * kOne - half, n);
        Steps down = stepsWithin(startY, downY, -half, from.height * kOne - half, y1 - y0);
        if (across.first >= across.last || down.first >= down.last) return true;
        const auto first = static_cast<int>(across.first), top = y0 + static_cast<int>(down.first);
        const int width = static_cast<int>(across.last) - first, height = static_cast<int>(down.last - down.first);
        auto* corner = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(top) * stride) + clip.x0 + first;
        if (paintLevelRows(corner, stride, height, width, {startX + first * stepX, startY + down.first * downY, stepX, 0},
                           downY, from, alpha)) {
            cairo_surface_mark_dirty_rectangle(out, clip.x0 + first, top, width, height);
            return true;
        }
    }
    for (int y = y0; y < y1; ++y) {
        // The pixels of the row whose centres lie in the rectangle: those whose samples lie within half a
        // pixel of the part (the edge test of a clip that is not smoothed: the left and top edges belong
        // to the rectangle, the right and bottom not).
        const Walk row{startX + (y - y0) * downX, startY + (y - y0) * downY, stepX, stepY};
        Steps across = stepsWithin(row.x, stepX, -half, from.width * kOne - half, n);
        Steps down = stepsWithin(row.y, stepY, -half, from.height * kOne - half, n);
        auto first = static_cast<int>(std::max(across.first, down.first));
        auto last = static_cast<int>(std::min(across.last, down.last));
        if (first >= last) continue;
        paintedX0 = std::min(paintedX0, clip.x0 + first);
        paintedX1 = std::max(paintedX1, clip.x0 + last);
        auto* pixels = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        paintRow(pixels + clip.x0 + first, last - first, {row.xAt(first), row.yAt(first), stepX, stepY}, from, alpha);
    }
    if (paintedX0 < paintedX1)
        cairo_surface_mark_dirty_rectangle(out, paintedX0, y0, paintedX1 - paintedX0, y1 - y0);
    return true;
}

}  // namespace

#ifdef PF_PAINTER_NEEDS_AVX2
#pragma clang attribute pop
#endif

bool paintImagePart(Image& target, PixelBox clip, const Image& source, PixelBox part, Rect rect,
                    const Affine2D& toTarget, float opacity) {
#ifdef PF_PAINTER_NEEDS_AVX2
    if (!__builtin_cpu_supports("avx2")) return false;
#endif
    return paintSampled(target, clip, source, part, rect, toTarget, opacity);
}

}  // namespace pf
