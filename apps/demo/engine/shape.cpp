/*
 * Ties an inherited outline to a layer and answers containment questions from it. Attaching makes
 * the shape the layer's delegate and sizes the layer to the outline; the hit tests work on the
 * outline itself and need no layer.
 */
#include "apps/demo/engine/shape.h"

#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuShape)

void ZuShape::init() { makeEmptyOutline(); }

void ZuShape::attachToLayer(pf::Layer* layer) {
    if (!layer) return;
    layer->setDelegate(this);
    layer->setBounds(outlineLayerBounds());
    layer->setNeedsDisplay();
}

void ZuShape::detachFromLayer(pf::Layer* layer) {
    if (layer) layer->setDelegate(nullptr);
}

bool ZuShape::containsShapePoint(pf::Point p) const { return outlineHoldsPoint(p); }

bool ZuShape::containsShapeLineFromTo(pf::Point from, pf::Point to) const {
    // Two inner ends are not enough: between them the line may cross a hole or a notch in the
    // outline.
    return containsShapePoint(from) && containsShapePoint(to) &&
           !lineCrossesOutline(from, to);
}

void ZuShape::describe(pf::ClassBuilder<ZuShape>& c) {
    describeOutline(c);
    c.op("init", &ZuShape::init)
        .op("size", &ZuShape::size)
        .op("attachToLayer:", &ZuShape::attachToLayer)
        .op("detachFromLayer:", &ZuShape::detachFromLayer)
        .op("containsShapePoint:", &ZuShape::containsShapePoint)
        .op("containsShapeLineFrom:to:", &ZuShape::containsShapeLineFromTo);
}

}  // namespace demo
