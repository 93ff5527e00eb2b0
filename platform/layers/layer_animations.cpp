/*
 * Runs a layer's animations as a list of entries, each with a start sample, an optional end sample
 * and a time span. Explicit and implicit animations both add entries, presentation() reads them
 * for a given time without altering them, and entries leave by key, all together or when due, each
 * queueing its stop. The model values are never written here.
 */
#include <algorithm>

#include "platform/layers/animation_clock.h"
#include "platform/layers/layer.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/failure.h"

namespace pf {

using animation::Property;
using animation::Sample;

namespace {

// Stands in when an explicit animation's own duration is not positive.
constexpr double kDefaultDuration = 0.25;

}  // namespace

Sample Layer::modelSample(Property p) const {
    switch (p) {
    case Property::Position: return position_;
    case Property::Opacity: return opacity_;
    case Property::Transform: return transform_;
    }
    return {};
}

Sample Layer::sampleAt(Property p, double now) const {
    Sample s = modelSample(p);
    for (const Running& r : running_) {
        if (r.property != p) continue;
        // Clamped, so an entry holds its end value until it is removed: begin 10, duration 2 and
        // now 10.5 give 0.25, and any time from 12 on gives 1.
        double t = r.duration > 0 ? std::clamp((now - r.begin) / r.duration, 0.0, 1.0) : 1.0;
        // Overwrites what earlier entries gave, so the one added last wins. Without an end sample
        // the target is the current model value, even if that changes midway.
        s = animation::interpolate(r.from, r.to ? *r.to : modelSample(p), t);
    }
    return s;
}

Layer::Presentation Layer::presentation(double now) const {
    if (running_.empty()) return {position_, opacity_, transform_};
    return {std::get<Point>(sampleAt(Property::Position, now)), std::get<float>(sampleAt(Property::Opacity, now)),
            std::get<Transform3D>(sampleAt(Property::Transform, now))};
}

void Layer::addAnimation(BasicAnimation* a, const std::string& key) {
    ZU_ASSERT(a, "no animation to add to %@ under '%s'", this, key);
    Property p = animation::propertyFor(a->keyPath());
    double now = layers::now();
    Running r{key,
              Ref<BasicAnimation>(a),
              p,
              a->fromValue() ? animation::unboxSample(p, a->fromValue(), a->keyPath()) : sampleAt(p, now),
              a->toValue() ? std::optional(animation::unboxSample(p, a->toValue(), a->keyPath())) : std::nullopt,
              now,
              a->duration() > 0 ? a->duration() : kDefaultDuration};
    // Only after the new entry is built, so that a start taken from sampleAt still sees the
    // animation being replaced and the motion goes on without a jump.
    if (!key.empty()) removeAnimationForKey(key);
    running_.push_back(std::move(r));
    animation::watch(*this);
    changed();
}

BasicAnimation* Layer::animationForKey(const std::string& key) const {
    // The pointer is owned by the entry, so a caller that keeps it past removal needs its own
    // reference.
    for (const Running& r : running_)
        if (!key.empty() && r.key == key) return r.animation;
    return nullptr;
}

void Layer::removeAnimationForKey(const std::string& key) {
    double now = layers::now();
    if (std::erase_if(running_, [&](const Running& r) {
            if (key.empty() || r.key != key) return false;
            animation::queueStop(r.animation, false, now);
            return true;
        }))
        changed();
}

void Layer::removeAllAnimations() {
    if (running_.empty()) return;
    double now = layers::now();
    for (const Running& r : running_) animation::queueStop(r.animation, false, now);
    running_.clear();
    changed();
}

void Layer::endAnimationsDueBy(double now) {
    if (std::erase_if(running_, [&](const Running& r) {
            double end = r.begin + r.duration;
            if (now < end) return false;
            // Reports the scheduled end, not the time of the check: begin 10 and duration 0.25,
            // checked at 10.3, report 10.25.
            animation::queueStop(r.animation, true, end);
            return true;
        }))
        changed();
}

void Layer::animateImplicitly(Property p, const Sample& old, const Sample& next) {
    if (!wasPainted_ || Transaction::disableActions() || Transaction::animationDuration() <= 0 || old == next) return;
    double now = layers::now();
    auto a = BasicAnimation::withKeyPath(animation::keyPathOf(p));
    a->setDuration(Transaction::animationDuration());
    // Starts from what shows now, which differs from the old model value while another animation runs.
    Running r{animation::keyPathOf(p), a, p, sampleAt(p, now), std::nullopt, now, Transaction::animationDuration()};
    // The key is the property's key path, so an explicit animation added under that same key is
    // replaced as well.
    removeAnimationForKey(r.key);
    running_.push_back(std::move(r));
    animation::watch(*this);
}

}  // namespace pf
