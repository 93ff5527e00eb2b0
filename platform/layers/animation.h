#pragma once
// Basic animations: a layer property moves linearly from one value to another over a duration on
// the animation clock. Animations end when pf::layers::tick sees their time has passed; the main
// run loop calls it each time round (from the first animation on), so ends arrive while the game is
// paused and without a window. The animation is then removed from its layer and its delegate is
// told "animationDidStop:finished:" with YES. An animation that is replaced by another under the
// same key, removed, or dropped with its layer is told NO at the next tick.

#include <string>
#include <variant>

#include "platform/graphics/geometry.h"
#include "platform/runtime/object.h"

namespace pf {

class Layer;

class BasicAnimation final : public Object {
    PF_OBJECT(BasicAnimation, Object)
public:
    BasicAnimation() = default;
    static Ref<BasicAnimation> withKeyPath(std::string keyPath);

    // "position" (point values), "opacity" (numbers) or "transform" (transform values).
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
    // None starts from the value the layer shows when the animation is added.
    Object* fromValue() const { return fromValue_; }
    void setFromValue(Object* v) { fromValue_ = v; }
    // None ends at the layer's model value.
    Object* toValue() const { return toValue_; }
    void setToValue(Object* v) { toValue_ = v; }
    // Seconds; zero or less means the default of 0.25.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    // Told "animationDidStop:finished:" (the animation, a boolean number); not retained.
    Object* delegate() const { return delegate_; }
    void setDelegate(Object* d) { delegate_ = d; }

private:
    std::string keyPath_;
    Ref<Object> fromValue_;
    Ref<Object> toValue_;
    double duration_ = 0;
    Weak<Object> delegate_;
    static void describe(ClassBuilder<BasicAnimation>& c);
};

namespace layers {

// Ends the animations whose time has passed by `now` and tells every delegate whose animation
// stopped since the last tick, in the order the animations stopped. Delegates told during a tick
// may add and replace animations; the ends that causes are told at the next tick.
void tick(double now);

}  // namespace layers

// What the layer code shares about running animations.
namespace animation {

enum class Property { Position, Opacity, Transform };
using Sample = std::variant<Point, float, Transform3D>;

// The property a key path animates; fails for a key path no animation can move.
Property propertyFor(const std::string& keyPath);
// Unboxes a from or to value for the property; fails for a value of the wrong kind.
Sample unboxSample(Property p, Object* value, const std::string& keyPath);
Sample interpolate(const Sample& from, const Sample& to, double t);
const char* keyPathOf(Property p);

// Queues the end of an animation for the next tick.
void queueStop(BasicAnimation* animation, bool finished, double when);
// Makes the next ticks look at the layer's animations until it has none left.
void watch(Layer& layer);

}  // namespace animation

}  // namespace pf
