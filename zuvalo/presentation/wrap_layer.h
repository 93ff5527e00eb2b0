#pragma once
// ZuWrapLayer: a container layer that holds one other layer, keeps that layer's bounds as its own
// and can fade it in. The input handlers wrap the room's and the inventory's sprite layers in one.

#include "platform/layers/layer.h"

class ZuWrapLayer final : public pf::Layer {
    PF_OBJECT(ZuWrapLayer, pf::Layer)
public:
    static constexpr double kFadeInDuration = 0.3;

    ZuWrapLayer() = default;
    // Lets go of the wrapped layer (removeWrappedLayer).
    ~ZuWrapLayer() override;

    // Takes the layer's bounds at once and follows them from then on. Fails while a layer is
    // wrapped already; none wraps nothing.
    void observeWrappedLayer(pf::Layer* layer);
    // Adds the layer on top, wraps it and fades it in over 0.3 seconds (animation key "open").
    void transitionWrappedLayer(pf::Layer* layer);
    // The same without the fade.
    void addWrappedLayer(pf::Layer* layer);
    void insertWrappedLayerAtIndex(pf::Layer* layer, std::size_t index);
    // Stops following the wrapped layer and takes it out of its superlayer; nothing when none is wrapped.
    void removeWrappedLayer();

    // Not retained: the sublayer list holds it.
    pf::Layer* wrappedLayer() const { return wrappedLayer_.get(); }
    // Plain assignment: no observation starts or stops.
    void setWrappedLayer(pf::Layer* layer) { wrappedLayer_ = layer; }

private:
    pf::Weak<pf::Layer> wrappedLayer_;
    int boundsObserver_ = 0;  // the observation on the wrapped layer, 0 for none
    static void describe(pf::ClassBuilder<ZuWrapLayer>& c);
};
