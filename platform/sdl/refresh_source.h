#pragma once
// Screen refreshes for the display links of a run loop, at the window's display rate: polled by the
// run loop, it refreshes the links when a refresh is due and then presents the window if a link's
// target showed something new, so that it reaches the screen in the same refresh.

#include "platform/foundation/display_link.h"
#include "platform/foundation/run_loop.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/window.h"

namespace pf {

class SdlRefreshSource final : public RefreshSource, public RunLoopSource {
public:
    // Joins the run loop's sources until destroyed.
    explicit SdlRefreshSource(SdlWindow& window, RunLoop& loop = RunLoop::main());
    ~SdlRefreshSource() override;
    SdlRefreshSource(const SdlRefreshSource&) = delete;
    SdlRefreshSource& operator=(const SdlRefreshSource&) = delete;

    void poll(RunLoop& loop) override;

private:
    SdlWindow& window_;
    FramePacer pacer_;
};

}  // namespace pf
