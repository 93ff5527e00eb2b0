#pragma once
// Decides when a screen refresh is due. Without vsync refreshes keep to a grid at the display's
// rate; a late one is taken at once and a refresh more than a period behind restarts the grid, so
// missed refreshes are skipped, never caught up in a burst. With vsync the presentation waits for
// the display, and the pacer only keeps a display that does not really wait from running far
// faster than its rate.

namespace pf {

class FramePacer {
public:
    FramePacer(double rate, bool vsync);

    // Whether a refresh is due at `now`; when it is, the pacer counts it as taken.
    bool take(double now);
    // The refresh just taken put nothing on the screen, so no present waited for the display: the
    // next one is due a whole period after it, as without vsync.
    void presentedNothing();
    double period() const { return period_; }

private:
    double period_;
    bool vsync_;
    bool started_ = false;
    double next_ = 0;
};

}  // namespace pf
