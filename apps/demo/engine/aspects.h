#pragma once
// The intermediate revision's aspects, which an item holds in its list of aspects beside its roles:
// a draggable image and a view-shift area.

#include "platform/layers/layer.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/bitmap.h"

namespace demo {

class ZuItem;

class ZuAspect : public ZuCodingReflective {
    PF_OBJECT(ZuAspect, ZuCodingReflective)
public:
    ZuAspect() = default;

    // Stamps the change with the game's time.
    void markChanged();

    double lastChange() const { return lastChange_; }
    ZuItem* item() const;
    void setItem(ZuItem* item);

private:
    double lastChange_ = 0;
    pf::Weak<ZuItem> item_;
    static void describe(pf::ClassBuilder<ZuAspect>& c);
};

class ZuDraggableAspect final : public ZuAspect {
    PF_OBJECT(ZuDraggableAspect, ZuAspect)
public:
    ZuDraggableAspect() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    void init() { opacity_ = 0.5f; }
    // The drag layer showing the bitmap; the same one until endDrag.
    pf::Layer* startDrag();
    void endDrag();

    ZuBitmap* bitmap() const { return bitmap_.get(); }
    void setBitmap(ZuBitmap* bitmap) { bitmap_ = bitmap; }
    float opacity() const { return opacity_; }
    void setOpacity(float o) { opacity_ = o; }
    pf::Layer* layer() const { return layer_.get(); }

private:
    pf::Ref<ZuBitmap> bitmap_;
    float opacity_ = 0;
    pf::Ref<pf::Layer> layer_;
    static void describe(pf::ClassBuilder<ZuDraggableAspect>& c);
};

class ZuViewShiftAspect final : public ZuAspect {
    PF_OBJECT(ZuViewShiftAspect, ZuAspect)
public:
    ZuViewShiftAspect() = default;

    // As the view-shift role decides.
    pf::String* originNameWhenExitingWithAngle(int angle) const;

    bool horizontalDivider() const { return horizontalDivider_; }
    void setHorizontalDivider(bool v) { horizontalDivider_ = v; }
    pf::String* originNameLeft() const { return originNameLeft_.get(); }
    void setOriginNameLeft(pf::String* name) { originNameLeft_ = name ? pf::str(name->str()) : nullptr; }
    pf::String* originNameRight() const { return originNameRight_.get(); }
    void setOriginNameRight(pf::String* name) { originNameRight_ = name ? pf::str(name->str()) : nullptr; }

private:
    bool horizontalDivider_ = false;
    pf::Ref<pf::String> originNameLeft_;
    pf::Ref<pf::String> originNameRight_;
    static void describe(pf::ClassBuilder<ZuViewShiftAspect>& c);
};

}  // namespace demo
