#pragma once
// ZuDraggable: the picture of an item that the player drags. Idle it has no layer; while a drag
// runs it has one layer that shows its bitmap at its opacity.

#include "platform/layers/layer.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/bitmap.h"

class ZuDraggable final : public ZuCodingReflective {
    PF_OBJECT(ZuDraggable, ZuCodingReflective)
public:
    ZuDraggable() = default;

    // The layer exists only during a drag and is never saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // Opacity one half.
    void init();
    // Parse time: a plain init.
    void initWithStack(pf::MutableArray* stack);

    // The drag layer, made on the first call of a drag; later calls answer the same layer.
    pf::Layer* startDrag();
    // Takes the bitmap off the layer, removes the layer from its superlayer and drops it.
    void endDrag();

    ZuBitmap* bitmap() const { return bitmap_.get(); }
    void setBitmap(ZuBitmap* bitmap) { bitmap_ = bitmap; }
    float opacity() const { return opacity_; }
    void setOpacity(float opacity) { opacity_ = opacity; }
    pf::Layer* layer() const { return layer_.get(); }
    void setLayer(pf::Layer* layer) { layer_ = layer; }

private:
    pf::Ref<ZuBitmap> bitmap_;
    float opacity_ = 0;
    pf::Ref<pf::Layer> layer_;
    static void describe(pf::ClassBuilder<ZuDraggable>& c);
};
