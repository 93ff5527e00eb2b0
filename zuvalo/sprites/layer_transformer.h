#pragma once
// ZuCALayerTransformer: converts points from one layer's coordinates into another's, through the
// layer tree (every ancestor's position, bounds origin and transform count).

#include "platform/layers/layer.h"
#include "zuvalo/sprites/point_transformer.h"

class ZuCALayerTransformer : public pf::Object, public ZuPointTransformer {
    PF_OBJECT(ZuCALayerTransformer, pf::Object)
public:
    ZuCALayerTransformer() = default;
    void initWithFromLayerToLayer(pf::Layer* fromLayer, pf::Layer* toLayer);

    pf::Layer* fromLayer() const { return fromLayer_; }
    void setFromLayer(pf::Layer* layer) { fromLayer_ = layer; }
    pf::Layer* toLayer() const { return toLayer_; }
    void setToLayer(pf::Layer* layer) { toLayer_ = layer; }

    // The two layers are one object; their geometry plays no part.
    bool isIdentity() const override { return fromLayer_.get() == toLayer_.get(); }
    // A point of the from-layer in the to-layer's coordinates. Fails without a to-layer.
    pf::Point transformPoint(pf::Point p) const override;

private:
    pf::Ref<pf::Layer> fromLayer_;
    pf::Ref<pf::Layer> toLayer_;

    static void describe(pf::ClassBuilder<ZuCALayerTransformer>& c);
};
