#pragma once
// A polygon outline with holes, as the Demo's polygon sprite and shape hold it: a point is inside
// when the outline contains it and no hole does; a line is inside when both ends are and it crosses
// neither the outline nor any hole's outline (its own ends touching an outline do not count).

#include <string>

#include "platform/graphics/canvas.h"
#include "platform/layers/layer.h"
#include "platform/runtime/array.h"
#include "platform/runtime/builder.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {

bool zuOutlineHoldsPoint(const ZuPolygon* outline, const pf::Array* holes, pf::Point p);
// Whether the line crosses the outline or a hole's outline.
bool zuLineCrossesOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Point from, pf::Point to);
// The outline, then every hole.
void zuDrawOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Canvas& canvas);
// The layer's bounds for an outline: from (0, 0) to the far corner of the outline's bounds.
pf::Rect zuBoundsFromOrigin(pf::Rect content);

// What the polygon sprite and the shape hold alike, on top of their own base class: the outline and
// its holes, which draw the layer they are the delegate of.
template <class Base>
class ZuOutlined : public Base {
public:
    void drawLayerInContext(pf::Layer*, pf::Canvas* canvas) {
        if (canvas) zuDrawOutline(polygon_, negativePolygons_, *canvas);
    }
    std::string description() const override { return polygon_ ? polygon_->description() : "Polygon()"; }

    ZuPolygon* polygon() const { return polygon_.get(); }
    void setPolygon(ZuPolygon* polygon) { polygon_ = polygon; }
    pf::Array* negativePolygons() const { return negativePolygons_.get(); }
    void setNegativePolygons(pf::Array* holes) { negativePolygons_ = holes; }

protected:
    // An empty polygon and no holes.
    void makeEmptyOutline() {
        polygon_ = pf::make<ZuPolygon>();
        negativePolygons_ = pf::Array::of({});
    }
    // From the layer's origin to the far corner of the outline.
    pf::Rect outlineLayerBounds() const { return zuBoundsFromOrigin(polygon_ ? polygon_->bounds() : pf::Rect{}); }
    bool outlineHoldsPoint(pf::Point p) const { return zuOutlineHoldsPoint(polygon_, negativePolygons_, p); }
    bool lineCrossesOutline(pf::Point from, pf::Point to) const {
        return zuLineCrossesOutline(polygon_, negativePolygons_, from, to);
    }

    // The two fields, then the drawing and the accessors.
    template <class Self>
    static void describeOutline(pf::ClassBuilder<Self>& c) {
        c.field("polygon", &ZuOutlined::polygon_)
            .field("negativePolygons", &ZuOutlined::negativePolygons_)
            .op("drawLayer:inContext:", &ZuOutlined::drawLayerInContext)
            .op("polygon", &ZuOutlined::polygon)
            .op("setPolygon:", &ZuOutlined::setPolygon)
            .op("negativePolygons", &ZuOutlined::negativePolygons)
            .op("setNegativePolygons:", &ZuOutlined::setNegativePolygons);
    }

private:
    pf::Ref<ZuPolygon> polygon_;
    pf::Ref<pf::Array> negativePolygons_;
};

}  // namespace demo
