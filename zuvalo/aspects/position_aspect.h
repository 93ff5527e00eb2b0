#pragma once
// Where an item stands in its container's layer and which way it faces.

#include "platform/graphics/geometry.h"
#include "zuvalo/world/aspect.h"
#include "zuvalo/world/item.h"

class ZuPositionAspect final : public ZuAspect {
    PF_OBJECT(ZuPositionAspect, ZuAspect)
public:
    ZuPositionAspect() = default;

    // (0, 0) facing 0 degrees.
    static void setDefaults(ZuDefaults& d);

    pf::Point point() const { return point_; }
    // Marks the aspect changed only when the point moves.
    void setPoint(pf::Point p);
    int orientation() const { return orientation_; }
    // Whole degrees counter-clockwise from the screen's right, stored as 0..359. A value beyond
    // ±1600 is a broken contract.
    void setOrientation(int degrees);
    // The argument of a declaration is the point.
    void setParserArgument(pf::Object* argument);
    // The depth the room sorts by: y plus the depth offset of the item's sprite. Larger is nearer.
    float z() const;

private:
    pf::Point point_;
    int orientation_ = 0;
    static void describe(pf::ClassBuilder<ZuPositionAspect>& c);
};

// The item's position aspect, made on first use.
ZuPositionAspect* zuPosition(ZuItem& item);
