/*
 * Checks how images are read, masked, created and written, by comparing pixels and error messages.
 * The inputs are fixture PNGs, altered copies of strip.png built in memory, and images drawn on
 * the spot. Reading and writing report failure through an empty result or false plus a message
 * that names the path, while create() throws for a size it cannot make. Tests that write files use
 * a folder under the system's temporary directory and remove it afterwards.
 */
#include "platform/graphics/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/graphics/canvas.h"
#include "platform/runtime/failure.h"
#include "tests/graphics/pixels.h"

namespace pf {
namespace {

// A failed read is recorded here but does not stop the test, and the empty result is passed on; a
// caller that cannot go on without the image has to assert it.
Ref<Image> load(const char* name) {
    std::string error;
    Ref<Image> image = Image::readPNG(fixture(name), error);
    EXPECT_TRUE(image) << error;
    return image;
}

TEST(Image, DecodesAPngWithRowsCountedFromTheTop) {
    Ref<Image> strip = load("strip.png");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width(), 8);
    EXPECT_EQ(strip->height(), 2);
    EXPECT_TRUE(strip->hasAlpha());
    struct Case {
        int x, y;
        Pixel want;
    };
    // The last four points lie just outside the 8 x 2 image, one beyond each side. They must read
    // as an empty pixel rather than fail.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 255}},  {2, 0, {0, 255, 0, 255}}, {5, 0, {0, 0, 255, 255}}, {7, 0, {255, 255, 255, 255}},
        {0, 1, {128, 0, 0, 128}},  // half-transparent red, stored premultiplied
        {1, 1, {255, 0, 0, 255}},  {6, 1, {0, 0, 0, 0}},
        {-1, 0, {}},               {8, 0, {}},               {0, 2, {}},               {0, -1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(strip->pixel(c.x, c.y), c.want) << c.x << ", " << c.y;
}

TEST(Image, APngWithoutAlphaIsOpaque) {
    Ref<Image> image = load("opaque.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->pixel(1, 0), (Pixel{255, 128, 0, 255}));
    EXPECT_EQ(image->pixel(0, 1), (Pixel{0, 128, 128, 255}));
}

TEST(Image, AMissingOrBrokenFileIsAnErrorNamingIt) {
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"no_such_image.png", "no such file"},
        {"truncated.png", "not a readable PNG"},
        {"not_an_image.png", "not a readable PNG"},
        {"", "no such file"},  // the folder itself
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a message left by the case before cannot satisfy the
        // searches below.
        std::string error;
        EXPECT_FALSE(Image::readPNG(fixture(c.name), error)) << c.name;
        EXPECT_NE(error.find(fixture(c.name)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Image, TruncatedAndHugePngsAreRefusedNamingTheFile) {
    std::ifstream in(fixture("strip.png"), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string strip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The strip's signature and header chunk with another width and height, then its own data.
    auto sized = [&strip](std::uint32_t width, std::uint32_t height) {
        std::string png = strip;
        for (int i = 0; i < 4; ++i) {
            // In a PNG the width starts at byte 16, after the 8-byte signature and the header
            // chunk's length and type, and the height at byte 20. Both are stored with the highest
            // byte first: 4097 is written as 0, 0, 16, 1.
            png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        return png;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first 33 bytes are the signature (8) and the whole header chunk (25); the last 12 are
    // the end chunk. The sizes test both limits: 4096 x 4096 is exactly 16777216 pixels and
    // allowed, 4097 x 4096 is 4096 too many, and 100000 x 1 has few pixels but too long a side.
    // For huge.png the product would wrap round to 1 in 32 bits and slip under the limit.
    const Case cases[] = {
        {"header_only.png", strip.substr(0, 33), "not a readable PNG"},
        {"cut_in_data.png", strip.substr(0, strip.size() / 2), "not a readable PNG"},
        {"cut_before_end.png", strip.substr(0, strip.size() - 12), "not a readable PNG"},
        {"wide.png", sized(100000, 1), "100000 x 1 pixels is more than an image may have (16777216 pixels, 32767 a side)"},
        {"huge.png", sized(0xffffffff, 0xffffffff), "4294967295 x 4294967295 pixels is more than an image may have"},
        {"big.png", sized(4097, 4096), "4097 x 4096 pixels is more than an image may have"},
        // Within the limit, so it is decoded, and its data does not fill the size it gives.
        {"claims_more.png", sized(4096, 4096), "not a readable PNG"},
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zu_image_refused";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before readPNG opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(Image::readPNG(path, error)) << c.name;
        // Searching backwards from position 0 can match only at the very start, so this checks how
        // the message begins.
        EXPECT_EQ(error.rfind("cannot read image '" + path + "': ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

TEST(Image, AMaskHidesWhereItIsLight) {
    Ref<Image> strip = load("strip.png"), mask = load("mask.png");
    ASSERT_TRUE(strip && mask);
    Ref<Image> shown = Image::withMask(*strip, *mask);
    struct Case {
        int x, y;
        Pixel want;
    };
    // Pixels are premultiplied, so the mask scales colour and alpha together: white under grey 128
    // becomes 127 in all four channels, not 255 with an alpha of 127.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 255}},   // black mask: shown as it is
        {2, 0, {0, 0, 0, 0}},       // white mask: hidden
        {6, 0, {127, 127, 127, 127}},  // mid grey 128: alpha × 127/255
        {0, 1, {0, 0, 0, 0}},       // white over the half-transparent red
        {2, 1, {0, 255, 0, 255}},
        {6, 1, {0, 0, 0, 0}},       // transparent stays transparent
    };
    for (const Case& c : cases) EXPECT_EQ(shown->pixel(c.x, c.y), c.want) << c.x << ", " << c.y;
}

TEST(Image, AMaskOfAnotherSizeIsStretchedOverTheImage) {
    Ref<Image> strip = load("strip.png");
    Ref<Image> mask = Image::create(2, 1);  // left half black, right half white
    {
        // The canvas is released at the end of this block, before withMask reads what it drew.
        auto canvas = make<Canvas>(*mask);
        canvas->setFillColor(*Color::rgba(0, 0, 0));
        canvas->fillRect({{0, 0}, {1, 1}});
        canvas->setFillColor(*Color::rgba(1, 1, 1));
        canvas->fillRect({{1, 0}, {1, 1}});
    }
    Ref<Image> shown = Image::withMask(*strip, *mask);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each mask column covers four image columns with no blending at the seam: x = 3 is
            // unchanged and x = 4 is wholly hidden.
            if (x < 4) EXPECT_EQ(shown->pixel(x, y), strip->pixel(x, y)) << x << ", " << y;
            else EXPECT_EQ(shown->pixel(x, y).a, 0) << x << ", " << y;
        }
}

TEST(Image, WritesPngsThatReadBackAlike) {
    Ref<Image> strip = load("strip.png");
    auto dir = std::filesystem::temp_directory_path() / "pf_graphics_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "copy.png").string(), error;
    ASSERT_TRUE(strip->writePNG(path, error)) << error;
    Ref<Image> copy = Image::readPNG(path, error);
    ASSERT_TRUE(copy) << error;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(copy->pixel(x, y), strip->pixel(x, y)) << x << ", " << y;
    std::filesystem::remove_all(dir);

    // The folder has just been removed, so this path has no parent. writePNG must report that
    // rather than create the folders.
    std::string nowhere = (dir / "missing_folder" / "x.png").string();
    EXPECT_FALSE(strip->writePNG(nowhere, error));
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;
}

TEST(Image, NewImagesAreTransparentAndImpossibleSizesFail) {
    Ref<Image> image = Image::create(3, 2);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    // Three pixels of four bytes need 12 bytes. A row may be longer than that, so code that walks
    // the rows has to step by stride() and not by the width.
    EXPECT_GE(image->stride(), 12);
    EXPECT_EQ(image->pixel(2, 1), Pixel{});
    EXPECT_THROW(Image::create(-1, 4), Failure);
    // Just 160000 pixels, but 40000 is over the limit of 32767 a side.
    EXPECT_THROW(Image::create(40000, 4), Failure);
}

}  // namespace
}  // namespace pf
