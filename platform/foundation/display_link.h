#pragma once
// A display link sends its target an operation (with the link as argument) on every
// frameInterval-th screen refresh while it is not paused. Refreshes come from a RefreshSource
// (vsync in the program, a ManualRefreshSource in tests) to the links added to its run loop.
//
// The run loop holds the links added to it; a link holds its target weakly, so the target's own
// reference to its link makes no cycle. A link whose target has gone invalidates itself.

#include <vector>

#include "platform/foundation/run_loop.h"
#include "platform/runtime/object.h"
#include "platform/runtime/selector.h"

namespace pf {

class DisplayLink final : public Object {
    PF_OBJECT(DisplayLink, Object)
public:
    DisplayLink() = default;

    // The selector takes no argument or one, the link.
    static Ref<DisplayLink> create(Object* target, Sel selector);

    int frameInterval() const { return frameInterval_; }
    void setFrameInterval(int interval);  // at least 1
    // The time of the refresh that last fired the link, in seconds.
    double timestamp() const { return timestamp_; }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    void addToRunLoop(RunLoop& loop);
    void removeFromRunLoop(RunLoop& loop);
    // Leaves every run loop and drops the target; the link never fires again.
    void invalidate();
    bool isValid() const { return valid_; }

    // One screen refresh at the given time; called by refresh sources.
    void refresh(double timestamp);

private:
    friend class RunLoop;
    void forgetRunLoop(RunLoop& loop);

    Weak<Object> target_;
    Sel selector_;
    int frameInterval_ = 1;
    int refreshesSinceFire_ = 0;
    double timestamp_ = 0;
    bool paused_ = false;
    bool valid_ = true;
    std::vector<RunLoop*> loops_;
    static void describe(ClassBuilder<DisplayLink>& c);
};

// Where screen refreshes come from. Each refresh reaches the links of its run loop, in the
// order they were added; a link removed by an earlier one's operation is not refreshed.
class RefreshSource {
public:
    explicit RefreshSource(RunLoop& loop = RunLoop::main()) : loop_(loop) {}
    virtual ~RefreshSource() = default;
    RunLoop& runLoop() const { return loop_; }

protected:
    void refreshLinks(double timestamp);

private:
    RunLoop& loop_;
};

// Refreshes on demand, for tests.
class ManualRefreshSource final : public RefreshSource {
public:
    using RefreshSource::RefreshSource;
    void tick(double timestamp) { refreshLinks(timestamp); }
};

}  // namespace pf
