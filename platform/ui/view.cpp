/*
 * Keeps a tree of views in step with a tree of layers. Geometry, visibility and opacity live in
 * the layer, while the view holds the subview list, the superview link and its touch and layout
 * flags. A change of the layer's bounds comes back through an observer and lays out the subviews,
 * and drawing comes back through the layer's delegate. One of the init methods must run before the
 * layer is used, since backing() fails without one.
 */
#include "platform/ui/view.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/layers/animation_clock.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/ui/view_animation.h"

namespace pf {

PF_DEFINE_CLASS(View)

void View::describe(ClassBuilder<View>& c) {
    c.op("frame", &View::frame)
        .op("setFrame:", &View::setFrame)
        .op("bounds", &View::bounds)
        .op("setBounds:", &View::setBounds)
        .op("center", &View::center)
        .op("setCenter:", &View::setCenter)
        .op("hidden", &View::isHidden)
        .op("setHidden:", &View::setHidden)
        .op("alpha", &View::alpha)
        .op("setAlpha:", &View::setAlpha)
        .op("userInteractionEnabled", &View::isUserInteractionEnabled)
        .op("setUserInteractionEnabled:", &View::setUserInteractionEnabled)
        .op("layer", &View::layer)
        .op("superview", &View::superview)
        .op("addSubview:", &View::addSubview)
        .op("removeFromSuperview", &View::removeFromSuperview)
        .op("bringSubviewToFront:", &View::bringSubviewToFront)
        .op("drawLayer:inContext:", &View::drawLayerInContext);
}

void View::initWithFrame(Rect frame) {
    ZU_ASSERT(!layer_, "%@ is initialised twice", this);
    layer_ = make<Layer>();
    layer_->setFrame(frame);
    layer_->setDelegate(this);
    // The view owns the layer that holds this observer, so a strong capture would keep both alive
    // for good. The lock keeps the view alive while its subviews are laid out.
    layer_->addBoundsObserver([view = Weak<View>(this)](const Layer&) {
        if (Ref<View> v = view.lock()) {
            // Cleared before the call, so a setNeedsLayout made inside layoutSubviews still counts
            // for the next layoutIfNeeded.
            v->needsLayout_ = false;
            v->layoutSubviews();
        }
    });
}

// The qualified call skips a subclass's override of initWithFrame.
void View::initWithCoder(Coder&) { View::initWithFrame({}); }

Layer& View::backing() const {
    ZU_ASSERT(layer_, "%s was used before it was initialised", objClass().name());
    return *layer_;
}

Layer* View::layer() const { return &backing(); }

Rect View::frame() const { return backing().frame(); }

void View::setFrame(Rect frame) {
    Layer& l = backing();
    // Read before the change: during a running animation the shown position differs from the
    // model's, and a new animation has to start where the view is seen.
    Point shown = l.presentation(layers::now()).position;
    {
        // The scope closes before animatePosition, so only the model change runs with actions
        // disabled.
        ImplicitAnimationsOff still;
        l.setFrame(frame);
    }
    ViewAnimation::animatePosition(l, shown);
}

Rect View::bounds() const { return backing().bounds(); }

void View::setBounds(Rect bounds) { backing().setBounds(bounds); }

Point View::center() const { return backing().position(); }

void View::setCenter(Point center) {
    Layer& l = backing();
    Point shown = l.presentation(layers::now()).position;
    {
        ImplicitAnimationsOff still;
        l.setPosition(center);
    }
    ViewAnimation::animatePosition(l, shown);
}

bool View::isHidden() const { return backing().isHidden(); }

void View::setHidden(bool hidden) { backing().setHidden(hidden); }

float View::alpha() const { return backing().opacity(); }

void View::setAlpha(float alpha) {
    ImplicitAnimationsOff still;
    // Out-of-range values are pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    backing().setOpacity(std::clamp(alpha, 0.0f, 1.0f));
}

Color* View::backgroundColor() const { return backing().backgroundColor(); }

void View::setBackgroundColor(Color* colour) { backing().setBackgroundColor(colour); }

void View::addSubview(View* view) {
    if (!view) return;
    backing().addSublayer(view->layer());  // fails, changing nothing, for a view inside itself
    Ref<View> keep(view);
    // superview_ still names the old parent here. That may be this very view: adding A again to
    // the list A, B gives B, A, not a second entry.
    if (View* old = view->superview()) std::erase(old->subviews_, keep);
    subviews_.push_back(keep);
    view->superview_ = this;
}

void View::removeFromSuperview() {
    View* super = superview();
    if (!super) return;
    // Erasing the list entry may drop the last other reference, and the lines after it still use
    // this view.
    Ref<View> keep(this);
    std::erase(super->subviews_, keep);
    superview_ = nullptr;
    backing().removeFromSuperlayer();
}

void View::bringSubviewToFront(View* view) {
    if (!view || view->superview() != this) return;
    Ref<View> keep(view);
    std::erase(subviews_, keep);
    subviews_.push_back(keep);
    backing().addSublayer(view->layer());
}

Point View::convertPointFromView(Point p, const View* from) const {
    return backing().convertPointFromLayer(p, from ? from->layer() : nullptr);
}

Point View::convertPointToView(Point p, const View* to) const {
    return backing().convertPointToLayer(p, to ? to->layer() : nullptr);
}

bool View::pointInside(Point p) const { return bounds().contains(p); }

View* View::hitTest(Point p) {
    // A refusal here covers the whole subtree, so a subview that sticks out of these bounds cannot
    // be hit there.
    if (isHidden() || !userInteractionEnabled_ || alpha() <= 0.01f || !pointInside(p)) return nullptr;
    // The copy keeps the loop valid and the subviews alive if an override of hitTest changes the
    // tree.
    std::vector<Ref<View>> subs = subviews_;
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (View* hit = (*it)->hitTest((*it)->convertPointFromView(p, this))) return hit;
    return this;
}

void View::layoutIfNeeded() {
    Ref<View> keep(this);
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copied after layoutSubviews, so subviews it has just added are laid out in this pass too.
    std::vector<Ref<View>> subs = subviews_;
    for (const Ref<View>& v : subs) v->layoutIfNeeded();
}

void View::setNeedsDisplay() { backing().setNeedsDisplay(); }

void View::drawLayerInContext(Layer*, Canvas* canvas) {
    if (canvas) draw(*canvas);
}

}  // namespace pf
