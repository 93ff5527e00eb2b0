/*
 * Supplies a door's default state and publishes its settings by name; it moves nobody itself. The
 * destination is held as names and a point, not as links to other items, so nothing here checks
 * that the named room or view origin exists.
 */
#include "zuvalo/aspects/portal_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuPortalAspect)

void ZuPortalAspect::setDefaults(ZuDefaults& d) {
    ZuAspect::setDefaults(d);
    // The field itself starts as false, so a door is open only once this default or an explicit
    // setEnabled: has been applied.
    d.set("setEnabled:", true);
}

void ZuPortalAspect::describe(pf::ClassBuilder<ZuPortalAspect>& c) {
    c.field("enabled", &ZuPortalAspect::enabled_)
        .field("destinationName", &ZuPortalAspect::destinationName_)
        .field("destinationPoint", &ZuPortalAspect::destinationPoint_)
        .field("destinationViewOriginName", &ZuPortalAspect::destinationViewOriginName_)
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuPortalAspect>)
        .op("enabled", &ZuPortalAspect::enabled)
        .op("setEnabled:", &ZuPortalAspect::setEnabled)
        .op("destinationName", &ZuPortalAspect::destinationName)
        .op("setDestinationName:", &ZuPortalAspect::setDestinationName)
        .op("destinationPoint", &ZuPortalAspect::destinationPoint)
        .op("setDestinationPoint:", &ZuPortalAspect::setDestinationPoint)
        .op("destinationViewOriginName", &ZuPortalAspect::destinationViewOriginName)
        .op("setDestinationViewOriginName:", &ZuPortalAspect::setDestinationViewOriginName);
}
