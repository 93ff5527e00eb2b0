#pragma once
// Images: a block of 32-bit pixels that the canvas draws into and the compositor paints from.
//
// Pixel layout (what a window backend uploads): rows from the top, `stride()` bytes apart, each
// pixel one native-endian 32-bit word 0xAARRGGBB with premultiplied alpha (cairo's ARGB32).

#include <cstdint>
#include <string>

#include "platform/runtime/object.h"

typedef struct _cairo_surface cairo_surface_t;

namespace pf {

// One pixel as stored: colour components premultiplied by alpha, so a transparent pixel reads as
// black and a grey pixel's red component is its grey value.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

class Image final : public Object {
    PF_OBJECT(Image, Object)
public:
    Image() = default;
    ~Image() override;

    // A transparent image; fails for a size that is negative or beyond what can be drawn.
    static Ref<Image> create(int width, int height);
    // Decodes a PNG file. A missing, unreadable, truncated or broken file answers none and sets
    // `error` to a message that names the file and what is wrong; so does one whose header gives
    // more than kMaxPixels pixels, which is refused before anything is decoded.
    static constexpr int kMaxPixels = 4096 * 4096;
    static Ref<Image> readPNG(const std::string& path, std::string& error);
    // The image with a grey mask applied: shown alpha = image alpha × (1 − grey), so black mask
    // pixels let the image show and white ones hide it. The grey of a mask pixel is its red
    // component drawn over black; a mask of another size is stretched over the image.
    static Ref<Image> withMask(const Image& image, const Image& mask);

    bool writePNG(const std::string& path, std::string& error) const;

    int width() const;
    int height() const;
    int stride() const;
    const std::uint8_t* data() const;
    // False for an image decoded from a PNG without an alpha channel; its pixels are opaque.
    bool hasAlpha() const;
    // The pixel in column x of row y, rows counted from the top; outside the image a transparent
    // pixel, as if nothing had been drawn there.
    Pixel pixel(int x, int y) const;

    // The cairo surface, for the canvas and the compositor.
    cairo_surface_t* surface() const { return surface_; }

    std::string description() const override;

private:
    // Takes over a surface in a good state.
    static Ref<Image> adopt(cairo_surface_t* surface);
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace pf
