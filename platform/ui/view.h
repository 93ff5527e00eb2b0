#pragma once
// pf::View: a rectangle of the screen in a tree of views, drawn by its own layer.
//
// A view's geometry is its layer's: the frame is the layer's frame in the superview, the bounds
// are the layer's bounds (their origin scrolls what the view shows) and the centre is the layer's
// position. Views never animate implicitly: a change shows at once, unless it is made inside a
// view animation (view_animation.h). The subviews' layers are sublayers of the view's layer, the
// last subview on top.
//
// Creation is two-phase: allocation gives an empty view, initWithFrame or initWithCoder gives it
// its layer. makeView<V>(frame) does both.

#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/layers/layer.h"
#include "platform/runtime/color.h"

namespace pf {

class Canvas;
class ViewTouch;

class View : public Object {
    PF_OBJECT(View, Object)
public:
    View() = default;

    virtual void initWithFrame(Rect frame);
    // A decoded view starts with an empty frame; subclasses decode their own fields after this.
    void initWithCoder(Coder& coder) override;

    Layer* layer() const;

    Rect frame() const;
    virtual void setFrame(Rect frame);
    Rect bounds() const;
    void setBounds(Rect bounds);
    Point center() const;
    void setCenter(Point center);

    // A hidden view is neither drawn nor touched, and neither are its subviews.
    bool isHidden() const;
    void setHidden(bool hidden);
    float alpha() const;
    void setAlpha(float alpha);
    Color* backgroundColor() const;
    void setBackgroundColor(Color* colour);
    // A view that takes no touches passes them to what lies beneath it, subviews included.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // The tree. A view added elsewhere leaves its old superview first. Adding a view inside
    // itself fails.
    View* superview() const { return superview_; }
    const std::vector<Ref<View>>& subviews() const { return subviews_; }
    void addSubview(View* view);
    void removeFromSuperview();
    // Moves a subview on top of its siblings; a view that is not a subview is left alone.
    void bringSubviewToFront(View* view);

    // Conversions between views of one tree; from a view of another tree the point is unchanged.
    Point convertPointFromView(Point p, const View* from) const;
    Point convertPointToView(Point p, const View* to) const;

    // The topmost visible, touchable view that contains the point (in this view's coordinates):
    // the subviews from the top down, then this view; none when the point is outside.
    virtual View* hitTest(Point p);
    // Whether the point lies in the bounds.
    bool pointInside(Point p) const;

    // A touch is delivered to the view it began in, from beginning to end. A view that does not
    // handle touches takes them and does nothing.
    virtual void touchesBegan(ViewTouch&) {}
    virtual void touchesMoved(ViewTouch&) {}
    virtual void touchesEnded(ViewTouch&) {}
    virtual void touchesCancelled(ViewTouch&) {}

    // Places the subviews; called whenever the bounds change, and by layoutIfNeeded once the view
    // was marked. The window lays its views out before every frame and every touch.
    virtual void layoutSubviews() {}
    void setNeedsLayout() { needsLayout_ = true; }
    // Lays out this view where marked, then its subviews.
    void layoutIfNeeded();
    // Marks the view to be drawn through draw() before it is shown next.
    void setNeedsDisplay();
    // Draws the view's own contents in its coordinates. Views that draw nothing keep the default.
    virtual void draw(Canvas&) {}

private:
    Layer& backing() const;
    void drawLayerInContext(Layer* layer, Canvas* canvas);

    Ref<Layer> layer_;
    Weak<View> superview_;
    std::vector<Ref<View>> subviews_;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = false;

    static void describe(ClassBuilder<View>& c);
};

// Allocates a view of class V and initialises it with the frame.
template <class V = View>
Ref<V> makeView(Rect frame) {
    Ref<V> v = make<V>();
    v->initWithFrame(frame);
    return v;
}

}  // namespace pf
