/*
 * Wraps a cairo image surface in a reference-counted Image and reads, masks and writes its pixels.
 * New surfaces enter through adopt, which hands ownership to the Image whose destructor releases
 * them. PNG reading and writing report failure through the error string, while create asserts on
 * an unusable size. An Image without a surface counts as 0 x 0.
 */
#include "platform/graphics/image.h"

#include <cairo.h>

#include <algorithm>
#include <optional>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(Image)

namespace {

// The largest side cairo can draw.
constexpr int kMaxSide = 32767;

// Reads pixels straight from an image's memory; for loops over many pixels.
class PixelReader {
public:
    // Fetches address, stride and format once, so at() costs no cairo calls. The pointer is
    // borrowed: the image must outlive the reader.
    explicit PixelReader(const Image& image)
        : data_(image.data()), stride_(image.stride()), alpha_(image.hasAlpha()) {}
    Pixel at(int x, int y) const {
        // The stride counts bytes, so the row is found in bytes and only then indexed in 32-bit
        // pixels. The wider type keeps the product from overflowing an int.
        std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_)[x];
        auto channel = [v](int shift) { return static_cast<std::uint8_t>(v >> shift & 0xff); };
        // Without an alpha channel the top byte means nothing, so the pixel is reported as opaque.
        return {channel(16), channel(8), channel(0), alpha_ ? channel(24) : std::uint8_t{255}};
    }

private:
    const std::uint8_t* data_;
    int stride_;
    bool alpha_;
};

// The size a PNG file's header gives, read before anything is decoded; none for a file that does
// not begin like a PNG (the decoder then says what is wrong).
struct PngSize {
    // Each side is read from four bytes, so a 64-bit product of the two cannot overflow.
    std::uint64_t width = 0, height = 0;
};
std::optional<PngSize> pngHeaderSize(const std::string& path) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
    if (!std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) return std::nullopt;
    // Joins four bytes, highest first: 0, 0, 1, 0 gives 256.
    auto word = [&head](int at) {
        return std::uint64_t{head[at]} << 24 | std::uint64_t{head[at + 1]} << 16 | std::uint64_t{head[at + 2]} << 8 |
               std::uint64_t{head[at + 3]};
    };
    return PngSize{word(16), word(20)};
}

}  // namespace

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

// Takes over the caller's reference without adding one, so the caller must not destroy the surface
// afterwards.
Ref<Image> Image::adopt(cairo_surface_t* surface) {
    Ref<Image> image = make<Image>();
    image->surface_ = surface;
    return image;
}

Ref<Image> Image::create(int width, int height) {
    ZU_ASSERT(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide, "cannot make an image of %d x %d",
              width, height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through the status of the surface it returns, not through a null
    // pointer.
    ZU_ASSERT(cairo_surface_status(s) == CAIRO_STATUS_SUCCESS, "cannot make an image of %d x %d: %s", width, height,
              cairo_status_to_string(cairo_surface_status(s)));
    return adopt(s);
}

Ref<Image> Image::readPNG(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error code overload does not throw; a directory or a failed lookup ends here as well.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = format("cannot read image '%s': no such file", path);
        return nullptr;
    }
    // Runs before decoding, so an oversized file costs no pixel memory. Both limits are needed:
    // 40000 x 1 has few pixels but too long a side.
    if (std::optional<PngSize> size = pngHeaderSize(path);
        size && (size->width * size->height > kMaxPixels || size->width > kMaxSide || size->height > kMaxSide)) {
        error = format("cannot read image '%s': %llu x %llu pixels is more than an image may have (%d pixels, %d a side)",
                       path, size->width, size->height, kMaxPixels, kMaxSide);
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        // Even a failed read returns a surface object that has to be released.
        cairo_surface_destroy(s);
        error = format("cannot read image '%s': not a readable PNG file (%s)", path, cairo_status_to_string(status));
        return nullptr;
    }
    return adopt(s);
}

// The mask's red channel says how much to take away: 0 keeps a pixel, 255 clears it. The result
// has the size of the image, and an empty mask changes nothing.
Ref<Image> Image::withMask(const Image& image, const Image& mask) {
    int w = image.width(), h = image.height(), mw = mask.width(), mh = mask.height();
    Ref<Image> out = create(w, h);
    // Needed before writing to the memory directly; the matching mark_dirty below tells cairo that
    // the pixels changed.
    cairo_surface_flush(out->surface_);
    std::uint8_t* base = cairo_image_surface_get_data(out->surface_);
    PixelReader source(image), grey(mask);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * out->stride());
        for (int x = 0; x < w; ++x) {
            Pixel p = source.at(x, y);
            // Stretches the mask by picking one of its pixels: with widths 10 and 4, x = 7 reads
            // mask column 28 / 10 = 2. The divisions are reached only when w and h are above zero.
            std::uint32_t g = mw > 0 && mh > 0 ? grey.at(x * mw / w, y * mh / h).r : 0;
            std::uint32_t keep = 255 - g;
            // Adding 127 rounds to the nearest value: 200 with keep 200 gives 40127 / 255 = 157,
            // where plain division would give 156. Colours are scaled along with alpha because
            // cairo stores them premultiplied.
            auto scaled = [keep](std::uint8_t c) { return (c * keep + 127) / 255; };
            row[x] = scaled(p.a) << 24 | scaled(p.r) << 16 | scaled(p.g) << 8 | scaled(p.b);
        }
    }
    cairo_surface_mark_dirty(out->surface_);
    return out;
}

bool Image::writePNG(const std::string& path, std::string& error) const {
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = format("cannot write image '%s': %s", path, cairo_status_to_string(status));
    return false;
}

int Image::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Image::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }
int Image::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

const std::uint8_t* Image::data() const {
    if (!surface_) return nullptr;
    // Brings pending cairo drawing into memory before the address is handed out.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

bool Image::hasAlpha() const { return surface_ && cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32; }

Pixel Image::pixel(int x, int y) const {
    // Coordinates outside the image give a default Pixel; this also covers an image without a
    // surface, whose data() is null.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    return PixelReader(*this).at(x, y);
}

std::string Image::description() const { return format("<Image %d x %d>", width(), height()); }

}  // namespace pf
