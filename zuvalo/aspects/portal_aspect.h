#pragma once
// Makes an item a door to another room: where the player is put, and whether the door is open.

#include "platform/graphics/geometry.h"
#include "zuvalo/world/aspect.h"

class ZuPortalAspect final : public ZuAspect {
    PF_OBJECT(ZuPortalAspect, ZuAspect)
public:
    ZuPortalAspect() = default;

    // Enabled.
    static void setDefaults(ZuDefaults& d);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The name of the destination room's item.
    pf::String* destinationName() const { return destinationName_.get(); }
    void setDestinationName(pf::String* name) { destinationName_ = name; }
    pf::Point destinationPoint() const { return destinationPoint_; }
    void setDestinationPoint(pf::Point p) { destinationPoint_ = p; }
    pf::String* destinationViewOriginName() const { return destinationViewOriginName_.get(); }
    void setDestinationViewOriginName(pf::String* name) { destinationViewOriginName_ = name; }

private:
    bool enabled_ = false;
    pf::Ref<pf::String> destinationName_;
    pf::Point destinationPoint_;
    pf::Ref<pf::String> destinationViewOriginName_;
    static void describe(pf::ClassBuilder<ZuPortalAspect>& c);
};
