/*
 * Works out a target point from the aspect's own fields and its item's current position, and
 * measures other points against it. The target is not cached: each distance test calls
 * destination() again, so it follows an item that moves.
 */
#include "zuvalo/aspects/approach_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/foundation/point_math.h"

PF_DEFINE_CLASS(ZuApproachAspect)

void ZuApproachAspect::setDefaults(ZuDefaults& d) {
    // The keys are setter names, spelled as describe() registers them.
    ZuAspect::setDefaults(d);
    d.set("setRequiredRadius:", 10.0).set("setAbsolutePosition:", pf::Point{0, 0}).set("setOffset:", pf::Point{0, 0});
}

pf::Point ZuApproachAspect::destination() const {
    // One non-zero coordinate is enough: (0, 5) counts as absolute, and the offset is then
    // ignored.
    if (absolutePosition_.x != 0 || absolutePosition_.y != 0) return absolutePosition_;
    pf::Point itemPoint;
    if (ZuItem* owner = item()) itemPoint = zuPosition(*owner)->point();
    return CGPointAdd(itemPoint, offset_);
}

bool ZuApproachAspect::sufficientlyClose(pf::Point p) const {
    // Narrowing to float drops tiny excesses: 10.0000001 becomes 10 and still passes a radius of
    // 10, as the limit itself is included.
    float distance = static_cast<float>(ZuGetDistance(p, destination()));
    return distance <= requiredRadius_;
}

void ZuApproachAspect::setParserArgument(pf::Object* argument) {
    // An argument of another type gives null here, which the assertion catches together with
    // values that hold no point.
    auto* value = pf::as<pf::Value>(argument);
    ZU_ASSERT(value && value->holdsPoint(), "%@: the argument must be a point, not %@", this, argument);
    setOffset(value->pointValue());
}

void ZuApproachAspect::describe(pf::ClassBuilder<ZuApproachAspect>& c) {
    c.field("absolutePosition", &ZuApproachAspect::absolutePosition_)
        .field("offset", &ZuApproachAspect::offset_)
        .field("requiredRadius", &ZuApproachAspect::requiredRadius_)
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuApproachAspect>)
        .op("destination", &ZuApproachAspect::destination)
        .op("sufficientlyClose:", &ZuApproachAspect::sufficientlyClose)
        .op("setParserArgument:", &ZuApproachAspect::setParserArgument)
        .op("absolutePosition", &ZuApproachAspect::absolutePosition)
        .op("setAbsolutePosition:", &ZuApproachAspect::setAbsolutePosition)
        .op("offset", &ZuApproachAspect::offset)
        .op("setOffset:", &ZuApproachAspect::setOffset)
        .op("requiredRadius", &ZuApproachAspect::requiredRadius)
        .op("setRequiredRadius:", &ZuApproachAspect::setRequiredRadius);
}
