/*
 * Turns key paths and boxed values into typed samples, blends them, and delivers the ends of
 * animations. Stopped animations wait in one queue and animated layers in one weak list, both
 * shared by the whole program. The first watch or queued stop installs a run loop source that
 * calls tick, which ends what is due and then tells the delegates.
 */
#include "platform/layers/animation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/foundation/run_loop.h"
#include "platform/graphics/transform.h"
#include "platform/layers/layer.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/number.h"
#include "platform/runtime/value.h"

namespace pf {

PF_DEFINE_CLASS(BasicAnimation)

void BasicAnimation::describe(ClassBuilder<BasicAnimation>& c) {
    c.field("keyPath", &BasicAnimation::keyPath_)
        .field("fromValue", &BasicAnimation::fromValue_)
        .field("toValue", &BasicAnimation::toValue_)
        .field("duration", &BasicAnimation::duration_)
        .field("delegate", &BasicAnimation::delegate_);
}

Ref<BasicAnimation> BasicAnimation::withKeyPath(std::string keyPath) {
    auto a = make<BasicAnimation>();
    a->keyPath_ = std::move(keyPath);
    return a;
}

namespace animation {
namespace {

// Holds the animation strongly, so it survives until its delegate is told even if nothing else
// refers to it any more.
struct Stop {
    Ref<BasicAnimation> animation;
    bool finished;
    double when;
};

// Ticks the animations each time the main run loop goes round.
class Ticker final : public RunLoopSource {
public:
    void poll(RunLoop& loop) override { layers::tick(loop.now()); }
};

void startTicking() {
    // The static initialiser runs once, so repeated calls never add a second source that would
    // tick twice per round.
    static Ticker* ticker = [] {
        auto* t = new Ticker();  // polled for as long as the program runs
        RunLoop::main().addSource(t);
        return t;
    }();
    (void)ticker;
}

std::vector<Stop>& stops() {
    static std::vector<Stop> queue;
    return queue;
}

// Weak entries: being watched does not keep a layer alive.
std::vector<Weak<Layer>>& watched() {
    static std::vector<Weak<Layer>> layers;
    return layers;
}

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

}  // namespace

Property propertyFor(const std::string& keyPath) {
    if (keyPath == "position") return Property::Position;
    if (keyPath == "opacity") return Property::Opacity;
    if (keyPath == "transform") return Property::Transform;
    ZU_FAIL("cannot animate the key path '%s'", keyPath);
}

// Inverse of propertyFor; the two must keep the same strings.
const char* keyPathOf(Property p) {
    switch (p) {
    case Property::Position: return "position";
    case Property::Opacity: return "opacity";
    case Property::Transform: return "transform";
    }
    return "";
}

Sample unboxSample(Property p, Object* value, const std::string& keyPath) {
    auto* v = as<Value>(value);
    switch (p) {
    case Property::Position:
        ZU_ASSERT(v && v->holdsPoint(), "an animation of '%s' needs point values, not %@", keyPath, value);
        return v->pointValue();
    case Property::Opacity: {
        auto* n = as<Number>(value);
        ZU_ASSERT(n, "an animation of '%s' needs numbers, not %@", keyPath, value);
        return n->floatValue();
    }
    case Property::Transform:
        ZU_ASSERT(v && v->holdsTransform(), "an animation of '%s' needs transform values, not %@", keyPath, value);
        return v->transformValue();
    }
    return {};
}

// Transforms move element by element, which is exact for translations and scales.
Sample interpolate(const Sample& from, const Sample& to, double t) {
    // Both samples must hold the same alternative, or std::get throws. An opacity going from 0.2
    // to 1.0 gives 0.4 at t = 0.25.
    if (auto* a = std::get_if<Point>(&from)) {
        Point b = std::get<Point>(to);
        return Point{lerp(a->x, b.x, t), lerp(a->y, b.y, t)};
    }
    if (auto* a = std::get_if<float>(&from)) return lerp(*a, std::get<float>(to), t);
    float x[16], y[16];
    std::memcpy(x, &std::get<Transform3D>(from), sizeof x);
    std::memcpy(y, &std::get<Transform3D>(to), sizeof y);
    // Turns are blended as plain numbers too: halfway from the identity to a half turn about z,
    // m11 goes from 1 to -1 and is 0.
    for (int i = 0; i < 16; ++i) x[i] = lerp(x[i], y[i], t);
    Transform3D r;
    std::memcpy(static_cast<void*>(&r), x, sizeof x);
    return r;
}

void queueStop(BasicAnimation* a, bool finished, double when) {
    stops().push_back({Ref<BasicAnimation>(a), finished, when});
    startTicking();
}

void watch(Layer& layer) {
    startTicking();
    auto& list = watched();
    // A layer is listed once however often it is watched; an entry whose layer is gone yields null
    // and so never matches.
    if (std::none_of(list.begin(), list.end(), [&](const Weak<Layer>& w) { return w.get() == &layer; }))
        list.emplace_back(&layer);
}

}  // namespace animation

namespace layers {

void tick(double now) {
    using namespace animation;
    // Strong references keep the layers alive while their animations end, and the separate list
    // keeps this loop valid if the watched one changes meanwhile.
    std::vector<Ref<Layer>> layers;
    for (const Weak<Layer>& w : watched())
        if (Layer* l = w.get()) layers.emplace_back(l);
    for (const Ref<Layer>& l : layers) l->endAnimationsDueBy(now);
    // The null test must come first, as a layer may be gone. A layer dropped here needs a new
    // watch call to be looked at again.
    std::erase_if(watched(), [](const Weak<Layer>& w) { return !w || !w->hasAnimations(); });

    std::vector<Stop> batch;
    // Taken after the ends above, so stops they queue are told in this tick. The swap leaves the
    // shared queue empty, and whatever delegates cause to be queued waits there without disturbing
    // the loop below.
    batch.swap(stops());
    // Being stable, the sort keeps queue order for equal times: stops at 2.0, 1.5 and 2.0 are told
    // as 1.5, then the first 2.0, then the second.
    std::stable_sort(batch.begin(), batch.end(), [](const Stop& a, const Stop& b) { return a.when < b.when; });
    for (const Stop& s : batch) {
        // The animation holds its delegate weakly; this reference keeps it alive through the call.
        // A missing delegate, or one without the method, is passed over.
        Ref<Object> delegate(s.animation->delegate());
        if (delegate && respondsToSelector(delegate, sel("animationDidStop:finished:")))
            perform(delegate, "animationDidStop:finished:", {s.animation.get(), Number::withBool(s.finished).get()});
    }
}

}  // namespace layers

}  // namespace pf
