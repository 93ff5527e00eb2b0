#pragma once
// The intermediate revision's shape: a polygon outline with holes that draws into the layer it is
// attached to and answers point and line tests.

#include "apps/demo/engine/outline.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuShape final : public ZuOutlined<ZuCodingReflective> {
    PF_OBJECT(ZuShape, ZuCodingReflective)
public:
    ZuShape() = default;

    // An empty polygon and no holes.
    void init();
    pf::Size size() const { return polygon() ? polygon()->bounds().size : pf::Size{}; }
    // The shape draws the layer, which reaches from (0, 0) to the outline's far corner.
    void attachToLayer(pf::Layer* layer);
    void detachFromLayer(pf::Layer* layer);
    bool containsShapePoint(pf::Point p) const;
    bool containsShapeLineFromTo(pf::Point from, pf::Point to) const;

private:
    static void describe(pf::ClassBuilder<ZuShape>& c);
};

}  // namespace demo
