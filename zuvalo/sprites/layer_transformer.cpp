/*
 * Converts points between two layers by handing the work to the target layer, which is given the
 * source layer with each call. Both layers are held by strong references and can be exchanged
 * between conversions, since no result is stored.
 */
#include "zuvalo/sprites/layer_transformer.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"

PF_DEFINE_CLASS(ZuCALayerTransformer)

void ZuCALayerTransformer::describe(pf::ClassBuilder<ZuCALayerTransformer>& c) {
    c.field("fromLayer", &ZuCALayerTransformer::fromLayer_)
        .field("toLayer", &ZuCALayerTransformer::toLayer_)
        .op("initWithFromLayer:toLayer:", &ZuCALayerTransformer::initWithFromLayerToLayer)
        .op("isIdentity", &ZuCALayerTransformer::isIdentity)
        .op("transformPoint:", &ZuCALayerTransformer::transformPoint);
}

void ZuCALayerTransformer::initWithFromLayerToLayer(pf::Layer* fromLayer, pf::Layer* toLayer) {
    setFromLayer(fromLayer);
    setToLayer(toLayer);
}

pf::Point ZuCALayerTransformer::transformPoint(pf::Point p) const {
    // The conversion is called on the to-layer, so that one must exist; the from-layer is passed
    // on unchecked, null included.
    ZU_ASSERT(toLayer_, "Transforming %@ into no layer", pf::Value::withPoint(p));
    return toLayer_->convertPointFromLayer(p, fromLayer_);
}
