/*
 * Finds the pair of view names that holds a given name by a linear search, and registers the list
 * and the search with the runtime.
 */
#include "zuvalo/aspects/view_shift_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuViewShiftAspect)

pf::Array* ZuViewShiftAspect::pairContaining(pf::String* name) const {
    if (!viewPointNames_ || !name) return nullptr;
    for (const pf::Ref<pf::Object>& entry : *viewPointNames_) {
        auto* pair = pf::as<pf::Array>(entry.get());
        // Entries that are not arrays are passed over. With the pairs (a, b) and (b, c), asking
        // for b gives (a, b).
        if (pair && pair->containsObject(name)) return pair;
    }
    return nullptr;
}

void ZuViewShiftAspect::describe(pf::ClassBuilder<ZuViewShiftAspect>& c) {
    c.field("viewPointNames", &ZuViewShiftAspect::viewPointNames_)
        .op("pairContaining:", &ZuViewShiftAspect::pairContaining)
        .op("viewPointNames", &ZuViewShiftAspect::viewPointNames)
        .op("setViewPointNames:", &ZuViewShiftAspect::setViewPointNames);
}
