/*
 * Owns the SDL window, renderer and texture behind one private struct, and lets a single window
 * exist at a time. The constructor builds them in order, picking the video driver first, and each
 * step depends on the one before. Afterwards show uploads an image into the texture, and present
 * and readPixel both draw that texture through the same routine, so a pixel read back matches what
 * is presented.
 */
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/runtime/failure.h"

namespace pf {
namespace {
bool& windowExists() {
    static bool exists = false;
    return exists;
}

// The largest whole scale at which the size fits the first display's usable area; at least 1.
int fittingScale(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Whole division rounds down and the tighter side wins: 480x320 in a usable area of 1920x1040
    // gives 4 and 3, so the scale is 3.
    return std::max(1, std::min(usable.w / width, usable.h / height));
}

[[noreturn]] void sdlFailed(const char* what) {
    fail(format("Could not open the window: %s: %s", what, SDL_GetError()));
}
}  // namespace

// The constructor fills this step by step, so the members must be valid for cleanup at every
// stage; null or false means not acquired yet.
struct SdlWindow::Sdl {
    WindowOptions options;
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool vsync = false;
    double refreshRate = 60;

    // Releases in reverse order of creation, since the texture belongs to the renderer and the
    // renderer to the window. A failure halfway through construction also ends here.
    ~Sdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Null rectangles stretch the whole texture over the whole target. Before the first image
        // only the black clear is seen.
        if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
};

SdlWindow::SdlWindow(const WindowOptions& options) {
    ZU_ASSERT(!windowExists(), "only one window may exist at a time");
    ZU_ASSERT(options.width > 0 && options.height > 0 && options.scale >= 0, "window size %dx%d at scale %d",
              options.width, options.height, options.scale);
    auto sdl = std::make_unique<Sdl>();
    sdl->options = options;
    // SDL reads the hint when video starts, so it must be set before the init call. The reset
    // stops an earlier headless window's choice from carrying over.
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdlFailed("video");
    // Set only after success, so the destructor's quit matches an init that really happened.
    sdl->video = true;
    if (!options.headless) {
        // SDL falls back to drivers that show nothing; a window no one can see is no window.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy")
            fail(format("Could not open the window: no display (SDL found only its %s video driver; is DISPLAY or "
                        "WAYLAND_DISPLAY set?)",
                        driver));
    }
    // Needs video running, because it asks for the display's bounds. The result replaces the 0 in
    // the stored options, so later code sees a real scale.
    if (sdl->options.scale == 0) sdl->options.scale = fittingScale(options.width, options.height);
    const Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width * sdl->options.scale, options.height * sdl->options.scale, flags);
    if (!sdl->window) sdlFailed("window");
    if (!options.headless) {
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    // Serves two cases: headless windows, which skip the accelerated attempt, and machines where
    // that attempt failed.
    if (!sdl->renderer) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl->renderer) sdlFailed("renderer");
    // The software renderer claims vsync but never waits for the display.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl->renderer, &info) == 0)
        sdl->vsync = (info.flags & SDL_RENDERER_ACCELERATED) && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    // A rate of 0 means the display does not tell, so the default of 60 stays. The frame pacer
    // divides by this value.
    if (SDL_GetWindowDisplayMode(sdl->window, &mode) == 0 && mode.refresh_rate > 0)
        sdl->refreshRate = mode.refresh_rate;
    sdl_ = std::move(sdl);
    // Set last, so a failed construction leaves the way open for another try.
    windowExists() = true;
}

// Defined here because the unique_ptr needs the complete Sdl type to delete it; that happens after
// this body.
SdlWindow::~SdlWindow() { windowExists() = false; }

void SdlWindow::show(const ArgbPixels& image) {
    ZU_ASSERT(image.bytes && image.width > 0 && image.height > 0 && image.stride >= image.width * 4,
              "image %dx%d with stride %d", image.width, image.height, image.stride);
    Sdl& s = *sdl_;
    // A texture's size is fixed, so a new one is made only when the image's size changes; frames
    // of equal size reuse it.
    if (!s.texture || s.textureWidth != image.width || s.textureHeight != image.height) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      image.width, image.height);
        ZU_ASSERT(s.texture, "cannot make a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        // The image is premultiplied over nothing: copy it as it is, black where it is clear.
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
        s.textureWidth = image.width;
        s.textureHeight = image.height;
    }
    // The pixels are copied, so the caller may reuse or free the image once this returns.
    SDL_UpdateTexture(s.texture, nullptr, image.bytes, image.stride);
}

void SdlWindow::present() {
    sdl_->draw();
    SDL_RenderPresent(sdl_->renderer);
}

uint32_t SdlWindow::readPixel(int x, int y) {
    // What a present shows, drawn again: the back buffer is undefined after a present.
    sdl_->draw();
    const SDL_Rect one{x, y, 1, 1};
    uint32_t pixel = 0;
    ZU_ASSERT(SDL_RenderReadPixels(sdl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0,
              "cannot read pixel (%d, %d): %s", x, y, SDL_GetError());
    return pixel;
}

Size SdlWindow::size() const { return {float(sdl_->options.width), float(sdl_->options.height)}; }

void SdlWindow::setSize(int width, int height) {
    ZU_ASSERT(width > 0 && height > 0, "window size %dx%d", width, height);
    Sdl& s = *sdl_;
    s.options.width = width;
    s.options.height = height;
    // Only the window changes size; the texture stays as it is and is stretched to the new size at
    // the next draw.
    SDL_SetWindowSize(s.window, width * s.options.scale, height * s.options.scale);
}

int SdlWindow::scale() const { return sdl_->options.scale; }
bool SdlWindow::hasVsync() const { return sdl_->vsync; }
double SdlWindow::refreshRate() const { return sdl_->refreshRate; }

}  // namespace pf
