#pragma once
// Where another item has to stand, and how close, before it may use the item.

#include "platform/graphics/geometry.h"
#include "zuvalo/world/aspect.h"

class ZuApproachAspect final : public ZuAspect {
    PF_OBJECT(ZuApproachAspect, ZuAspect)
public:
    ZuApproachAspect() = default;

    // Radius 10, no absolute position, no offset.
    static void setDefaults(ZuDefaults& d);

    // The absolute position unless it is (0, 0); otherwise the item's position plus the offset.
    pf::Point destination() const;
    // Whether the point lies within the required radius of the destination.
    bool sufficientlyClose(pf::Point p) const;
    // The argument of a declaration is the offset.
    void setParserArgument(pf::Object* argument);

    pf::Point absolutePosition() const { return absolutePosition_; }
    void setAbsolutePosition(pf::Point p) { absolutePosition_ = p; }
    pf::Point offset() const { return offset_; }
    void setOffset(pf::Point p) { offset_ = p; }
    double requiredRadius() const { return requiredRadius_; }
    void setRequiredRadius(double r) { requiredRadius_ = r; }

private:
    pf::Point absolutePosition_;
    pf::Point offset_;
    double requiredRadius_ = 0;
    static void describe(pf::ClassBuilder<ZuApproachAspect>& c);
};
