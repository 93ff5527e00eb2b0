/*
 * Describes the three geometry wrappers to the runtime, each with its "value" field and its
 * initialiser's selector; the coding itself is in the overrides in the header, which use the same
 * key.
 */
#include "zuvalo/foundation/encoded_geometry.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuEncodedCGPoint)
PF_DEFINE_CLASS(ZuEncodedCGRect)
PF_DEFINE_CLASS(ZuEncodedCGSize)

void ZuEncodedCGPoint::describe(pf::ClassBuilder<ZuEncodedCGPoint>& c) {
    c.field("value", &ZuEncodedCGPoint::value_).op("initWithCGPoint:", &ZuEncodedCGPoint::initWithCGPoint);
}

void ZuEncodedCGRect::describe(pf::ClassBuilder<ZuEncodedCGRect>& c) {
    c.field("value", &ZuEncodedCGRect::value_).op("initWithCGRect:", &ZuEncodedCGRect::initWithCGRect);
}

void ZuEncodedCGSize::describe(pf::ClassBuilder<ZuEncodedCGSize>& c) {
    c.field("value", &ZuEncodedCGSize::value_).op("initWithCGSize:", &ZuEncodedCGSize::initWithCGSize);
}
