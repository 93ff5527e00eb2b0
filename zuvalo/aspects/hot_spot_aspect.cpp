/*
 * Turns the direction of a move into the name of an event for a trigger area. enterEventForAngle
 * and exitEventForAngle share one path: headingFor sorts the angle into a heading under the stored
 * mode, and the matching table, kEntered or kExited, gives the event for that heading. The mode is
 * held as a number but set and saved as a name, with kModeNames translating both ways.
 */
#include "zuvalo/aspects/hot_spot_aspect.h"

#include <array>

#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuHotSpotAspect)

namespace {

// Indexed by the Mode enum, so the order here must match it: setMode stores the index of the name
// it finds, and mode reads the name back at that index.
constexpr std::array<const char*, 4> kModeNames = {"nondirectional", "eastWest", "northSouth", "eastWestNorthSouth"};

enum Heading { kAny, kEast, kNorth, kWest, kSouth };

// The events of one kind (entered or exited) by heading.
struct Events {
    const char* plain;
    const char* east;
    const char* north;
    const char* west;
    const char* south;

    const char* forHeading(Heading h) const {
        switch (h) {
            case kEast: return east;
            case kNorth: return north;
            case kWest: return west;
            case kSouth: return south;
            case kAny: break;
        }
        return plain;
    }
};

constexpr Events kEntered = {kZuCollideWhenEnteredEvent, kZuCollideWhenEnteredHeadingEastEvent,
                             kZuCollideWhenEnteredHeadingNorthEvent, kZuCollideWhenEnteredHeadingWestEvent,
                             kZuCollideWhenEnteredHeadingSouthEvent};
constexpr Events kExited = {kZuCollideWhenExitedEvent, kZuCollideWhenExitedHeadingEastEvent,
                            kZuCollideWhenExitedHeadingNorthEvent, kZuCollideWhenExitedHeadingWestEvent,
                            kZuCollideWhenExitedHeadingSouthEvent};

// Heading in 0 ... 359.
int normalized(int degrees) {
    // The remainder keeps the sign of the dividend, so -450 gives -90 here and 270 after the
    // correction below.
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The ranges leave no gap, and each boundary belongs to one side. The two-way modes halve the
// circle: eastWest counts 90 and 270 as east, northSouth counts 0 and 180 as north. The four-way
// mode cuts quarters, so 45 is east, 46 north, 136 west and 226 to 315 south.
Heading headingFor(int mode, int degrees) {
    const int h = normalized(degrees);
    switch (mode) {
        case ZuHotSpotAspect::kNondirectional: return kAny;
        case ZuHotSpotAspect::kEastWest: return h <= 90 || h >= 270 ? kEast : kWest;
        case ZuHotSpotAspect::kNorthSouth: return h <= 180 ? kNorth : kSouth;
        case ZuHotSpotAspect::kEastWestNorthSouth:
            if (h <= 45 || h >= 316) return kEast;
            if (h <= 135) return kNorth;
            if (h <= 225) return kWest;
            return kSouth;
    }
    // Reached when setModeEnum has stored a number outside the enum, since that setter does not
    // check.
    ZU_FAIL("Invalid mode: %d", mode);
}

}  // namespace

ZuHotSpotAspect* zuHotSpot(const ZuItem& item) { return item.aspect<ZuHotSpotAspect>(); }

void ZuHotSpotAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // Swapping the key in its own place keeps the order of the others; a list without "modeEnum"
    // is left as it is.
    std::size_t at = keys->indexOfObject(pf::str("modeEnum"));
    if (at != pf::Array::npos) keys->replaceObjectAtIndex(at, pf::str("mode"));
}

void ZuHotSpotAspect::setDefaults(ZuDefaults& d) {
    ZuAspect::setDefaults(d);
    d.set("setMode:", pf::Ref<pf::String>(pf::str(kModeNames[kNondirectional])));
}

void ZuHotSpotAspect::setMode(pf::String* mode) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
        if (mode && mode->str() == kModeNames[i]) {
            modeEnum_ = static_cast<int>(i);
            return;
        }
    }
    ZU_FAIL("Mode is an illegal string: %@", mode);
}

pf::Ref<pf::String> ZuHotSpotAspect::mode() const {
    ZU_ASSERT(modeEnum_ >= 0 && modeEnum_ < static_cast<int>(kModeNames.size()), "Mode is an illegal value: %d",
              modeEnum_);
    return pf::str(kModeNames[static_cast<std::size_t>(modeEnum_)]);
}

pf::Ref<pf::String> ZuHotSpotAspect::enterEventForAngle(int degrees) const {
    return pf::str(kEntered.forHeading(headingFor(modeEnum_, degrees)));
}

pf::Ref<pf::String> ZuHotSpotAspect::exitEventForAngle(int degrees) const {
    return pf::str(kExited.forHeading(headingFor(modeEnum_, degrees)));
}

void ZuHotSpotAspect::describe(pf::ClassBuilder<ZuHotSpotAspect>& c) {
    c.field("modeEnum", &ZuHotSpotAspect::modeEnum_)
        .classOp("adjustEncodeKeyList:", &ZuHotSpotAspect::adjustEncodeKeyList)
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuHotSpotAspect>)
        .op("setMode:", &ZuHotSpotAspect::setMode)
        .op("mode", &ZuHotSpotAspect::mode)
        .op("enterEventForAngle:", &ZuHotSpotAspect::enterEventForAngle)
        .op("exitEventForAngle:", &ZuHotSpotAspect::exitEventForAngle)
        .op("modeEnum", &ZuHotSpotAspect::modeEnum)
        .op("setModeEnum:", &ZuHotSpotAspect::setModeEnum);
}
