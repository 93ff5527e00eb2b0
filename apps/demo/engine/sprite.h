#pragma once
// The earlier generation's sprite base: a named visual that builds its own layer on first request;
// the item wraps that layer. Subclasses make the layer and answer the hit tests.

#include "platform/layers/layer.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuSprite : public ZuCodingReflective {
    PF_OBJECT(ZuSprite, ZuCodingReflective)
public:
    ZuSprite() = default;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    virtual void initWithName(pf::String* name);
    // Description files: the sprite is added to the item on top of the stack.
    void initWithNameStack(pf::String* name, pf::MutableArray* stack);

    // Made by the subclass on first request and kept; the base has none.
    virtual pf::Layer* layer();
    // Points in the coordinates of the layer's superlayer (the item's layer).
    virtual bool containsOpaquePoint(pf::Point p);
    virtual bool containsOpaqueLineFromTo(pf::Point from, pf::Point to);
    // The rectangle the sprite's content covers, in its layer's coordinates.
    virtual pf::Rect contentBounds();
    virtual bool isAnimated() { return false; }
    virtual void animationTickAfterTimeElapsed(double) {}

    pf::String* name() const { return name_.get(); }
    std::string nameText() const { return name_ ? name_->str() : std::string(); }
    void setName(pf::String* name) { name_ = name; }
    pf::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(pf::Point p) { anchorPoint_ = p; }
    bool shouldScale() const { return shouldScale_; }
    void setShouldScale(bool scale) { shouldScale_ = scale; }
    float zOrderingYOffset() const { return zOrderingYOffset_; }
    void setZOrderingYOffset(float offset) { zOrderingYOffset_ = offset; }
    float pixelsMovedPerSecond() const { return pixelsMovedPerSecond_; }
    // None or less walks at the walk's own speed.
    void setPixelsMovedPerSecond(float speed) { pixelsMovedPerSecond_ = speed; }

protected:
    pf::Layer* existingLayer() const { return layer_.get(); }
    void setLayer(pf::Layer* layer) { layer_ = layer; }

private:
    pf::Ref<pf::String> name_;
    pf::Ref<pf::Layer> layer_;
    pf::Point anchorPoint_;
    bool shouldScale_ = false;
    float zOrderingYOffset_ = 0;
    float pixelsMovedPerSecond_ = 0;
    static void describe(pf::ClassBuilder<ZuSprite>& c);
};

}  // namespace demo
