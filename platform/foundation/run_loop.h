#pragma once
// The main run loop: delayed performs and timers by wall clock, and the sources it polls (the
// display link's refresh source, the event pump). Its clock is injectable, so tests step time by
// hand and call runOnce.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/clock.h"
#include "platform/runtime/object.h"
#include "platform/runtime/selector.h"

namespace pf {

class DisplayLink;
class RunLoop;

class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    virtual void poll(RunLoop& loop) = 0;
};

using TimerId = std::uint64_t;  // 0 is never a timer

class RunLoop {
public:
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    static RunLoop& main();

    // The clock is borrowed; none means the system clock.
    void setClock(Clock* clock);
    double now() const;

    // Sends `selector` to the target (with the argument when the selector takes one) once
    // `delay` seconds have passed. Target and argument are retained until the perform runs or
    // is cancelled.
    void performAfterDelay(Object* target, Sel selector, Object* argument, double delay);
    // Drops every pending perform for the target.
    void cancelPerforms(Object* target);

    TimerId scheduleTimer(double interval, bool repeats, std::function<void()> action);
    void cancelTimer(TimerId timer);

    // Sources are borrowed; remove one before it dies.
    void addSource(RunLoopSource* source);
    void removeSource(RunLoopSource* source);

    // Runs what is due now: performs in time order (equal times in request order), then timers,
    // then polls the sources. Work that falls due while it runs waits for the next call.
    void runOnce();
    // Repeats runOnce, sleeping until the next due time, until stop() (or until nothing is left
    // to wait for). For the program's loop on the system clock; tests call runOnce.
    void run();
    void stop() { stopped_ = true; }
    // The earliest time a perform or timer is due; infinity when none is pending.
    double nextDueTime() const;

    // The display links added to this loop, in the order they were added.
    const std::vector<Ref<DisplayLink>>& displayLinks() const { return links_; }
    bool containsDisplayLink(const DisplayLink* link) const;

private:
    friend class DisplayLink;
    void addDisplayLink(DisplayLink* link);
    void removeDisplayLink(DisplayLink* link);

    struct Perform;
    struct Timer;
    using DueKey = std::pair<double, std::uint64_t>;  // due time, request number
    void runDuePerforms(double now);
    void runDueTimers(double now);
    void pollSources();

    Clock* clock_;
    std::map<DueKey, std::shared_ptr<Perform>> performs_;
    std::map<TimerId, std::shared_ptr<Timer>> timers_;
    std::vector<RunLoopSource*> sources_;
    std::vector<Ref<DisplayLink>> links_;
    std::uint64_t requests_ = 0;
    TimerId lastTimer_ = 0;
    bool stopped_ = false;
};

}  // namespace pf
