#pragma once
// Marks an item as an invisible trigger area of its room; its sprite (usually a shape) is the area.
// The mode says whether the entered and exited events name the compass direction of the move.

#include "zuvalo/world/aspect.h"

class ZuHotSpotAspect final : public ZuAspect {
    PF_OBJECT(ZuHotSpotAspect, ZuAspect)
public:
    enum Mode { kNondirectional = 0, kEastWest = 1, kNorthSouth = 2, kEastWestNorthSouth = 3 };

    ZuHotSpotAspect() = default;

    // Saved as the mode's name, not its number.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    // "nondirectional".
    static void setDefaults(ZuDefaults& d);

    // One of "nondirectional", "eastWest", "northSouth" and "eastWestNorthSouth"; any other string
    // is a broken contract and leaves the mode as it was.
    void setMode(pf::String* mode);
    pf::Ref<pf::String> mode() const;
    // The event for entering or leaving while heading in the direction (whole degrees, any range).
    pf::Ref<pf::String> enterEventForAngle(int degrees) const;
    pf::Ref<pf::String> exitEventForAngle(int degrees) const;

    int modeEnum() const { return modeEnum_; }
    void setModeEnum(int mode) { modeEnum_ = mode; }

private:
    int modeEnum_ = 0;
    static void describe(pf::ClassBuilder<ZuHotSpotAspect>& c);
};

// The item's hot-spot aspect, or none.
ZuHotSpotAspect* zuHotSpot(const ZuItem& item);
