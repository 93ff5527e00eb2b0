#pragma once
// Pairs of view-origin names for switching the camera between two views of a room.

#include "zuvalo/world/aspect.h"

class ZuViewShiftAspect final : public ZuAspect {
    PF_OBJECT(ZuViewShiftAspect, ZuAspect)
public:
    ZuViewShiftAspect() = default;

    // The first pair, in order, that holds the name, or none.
    pf::Array* pairContaining(pf::String* name) const;

    // A list of pairs, each a list of view-origin names.
    pf::Array* viewPointNames() const { return viewPointNames_.get(); }
    void setViewPointNames(pf::Array* names) { viewPointNames_ = names; }

private:
    pf::Ref<pf::Array> viewPointNames_;
    static void describe(pf::ClassBuilder<ZuViewShiftAspect>& c);
};
