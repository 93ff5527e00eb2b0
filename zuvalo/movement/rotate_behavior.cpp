/*
 * Turns an item from its present orientation to a target over a span of time. Activation fixes
 * source, target and duration from the configuration; ticks interpolate between them and write the
 * orientation to the position aspect. A relative change takes precedence over a fixed target, and
 * that over facing an item.
 */
#include "zuvalo/movement/rotate_behavior.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/movement/randomizable_number.h"

PF_DEFINE_CLASS(ZuRotateBehavior)
PF_DEFINE_CLASS(ZuActiveRotateBehavior)

void ZuRotateBehavior::describe(pf::ClassBuilder<ZuRotateBehavior>& c) {
    c.field("faceItem", &ZuRotateBehavior::faceItem_)
        .field("targetOrientation", &ZuRotateBehavior::targetOrientation_)
        .field("changeInOrientation", &ZuRotateBehavior::changeInOrientation_)
        .field("degreesPerSecond", &ZuRotateBehavior::degreesPerSecond_)
        .field("duration", &ZuRotateBehavior::duration_)
        .op("faceItem", &ZuRotateBehavior::faceItem)
        .op("setFaceItem:", &ZuRotateBehavior::setFaceItem)
        .op("targetOrientation", &ZuRotateBehavior::targetOrientation)
        .op("setTargetOrientation:", &ZuRotateBehavior::setTargetOrientation)
        .op("changeInOrientation", &ZuRotateBehavior::changeInOrientation)
        .op("setChangeInOrientation:", &ZuRotateBehavior::setChangeInOrientation)
        .op("degreesPerSecond", &ZuRotateBehavior::degreesPerSecond)
        .op("setDegreesPerSecond:", &ZuRotateBehavior::setDegreesPerSecond)
        .op("duration", &ZuRotateBehavior::duration)
        .op("setDuration:", &ZuRotateBehavior::setDuration);
}

void ZuActiveRotateBehavior::activate() {
    ZuActiveBehavior::activate();
    const auto& config = zuConfigOf<ZuRotateBehavior>(*this);
    ZuItem& item = zuItemOf(*this);
    ZuPositionAspect* position = zuPosition(item);
    sourceOrientation_ = position->orientation();
    // A relative change is taken as given, without the shortest way: 270 from 90 turns the full
    // 270 up to 360.
    if (config.changeInOrientation()) {
        // Saturated: the position refuses far-off orientations with its own message.
        long long target = static_cast<long long>(sourceOrientation_) + zuIntValue(config.changeInOrientation());
        targetOrientation_ = static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX));
    } else {
        if (config.targetOrientation()) {
            targetOrientation_ = zuIntValue(config.targetOrientation());
        } else {
            // The faced item's position is read once, so later movement of that item does not
            // alter the turn.
            ZuItem* face = config.faceItem();
            pf::Point facePoint = face ? zuPosition(*face)->point() : pf::Point{};
            targetOrientation_ = ZuGetAngleInDegrees(position->point(), facePoint);
        }
        takeShortestWay(item.name());
    }
    // A speed that is not positive turns at once.
    double turn = std::fabs(static_cast<double>(targetOrientation_) - sourceOrientation_);
    // The turn is measured after the target was adjusted, since takeShortestWay may change both
    // ends. A speed takes precedence over a duration: 90 degrees at 45 per second take 2 seconds.
    if (config.degreesPerSecond()) {
        double speed = zuDoubleValue(config.degreesPerSecond());
        duration_ = speed > 0 ? turn / speed : 0;
    } else {
        // A missing duration reads as 0, which ends the turn on the first tick.
        duration_ = zuDoubleValue(config.duration());
    }
}

void ZuActiveRotateBehavior::takeShortestWay(pf::String* itemName) {
    // Changes just the field, not the item; -10 becomes 350, the same direction.
    if (sourceOrientation_ < 0) sourceOrientation_ += 360;
    if (targetOrientation_ < 0) targetOrientation_ = std::max(targetOrientation_, INT_MIN + 360) + 360;
    // Widened before subtracting, as the difference of two ints can exceed the int range.
    long long diff = static_cast<long long>(targetOrientation_) - sourceOrientation_;
    pf::log("****** have to rotate %@ by %d (target %d - source %d)", itemName, diff, targetOrientation_,
            sourceOrientation_);
    // Beyond half a turn the other way is shorter: from 10 to 350 is 340, so the target becomes
    // -10 and the turn 20 degrees back. Exactly 180 stays.
    if (diff > 180) {
        targetOrientation_ = static_cast<int>(sourceOrientation_ + diff - 360);
        pf::log("********* 't was > 180 so I did fix that to %d", targetOrientation_);
    } else if (diff < -180) {
        // From 350 to 10 the target becomes 370, past a full circle, so that interpolation runs
        // forward by 20.
        targetOrientation_ = static_cast<int>(sourceOrientation_ + diff + 360);
    }
}

void ZuActiveRotateBehavior::tick(double time) {
    zuPosition(zuItemOf(*this))
        ->setOrientation(ZuInterpolateInt(sourceOrientation_, targetOrientation_, time, startTime(), duration_));
    // Checked after the orientation is written, so the finishing tick still turns the item.
    if (time - startTime() >= duration_) didFinishUnlessRepeat(true);
}

void ZuActiveRotateBehavior::describe(pf::ClassBuilder<ZuActiveRotateBehavior>& c) {
    c.field("sourceOrientation", &ZuActiveRotateBehavior::sourceOrientation_)
        .field("targetOrientation", &ZuActiveRotateBehavior::targetOrientation_)
        .field("duration", &ZuActiveRotateBehavior::duration_)
        .op("sourceOrientation", &ZuActiveRotateBehavior::sourceOrientation)
        .op("targetOrientation", &ZuActiveRotateBehavior::targetOrientation)
        .op("duration", &ZuActiveRotateBehavior::duration);
}
