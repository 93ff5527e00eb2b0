/*
 * Merges lists or sets into one set and turns a set into text or a list. Both unions run through
 * one template, which differs only in the collection type it accepts.
 */
#include "gellwin/sets.h"

#include "gellwin/objects.h"
#include "platform/runtime/failure.h"

namespace gw {
namespace {

template <class Collection>
pf::Ref<pf::Set> unionOf(pf::Args collections, const char* kind) {
    auto out = pf::Set::make();
    for (pf::Object* o : collections) {
        // Stops before the type check, so arguments after a none are neither added nor checked.
        if (!o) break;
        auto* c = pf::as<Collection>(o);
        ZU_ASSERT(c, "%@ is not a %s", o, kind);
        for (const auto& element : *c) out->addObject(element.get());
    }
    return out;
}

}  // namespace

pf::Ref<pf::Set> setWithUnionOfArrays(pf::Args arrays) { return unionOf<pf::Array>(arrays, "list"); }

pf::Ref<pf::Set> setWithUnionOfSets(pf::Args sets) { return unionOf<pf::Set>(sets, "set"); }

std::string shortDescription(const pf::Set& s) {
    std::string out = "{";
    // The space precedes each element, so an empty set still gets the one before the closing
    // brace.
    for (const auto& o : s) out += " " + shortDescription(*o);
    return out + " }";
}

bool isEmpty(const pf::Set& s) { return s.count() == 0; }

pf::Ref<pf::MutableArray> toArray(const pf::Set& s) {
    auto out = pf::MutableArray::make();
    for (const auto& o : s) out->addObject(o.get());
    return out;
}

}  // namespace gw
