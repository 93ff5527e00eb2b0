#pragma once
// Drains SDL's event queue each time the run loop polls it and delivers the events as plain values
// to the installed handler: mouse as touches (timed by the run loop's clock), pointer moves between
// touches, dropped files, keys and quit. Events that come while no handler is installed are dropped.

#include "platform/foundation/run_loop.h"
#include "platform/sdl/events.h"
#include "platform/sdl/mouse_touches.h"
#include "platform/sdl/window.h"

namespace pf {

class SdlEventPump final : public RunLoopSource {
public:
    // Joins the run loop's sources until destroyed; positions are divided by the window's scale.
    explicit SdlEventPump(SdlWindow& window, RunLoop& loop = RunLoop::main(), TapLimits taps = {});
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // The handler is borrowed; none drops the events.
    void setHandler(EventHandler* handler) { handler_ = handler; }

    void poll(RunLoop& loop) override;

private:
    void deliver(const std::optional<Touch>& touch);

    RunLoop& loop_;
    MouseTouches touches_;
    EventHandler* handler_ = nullptr;
};

}  // namespace pf
