/*
 * Moves an item along a straight line by interpolating between its position at activation and the
 * configured destination. Each tick works out a point and asks the room before writing it. A
 * refusal records the time, and later ticks retry that same point until the room accepts it or the
 * wait grows too long.
 */
#include "zuvalo/movement/linear_move_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/movement/item_room.h"

PF_DEFINE_CLASS(ZuLinearMoveBehavior)
PF_DEFINE_CLASS(ZuActiveLinearMoveBehavior)

void ZuLinearMoveBehavior::init() {
    ZuBehavior::init();
    maxStall_ = 0.1;
}

void ZuLinearMoveBehavior::initWithCGPointDuration(pf::Point destination, double seconds) {
    init();
    destinationPoint_ = destination;
    duration_ = seconds;
}

void ZuLinearMoveBehavior::describe(pf::ClassBuilder<ZuLinearMoveBehavior>& c) {
    c.field("destinationPoint", &ZuLinearMoveBehavior::destinationPoint_)
        .field("duration", &ZuLinearMoveBehavior::duration_)
        .field("maxStall", &ZuLinearMoveBehavior::maxStall_)
        .op("initWithCGPoint:duration:", &ZuLinearMoveBehavior::initWithCGPointDuration)
        .op("destinationPoint", &ZuLinearMoveBehavior::destinationPoint)
        .op("setDestinationPoint:", &ZuLinearMoveBehavior::setDestinationPoint)
        .op("duration", &ZuLinearMoveBehavior::duration)
        .op("setDuration:", &ZuLinearMoveBehavior::setDuration)
        .op("maxStall", &ZuLinearMoveBehavior::maxStall)
        .op("setMaxStall:", &ZuLinearMoveBehavior::setMaxStall);
}

void ZuActiveLinearMoveBehavior::activate() {
    ZuActiveBehavior::activate();
    startPoint_ = zuPosition(zuItemOf(*this))->point();
    // A copy, since waits lengthen it; the configured duration stays as it was for the next
    // activation.
    duration_ = zuConfigOf<ZuLinearMoveBehavior>(*this).duration();
    stalledAt_ = 0;
}

void ZuActiveLinearMoveBehavior::tick(double time) {
    const auto& config = zuConfigOf<ZuLinearMoveBehavior>(*this);
    ZuItem& item = zuItemOf(*this);
    ZuRoomAspect* room = zuRoomOf(item);
    pf::Point p;
    if (stalledAt_ != 0) {
        // Uses the time of the refusal, not the current time, so waiting does not carry the point
        // past the refused place.
        p = ZuInterpolatePoint(startPoint_, config.destinationPoint(), stalledAt_, startTime(), duration_);
        if (room && !room->itemShouldMoveTo(&item, p)) {
            // Strictly longer: with a limit of 0.1, a wait of exactly 0.1 goes on.
            if (time - stalledAt_ > config.maxStall()) didFinishUnlessRepeat(false);
            return;
        }
        // Moves the end back by the wait: started at 10 with duration 4, refused at 12 and let
        // through at 13, the move now ends at 15 instead of 14.
        duration_ += time - stalledAt_;
        stalledAt_ = 0;
    } else {
        p = ZuInterpolatePoint(startPoint_, config.destinationPoint(), time, startTime(), duration_);
        if (room && !room->itemShouldMoveTo(&item, p)) {
            stalledAt_ = time;
            return;
        }
    }
    ZuPositionAspect* position = zuPosition(item);
    position->setPoint(p);
    // Exact comparison, so the move ends when the destination itself is stored.
    if (position->point() == config.destinationPoint()) didFinishUnlessRepeat(true);
}

void ZuActiveLinearMoveBehavior::describe(pf::ClassBuilder<ZuActiveLinearMoveBehavior>& c) {
    c.field("startPoint", &ZuActiveLinearMoveBehavior::startPoint_)
        .field("duration", &ZuActiveLinearMoveBehavior::duration_)
        .field("stalledAt", &ZuActiveLinearMoveBehavior::stalledAt_)
        .op("startPoint", &ZuActiveLinearMoveBehavior::startPoint)
        .op("duration", &ZuActiveLinearMoveBehavior::duration)
        .op("stalledAt", &ZuActiveLinearMoveBehavior::stalledAt);
}
