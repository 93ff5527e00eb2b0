/*
 * Translates SDL's queue into handler calls. Mouse buttons and motion go through the touch
 * tracker, which decides whether there is a touch to report; the other events go straight to the
 * handler. The run loop drives it by calling poll, between the constructor's addSource and the
 * destructor's removeSource.
 */
#include "platform/sdl/event_pump.h"

#include <SDL.h>

namespace pf {
namespace {

KeyEvent keyEvent(const SDL_KeyboardEvent& e) {
    const Uint16 mod = e.keysym.mod;
    return KeyEvent{e.type == SDL_KEYDOWN, e.repeat != 0, SDL_GetKeyName(e.keysym.sym), (mod & KMOD_SHIFT) != 0,
                    (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_GUI) != 0};
}

// After these the button's release may never reach the window, so a touch in progress has to be
// ended by a cancel.
bool losesTheMouse(Uint8 windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_HIDDEN ||
           windowEvent == SDL_WINDOWEVENT_MINIMIZED;
}

}  // namespace

SdlEventPump::SdlEventPump(SdlWindow& window, RunLoop& loop, TapLimits taps)
    : loop_(loop), touches_(window.scale(), taps) {
    loop.addSource(this);
}

SdlEventPump::~SdlEventPump() { loop_.removeSource(this); }

void SdlEventPump::deliver(const std::optional<Touch>& touch) {
    // The tracker has already changed state by now, so it stays in step with the button even while
    // no handler is installed.
    if (touch && handler_) handler_->touch(*touch);
}

void SdlEventPump::poll(RunLoop& loop) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Read for each event, so time spent in a handler shows in the next event's timestamp.
        const double now = loop.now();
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) deliver(touches_.press(e.button.x, e.button.y, now));
                break;
            case SDL_MOUSEMOTION:
                if (touches_.isTouching())
                    deliver(touches_.move(e.motion.x, e.motion.y, now));
                else if (handler_)
                    handler_->hover(HoverEvent{touches_.points(e.motion.x, e.motion.y), now});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) deliver(touches_.release(e.button.x, e.button.y, now));
                break;
            case SDL_WINDOWEVENT:
                // Cancel answers nothing when no touch is in progress, so an idle focus loss sends
                // nothing.
                if (losesTheMouse(e.window.event)) deliver(touches_.cancel(now));
                break;
            case SDL_DROPFILE:
            case SDL_DROPTEXT:
            case SDL_DROPBEGIN:
            case SDL_DROPCOMPLETE:
                if (e.type == SDL_DROPFILE && e.drop.file && handler_) handler_->drop(DropEvent{e.drop.file});
                // SDL hands ownership of the string to the receiver, so it is freed for all four
                // drop types, handled or not.
                SDL_free(e.drop.file);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (handler_) handler_->key(keyEvent(e.key));
                break;
            case SDL_QUIT:
                if (handler_) handler_->quit();
                break;
            default:
                break;
        }
    }
}

}  // namespace pf
