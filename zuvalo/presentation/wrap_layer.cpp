/*
 * Lets a layer follow the size of one sublayer. The adding methods first put the layer into the
 * tree and then call observeWrappedLayer, which copies its bounds and registers an observer for
 * later changes. removeWrappedLayer undoes both and must come before another layer is wrapped; the
 * destructor calls it too.
 */
#include "zuvalo/presentation/wrap_layer.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/number.h"

PF_DEFINE_CLASS(ZuWrapLayer)

ZuWrapLayer::~ZuWrapLayer() { removeWrappedLayer(); }

void ZuWrapLayer::observeWrappedLayer(pf::Layer* layer) {
    ZU_ASSERT(!wrappedLayer_, "Already have a wrapped layer!");
    wrappedLayer_ = layer;
    // Null is accepted and leaves nothing wrapped and no observer.
    if (!layer) return;
    setBounds(layer->bounds());
    // The observer is held by the wrapped layer, which may outlive this one; the weak reference
    // then makes the callback do nothing.
    pf::Weak<ZuWrapLayer> self(this);
    boundsObserver_ = layer->addBoundsObserver([self](const pf::Layer& wrapped) {
        if (ZuWrapLayer* wrap = self.get()) wrap->setBounds(wrapped.bounds());
    });
}

void ZuWrapLayer::transitionWrappedLayer(pf::Layer* layer) {
    addSublayer(layer);
    observeWrappedLayer(layer);
    if (!layer) return;
    auto fade = pf::BasicAnimation::withKeyPath("opacity");
    fade->setFromValue(pf::Number::withFloat(0));
    fade->setToValue(pf::Number::withFloat(1));
    fade->setDuration(kFadeInDuration);
    layer->addAnimation(fade, "open");
    // The animation covers only the fade; this sets the value that remains when it ends.
    layer->setOpacity(1);
}

void ZuWrapLayer::addWrappedLayer(pf::Layer* layer) {
    addSublayer(layer);
    observeWrappedLayer(layer);
}

void ZuWrapLayer::insertWrappedLayerAtIndex(pf::Layer* layer, std::size_t index) {
    insertSublayerAtIndex(layer, index);
    observeWrappedLayer(layer);
}

void ZuWrapLayer::removeWrappedLayer() {
    // A strong reference for the whole removal, since leaving the superlayer may release the
    // layer's last owner.
    pf::Ref<pf::Layer> wrapped = wrappedLayer_.lock();
    // Nothing wrapped, or the layer is already gone together with its observer: only the members
    // are reset.
    if (!wrapped) {
        wrappedLayer_ = nullptr;
        boundsObserver_ = 0;
        return;
    }
    wrapped->removeBoundsObserver(boundsObserver_);
    boundsObserver_ = 0;
    wrapped->removeFromSuperlayer();
    wrappedLayer_ = nullptr;
}

void ZuWrapLayer::describe(pf::ClassBuilder<ZuWrapLayer>& c) {
    c.field("wrappedLayer", &ZuWrapLayer::wrappedLayer_)
        .op("observeWrappedLayer:", &ZuWrapLayer::observeWrappedLayer)
        .op("transitionWrappedLayer:", &ZuWrapLayer::transitionWrappedLayer)
        .op("addWrappedLayer:", &ZuWrapLayer::addWrappedLayer)
        .fn("insertWrappedLayer:atIndex:",
            [](ZuWrapLayer& w, pf::Layer* layer, int index) {
                // Checked before the cast, which would turn -1 into a huge index.
                ZU_ASSERT(index >= 0, "cannot insert %@ at index %d", layer, index);
                w.insertWrappedLayerAtIndex(layer, static_cast<std::size_t>(index));
            })
        .op("removeWrappedLayer", &ZuWrapLayer::removeWrappedLayer)
        .op("wrappedLayer", &ZuWrapLayer::wrappedLayer)
        .op("setWrappedLayer:", &ZuWrapLayer::setWrappedLayer);
}
