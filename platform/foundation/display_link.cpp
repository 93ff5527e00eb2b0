/*
 * Sends a selector to a target on display refreshes, at most once per frame interval.
 * RefreshSource passes each refresh to the links of its loop, and a link decides whether to fire.
 * Link and loop refer to each other, so adding, removing and invalidating update both sides. The
 * target is held weakly, and a link whose target has died invalidates itself when next due.
 */
#include "platform/foundation/display_link.h"

#include <algorithm>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"

namespace pf {

PF_DEFINE_CLASS(DisplayLink)

void DisplayLink::describe(ClassBuilder<DisplayLink>& c) {
    c.op("frameInterval", &DisplayLink::frameInterval)
        .op("setFrameInterval:", &DisplayLink::setFrameInterval)
        .op("timestamp", &DisplayLink::timestamp)
        .op("paused", &DisplayLink::paused)
        .op("setPaused:", &DisplayLink::setPaused)
        .op("invalidate", &DisplayLink::invalidate);
}

Ref<DisplayLink> DisplayLink::create(Object* target, Sel selector) {
    ZU_ASSERT(target, "a display link needs a target");
    ZU_ASSERT(!selector.isNull() && selector.argumentCount() <= 1 && respondsToSelector(target, selector),
              "%s does not answer %s, which a display link sends with no argument or the link",
              target->objClass().name(), selector.isNull() ? std::string("(no selector)") : selector.name());
    auto link = make<DisplayLink>();
    link->target_ = target;
    link->selector_ = selector;
    return link;
}

void DisplayLink::setFrameInterval(int interval) {
    ZU_ASSERT(interval >= 1, "a display link's frame interval must be at least 1, not %d", interval);
    frameInterval_ = interval;
}

void DisplayLink::addToRunLoop(RunLoop& loop) {
    ZU_ASSERT(valid_, "an invalidated display link cannot be added to a run loop");
    // Adding the same loop twice keeps one entry here.
    if (std::find(loops_.begin(), loops_.end(), &loop) == loops_.end()) loops_.push_back(&loop);
    loop.addDisplayLink(this);
}

void DisplayLink::removeFromRunLoop(RunLoop& loop) {
    // Keeps the link alive to the end of the call, in case the loop held its last reference.
    Ref<DisplayLink> keep(this);
    std::erase(loops_, &loop);
    loop.removeDisplayLink(this);
}

void DisplayLink::invalidate() {
    Ref<DisplayLink> keep(this);
    valid_ = false;
    target_ = nullptr;
    // The list is moved out first, so a loop that calls back and erases from loops_ cannot disturb
    // the walk below.
    const auto loops = std::move(loops_);
    loops_.clear();
    for (RunLoop* loop : loops) loop->removeDisplayLink(this);
}

// Drops only the link's side, without calling the loop back.
void DisplayLink::forgetRunLoop(RunLoop& loop) { std::erase(loops_, &loop); }

void DisplayLink::refresh(double timestamp) {
    if (!valid_ || paused_) return;
    // With interval 2 the first refresh counts to 1 and returns; the second reaches 2, resets the
    // count and fires. Paused refreshes are not counted.
    if (++refreshesSinceFire_ < frameInterval_) return;
    refreshesSinceFire_ = 0;
    Ref<Object> target = target_.lock();
    if (!target) {
        invalidate();
        return;
    }
    Ref<DisplayLink> keep(this);  // the operation may invalidate the link
    // Set before the send, so the target can read this refresh's time from the link.
    timestamp_ = timestamp;
    if (selector_.argumentCount() == 0) {
        perform(target, selector_);
    } else {
        Object* args[] = {this};
        perform(target, selector_, Args(args));
    }
}

void RefreshSource::refreshLinks(double timestamp) {
    // A copy, because a fired operation may add or remove links. The membership test skips a link
    // removed earlier in the same pass, and a link added meanwhile waits for the next refresh.
    const auto snapshot = loop_.displayLinks();
    for (const Ref<DisplayLink>& link : snapshot)
        if (loop_.containsDisplayLink(link.get())) link->refresh(timestamp);
}

}  // namespace pf
