/*
 * Keeps the pixels in a vector of 32-bit words, lets tests set single pixels or rectangles, and
 * describes that same memory as ArgbPixels. The words must therefore outlive any use of the
 * description.
 */
#pragma once
// ARGB32 images filled by hand for the window tests.

#include <cstdint>
#include <vector>

#include "platform/sdl/window.h"

namespace pf::test {

struct ArgbImage {
    int width, height, stride;
    std::vector<uint32_t> words;  // stride / 4 words per row

    // Padding widens the rows but not the image: width 2 with one padding word gives a stride of
    // 12 bytes.
    ArgbImage(int w, int h, int padWords = 0, uint32_t fill = 0xff000000)
        : width(w), height(h), stride((w + padWords) * 4), words(size_t(h) * (w + padWords), fill) {}
    uint32_t& at(int x, int y) { return words[size_t(y) * (stride / 4) + x]; }
    // Nothing is clipped, so the rectangle must lie within the image.
    void fillRect(int x0, int y0, int w, int h, uint32_t argb) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) at(x, y) = argb;
    }
    ArgbPixels pixels() const {
        return {width, height, stride, reinterpret_cast<const uint8_t*>(words.data())};
    }
};

}  // namespace pf::test
