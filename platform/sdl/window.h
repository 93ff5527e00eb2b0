#pragma once
// The game's window: its size in points times an integer scale, showing the composed image through a
// streaming texture. Headless windows use SDL's dummy video driver: nothing appears on a screen, but
// the image is shown and read back the same way. One window at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"

namespace pf {

struct WindowOptions {
    std::string title = "Zuvalo";
    int width = 480;   // points
    int height = 320;  // points
    int scale = 1;     // window pixels per point; 0: the largest that fits the display
    bool headless = false;
    bool vsync = true;  // ask for presentation at the display's refresh; see SdlWindow::hasVsync
};

// Premultiplied 32-bit ARGB in native byte order, rows `stride` bytes apart, as cairo paints them.
struct ArgbPixels {
    int width = 0;
    int height = 0;
    int stride = 0;
    const uint8_t* bytes = nullptr;
};

class SdlWindow {
public:
    // Fails (pf::Failure) with SDL's reason when no window can be opened.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Uploads the image; the next present shows it stretched over the whole window.
    void show(const ArgbPixels& image);
    void show(const Image& image) { show(ArgbPixels{image.width(), image.height(), image.stride(), image.data()}); }
    // Puts the last image on the screen; with vsync it waits for the display's refresh.
    void present();
    // Presents only when an image was shown since the last present, or the screen has lost what the
    // window showed (it was exposed again); answers whether it presented.
    bool presentIfNeeded();
    // The window pixel at (x, y), counted from the top-left, as ARGB with alpha 255.
    uint32_t readPixel(int x, int y);

    Size size() const;  // points
    // Resizes the window to the size in points at its scale.
    void setSize(int width, int height);
    int scale() const;
    bool hasVsync() const;
    double refreshRate() const;  // Hz; 60 when the display does not say

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace pf
