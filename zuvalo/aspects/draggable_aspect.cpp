/*
 * Manages the layer that shows an item's bitmap during a drag. startDrag builds the layer once and
 * endDrag takes it apart, so an empty layer_ means that no drag is running. Putting the layer into
 * a superlayer is left to the caller, while endDrag takes it out again.
 */
#include "zuvalo/aspects/draggable_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuDraggable)

void ZuDraggable::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("layer"));
}

void ZuDraggable::init() { setOpacity(0.5f); }

void ZuDraggable::initWithStack(pf::MutableArray*) { init(); }

pf::Layer* ZuDraggable::startDrag() {
    if (!layer_) {
        layer_ = pf::make<pf::Layer>();
        // Bitmap and opacity reach the layer only when it is made; an opacity set during a drag
        // first shows in the next one.
        if (bitmap_) bitmap_->attachToLayer(layer_);
        layer_->setOpacity(opacity_);
    }
    return layer_.get();
}

void ZuDraggable::endDrag() {
    // The field is cleared first, so a second endDrag finds no layer and returns.
    pf::Ref<pf::Layer> ended = std::exchange(layer_, nullptr);
    if (!ended) return;
    if (bitmap_) bitmap_->detachFromLayer(ended);
    ended->removeFromSuperlayer();
}

void ZuDraggable::describe(pf::ClassBuilder<ZuDraggable>& c) {
    c.field("bitmap", &ZuDraggable::bitmap_)
        .field("opacity", &ZuDraggable::opacity_)
        .field("layer", &ZuDraggable::layer_)
        .classOp("adjustEncodeKeyList:", &ZuDraggable::adjustEncodeKeyList)
        .op("init", &ZuDraggable::init)
        .op("initWithStack:", &ZuDraggable::initWithStack)
        .op("startDrag", &ZuDraggable::startDrag)
        .op("endDrag", &ZuDraggable::endDrag)
        .op("bitmap", &ZuDraggable::bitmap)
        .op("setBitmap:", &ZuDraggable::setBitmap)
        .op("opacity", &ZuDraggable::opacity)
        .op("setOpacity:", &ZuDraggable::setOpacity)
        .op("layer", &ZuDraggable::layer)
        .op("setLayer:", &ZuDraggable::setLayer);
}
