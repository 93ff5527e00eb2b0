/*
 * Runs delayed performs, timers and polled sources in passes. runOnce reads the clock once, hands
 * that time to runDuePerforms and then runDueTimers, and finally polls the sources; run repeats
 * this and sleeps until nextDueTime. Each stage first collects what it will run and looks every
 * entry up again just before its call, so callbacks may schedule or cancel work. The loop also
 * retains its display links and tells them when it is destroyed.
 */
#include "platform/foundation/run_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/foundation/display_link.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"

namespace pf {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// How long run() sleeps at most while sources are waiting to be polled.
constexpr double kSourcePollInterval = 0.001;

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace

struct RunLoop::Perform {
    Ref<Object> target;
    Sel selector;
    Ref<Object> argument;
};

struct RunLoop::Timer {
    double fireAt;
    double interval;
    bool repeats;
    std::function<void()> action;
};

RunLoop::RunLoop() : clock_(&systemClock()) {}

RunLoop::~RunLoop() {
    // Links are reference counted and can outlive the loop, so each one is told to forget it.
    for (auto& link : links_) link->forgetRunLoop(*this);
}

RunLoop& RunLoop::main() {
    static auto* loop = new RunLoop();  // lives as long as the program
    return *loop;
}

// Due times already queued are absolute readings of the previous clock and are not converted, so
// choose the clock before scheduling.
void RunLoop::setClock(Clock* clock) { clock_ = clock ? clock : &systemClock(); }

double RunLoop::now() const { return clock_->now(); }

void RunLoop::performAfterDelay(Object* target, Sel selector, Object* argument, double delay) {
    ZU_ASSERT(target, "delayed perform of %s for no target", selector.isNull() ? std::string() : selector.name());
    ZU_ASSERT(!selector.isNull() && respondsToSelector(target, selector), "%s does not answer %s",
              target->objClass().name(), selector.isNull() ? std::string("(no selector)") : selector.name());
    // A NaN would pass through std::max into the map key and break the ordering the map relies on.
    ZU_ASSERT(!std::isnan(delay), "delayed perform of %s with no delay", selector.name());
    // A negative delay counts as zero. On a new loop at time 10, delays of -3 and 0 give the keys
    // {10, 1} and {10, 2}, so they run in request order.
    double due = now() + std::max(delay, 0.0);
    performs_.emplace(DueKey{due, ++requests_},
                      std::make_shared<Perform>(Perform{Ref<Object>(target), selector, Ref<Object>(argument)}));
}

void RunLoop::cancelPerforms(Object* target) {
    std::erase_if(performs_, [&](const auto& entry) { return entry.second->target.get() == target; });
}

TimerId RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> action) {
    ZU_ASSERT(action, "a timer needs an action");
    // A repeating timer with interval 0 would be due again at once, and run would spin without
    // sleeping. NaN fails the first comparison.
    ZU_ASSERT(interval >= 0 && (!repeats || interval > 0), "a %s timer cannot have the interval %g",
              repeats ? "repeating" : "one-shot", interval);
    TimerId id = ++lastTimer_;
    timers_.emplace(id, std::make_shared<Timer>(Timer{now() + interval, interval, repeats, std::move(action)}));
    return id;
}

void RunLoop::cancelTimer(TimerId timer) { timers_.erase(timer); }

void RunLoop::addSource(RunLoopSource* source) {
    ZU_ASSERT(source, "no run-loop source to add");
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RunLoop::removeSource(RunLoopSource* source) { std::erase(sources_, source); }

void RunLoop::runOnce() {
    double t = now();
    runDuePerforms(t);
    runDueTimers(t);
    pollSources();
}

void RunLoop::runDuePerforms(double t) {
    // The due ones are chosen first: a perform requested while these run waits for the next call.
    std::vector<DueKey> due;
    // The map is sorted by due time, so the scan stops at the first later entry. Keys are
    // collected because a callback's cancelPerforms would invalidate iterators.
    for (auto it = performs_.begin(); it != performs_.end() && it->first.first <= t; ++it) due.push_back(it->first);
    for (const DueKey& key : due) {
        auto it = performs_.find(key);
        if (it == performs_.end()) continue;  // cancelled by an earlier perform
        // Taken out of the map before the call, so the request cannot run twice, while p keeps
        // target and argument alive until the call returns.
        std::shared_ptr<Perform> p = std::move(it->second);
        performs_.erase(it);
        if (p->selector.argumentCount() == 0) {
            perform(p->target, p->selector);
        } else {
            Object* args[] = {p->argument.get()};
            perform(p->target, p->selector, Args(args));
        }
    }
}

void RunLoop::runDueTimers(double t) {
    std::vector<std::pair<double, TimerId>> due;
    for (const auto& [id, timer] : timers_)
        if (timer->fireAt <= t) due.emplace_back(timer->fireAt, id);
    // timers_ is ordered by id, so the due ones are sorted by fire time here; equal times fall
    // back to the order of creation.
    std::sort(due.begin(), due.end());
    for (const auto& [fireAt, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cancelled by an earlier timer
        // This reference keeps the action alive even if it cancels its own timer.
        std::shared_ptr<Timer> timer = it->second;
        if (timer->repeats) {
            // Fires once per call however late it is; missed intervals are skipped.
            timer->fireAt += timer->interval;
            // With interval 1 and fireAt 5, a pass at 5.3 sets 6 and keeps the rhythm; a pass at
            // 8.2 finds 6 already past and starts afresh from 9.2.
            if (timer->fireAt <= t) timer->fireAt = t + timer->interval;
        } else {
            timers_.erase(it);
        }
        // Comes after rescheduling or erasing, so a cancelTimer inside the action is final.
        timer->action();
    }
}

void RunLoop::pollSources() {
    const auto snapshot = sources_;
    // The live list is checked before each poll because an earlier source may have removed this
    // one, and sources are only borrowed.
    for (RunLoopSource* s : snapshot)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->poll(*this);
}

void RunLoop::run() {
    // Clears a stop() made before run was entered; only one made while it runs ends the loop.
    stopped_ = false;
    while (!stopped_) {
        runOnce();
        if (stopped_) break;
        double next = nextDueTime();
        if (sources_.empty() && next == kInfinity) break;  // nothing can happen any more
        double wait = next - now();
        // Also makes the wait finite when only sources are left and next is infinity.
        if (!sources_.empty()) wait = std::min(wait, kSourcePollInterval);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    stopped_ = false;
}

double RunLoop::nextDueTime() const {
    // The first perform is the earliest, but timers are ordered by id and must all be looked at.
    double next = performs_.empty() ? kInfinity : performs_.begin()->first.first;
    for (const auto& [id, timer] : timers_) next = std::min(next, timer->fireAt);
    return next;
}

bool RunLoop::containsDisplayLink(const DisplayLink* link) const {
    return std::any_of(links_.begin(), links_.end(), [&](const Ref<DisplayLink>& l) { return l.get() == link; });
}

void RunLoop::addDisplayLink(DisplayLink* link) {
    if (!containsDisplayLink(link)) links_.emplace_back(link);
}

void RunLoop::removeDisplayLink(DisplayLink* link) {
    Ref<DisplayLink> keep(link);  // the loop may hold the last reference
    std::erase_if(links_, [&](const Ref<DisplayLink>& l) { return l.get() == link; });
}

}  // namespace pf
