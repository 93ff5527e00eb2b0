/*
 * Keeps an item's point and facing, and marks the aspect changed when a setter takes a new value.
 * A parsed argument goes through setPoint and so follows the same rule. The depth is worked out
 * from the point and the sprite on each call, so there is no stored copy to keep in step.
 */
#include "zuvalo/aspects/position_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"

PF_DEFINE_CLASS(ZuPositionAspect)

ZuPositionAspect* zuPosition(ZuItem& item) {
    auto* position = pf::as<ZuPositionAspect>(item.Position());
    ZU_ASSERT(position, "%@ has no position aspect", &item);
    return position;
}

void ZuPositionAspect::setDefaults(ZuDefaults& d) {
    ZuAspect::setDefaults(d);
    d.set("setPoint:", pf::Point{0, 0}).set("setOrientation:", 0);
}

void ZuPositionAspect::setPoint(pf::Point p) {
    if (p.x == point_.x && p.y == point_.y) return;
    point_ = p;
    setDirty();
}

void ZuPositionAspect::setOrientation(int degrees) {
    if (degrees == orientation_) return;
    // The bound keeps the loop below short: -1600 takes five turns to reach 200. Positive values
    // are folded by the remainder instead, so 450 is stored as 90.
    ZU_ASSERT(degrees >= -1600 && degrees <= 1600, "Orientation is a little too big");
    while (degrees < 0) degrees += 360;
    orientation_ = degrees % 360;
    setDirty();
}

void ZuPositionAspect::setParserArgument(pf::Object* argument) {
    auto* value = pf::as<pf::Value>(argument);
    ZU_ASSERT(value && value->holdsPoint(), "%@: the argument must be a point, not %@", this, argument);
    setPoint(value->pointValue());
}

float ZuPositionAspect::z() const {
    // A point with y 100 and a sprite offset of 12 gives depth 112; an aspect that belongs to no
    // item sorts by y alone.
    ZuItem* owner = item();
    return point_.y + (owner ? ZuSpriteAspect::of(*owner)->zOrderingYOffset() : 0.0f);
}

void ZuPositionAspect::describe(pf::ClassBuilder<ZuPositionAspect>& c) {
    c.field("point", &ZuPositionAspect::point_)
        .field("orientation", &ZuPositionAspect::orientation_)
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuPositionAspect>)
        .op("point", &ZuPositionAspect::point)
        .op("setPoint:", &ZuPositionAspect::setPoint)
        .op("orientation", &ZuPositionAspect::orientation)
        .op("setOrientation:", &ZuPositionAspect::setOrientation)
        .op("setParserArgument:", &ZuPositionAspect::setParserArgument)
        .op("z", &ZuPositionAspect::z);
}
