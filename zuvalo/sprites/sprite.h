#pragma once
// ZuSprite: the named visual of an item state. It shows its bitmap, or its shape when it has no
// bitmap; for geometry (frame, hit test, walkable polygons) the shape comes first and the bitmap
// stands in when there is no shape.

#include "platform/layers/layer.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/bitmap.h"
#include "zuvalo/sprites/point_transformer.h"
#include "zuvalo/sprites/shape.h"

class ZuSprite final : public ZuCodingReflective {
    PF_OBJECT(ZuSprite, ZuCodingReflective)
public:
    ZuSprite() = default;

    // Anchor (0, 0), one pixel a second.
    void initWithName(pf::String* name);

    // Gives the layer the sprite's anchor point and shows the bitmap, or else the shape.
    void attachToLayer(pf::Layer* layer);
    void detachFromLayer(pf::Layer* layer);
    // The item's frame in its own layer.
    pf::Rect shapeFrame() const;
    // Adds the outline, transformed, to `positives` and the holes to `negatives` (when given).
    // A sprite without a shape adds its bitmap's frame rectangle and no holes. For an identity
    // transformer the arrays share the sprite's own polygons.
    void addPositivePolygonsToNegativePolygonsToTransformedBy(pf::MutableArray& positives, pf::MutableArray* negatives,
                                                             const ZuPointTransformer& transformer);
    // A point in the item's layer.
    bool containsSpritePoint(pf::Point p) const;
    // Forwarded to the bitmap; without one, frame 0 and nothing shown.
    int frameAfterTimeElapsed(double t) const;
    void animationTickForFrame(int frame, pf::Layer* layer);

    pf::String* name() const { return name_; }
    void setName(pf::String* name) { name_ = name; }
    ZuBitmap* bitmap() const { return bitmap_; }
    void setBitmap(ZuBitmap* bitmap) { bitmap_ = bitmap; }
    ZuShape* shape() const { return shape_; }
    void setShape(ZuShape* shape) { shape_ = shape; }
    pf::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(pf::Point p) { anchorPoint_ = p; }
    float zOrderingYOffset() const { return zOrderingYOffset_; }
    void setZOrderingYOffset(float offset) { zOrderingYOffset_ = offset; }
    float pixelsMovedPerSecond() const { return pixelsMovedPerSecond_; }
    void setPixelsMovedPerSecond(float speed) { pixelsMovedPerSecond_ = speed; }

    // "ZuSprite(<name>)"
    std::string description() const override;

private:
    pf::Ref<pf::String> name_;
    pf::Ref<ZuBitmap> bitmap_;
    pf::Ref<ZuShape> shape_;
    pf::Point anchorPoint_;
    float zOrderingYOffset_ = 0;
    float pixelsMovedPerSecond_ = 0;

    static void describe(pf::ClassBuilder<ZuSprite>& c);
};
