/*
 * Holds the state an item carries for being dragged and for view shifts. A drag is a pair of
 * calls: startDrag builds a layer and hangs the bitmap on it, endDrag undoes both, and the layer
 * exists only in between. A view shift is a plain lookup from an exit angle, a divider flag and
 * two stored names.
 */
#include "apps/demo/engine/aspects.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/roles.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuAspect)

ZuItem* ZuAspect::item() const { return item_.get(); }
void ZuAspect::setItem(ZuItem* item) { item_ = item; }
PF_DEFINE_CLASS(ZuDraggableAspect)
PF_DEFINE_CLASS(ZuViewShiftAspect)

void ZuAspect::markChanged() {
    // With no game running the old stamp stays, so an aspect keeps 0 until a change is marked
    // during a game.
    if (ZuGame* game = ZuGame::game()) lastChange_ = game->currentTime();
}

void ZuAspect::describe(pf::ClassBuilder<ZuAspect>& c) {
    c.field("lastChange", &ZuAspect::lastChange_)
        .field("item", &ZuAspect::item_)
        .op("lastChange", &ZuAspect::lastChange)
        .op("item", &ZuAspect::item)
        .op("setItem:", &ZuAspect::setItem);
}

void ZuDraggableAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    // The superclass works on the list first, then the drag layer's key is taken out. A drag in
    // progress is therefore not saved, and the next startDrag after loading builds a new layer.
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("layer"));
}

pf::Layer* ZuDraggableAspect::startDrag() {
    // Bitmap and opacity are read only while the layer is built: an opacity changed from 0.5 to
    // 0.8 during a drag shows from the next drag on. Placing the layer in a superlayer is left to
    // the caller.
    if (!layer_) {
        layer_ = pf::make<pf::Layer>();
        if (bitmap_) bitmap_->attachToLayer(layer_);
        layer_->setOpacity(opacity_);
    }
    return layer_.get();
}

void ZuDraggableAspect::endDrag() {
    if (!layer_) return;
    // The member is emptied first, while the local reference keeps the layer alive through the
    // detaching below. A second endDrag then returns at the check above.
    pf::Ref<pf::Layer> layer = std::exchange(layer_, nullptr);
    if (bitmap_) bitmap_->detachFromLayer(layer);
    layer->removeFromSuperlayer();
}

void ZuDraggableAspect::describe(pf::ClassBuilder<ZuDraggableAspect>& c) {
    c.field("bitmap", &ZuDraggableAspect::bitmap_)
        .field("opacity", &ZuDraggableAspect::opacity_)
        .field("layer", &ZuDraggableAspect::layer_)
        .classOp("adjustEncodeKeyList:", &ZuDraggableAspect::adjustEncodeKeyList)
        .op("init", &ZuDraggableAspect::init)
        .op("startDrag", &ZuDraggableAspect::startDrag)
        .op("endDrag", &ZuDraggableAspect::endDrag)
        .op("bitmap", &ZuDraggableAspect::bitmap)
        .op("setBitmap:", &ZuDraggableAspect::setBitmap)
        .op("opacity", &ZuDraggableAspect::opacity)
        .op("setOpacity:", &ZuDraggableAspect::setOpacity);
}

pf::String* ZuViewShiftAspect::originNameWhenExitingWithAngle(int angle) const {
    return zuOriginNameWhenExitingWithAngle(angle, horizontalDivider_, originNameLeft_, originNameRight_);
}

void ZuViewShiftAspect::describe(pf::ClassBuilder<ZuViewShiftAspect>& c) {
    c.field("horizontalDivider", &ZuViewShiftAspect::horizontalDivider_)
        .field("originNameLeft", &ZuViewShiftAspect::originNameLeft_)
        .field("originNameRight", &ZuViewShiftAspect::originNameRight_)
        .op("horizontalDivider", &ZuViewShiftAspect::horizontalDivider)
        .op("setHorizontalDivider:", &ZuViewShiftAspect::setHorizontalDivider)
        .op("originNameLeft", &ZuViewShiftAspect::originNameLeft)
        .op("setOriginNameLeft:", &ZuViewShiftAspect::setOriginNameLeft)
        .op("originNameRight", &ZuViewShiftAspect::originNameRight)
        .op("setOriginNameRight:", &ZuViewShiftAspect::setOriginNameRight)
        .op("originNameWhenExitingWithAngle:", &ZuViewShiftAspect::originNameWhenExitingWithAngle);
}

}  // namespace demo
