#pragma once
// pf::Layer: one node of the retained layer tree that the compositor paints.
//
// Geometry. A layer's own coordinates are those of its bounds (the bounds origin counts). Its
// anchor point, in unit coordinates of the bounds, sits at `position` in the superlayer; the
// transform turns and scales the layer about that point. The map into the superlayer is therefore
//   p ↦ (p − bounds.origin − anchor · bounds.size) · transform + position,
// of which painting and conversions use the flat 2D part (depth and perspective dropped).
// The z position only orders siblings: lower values are painted first.
//
// Model and presentation. Setters change the model at once; hit tests and conversions use it.
// While animations run, the compositor paints presentation values instead.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"
#include "platform/graphics/transform.h"
#include "platform/layers/animation.h"
#include "platform/runtime/color.h"

namespace pf {

class Canvas;

namespace layers {

// Counts every change of what any layer shows: a model value, the tree, contents to draw, an animation
// added or ended. Two frames of a tree composed at the same count are alike, unless animations were
// in flight in the first.
std::uint64_t changeCount();

}  // namespace layers

class Layer : public Object {
    PF_OBJECT(Layer, Object)
public:
    Layer() = default;
    ~Layer() override;

    Rect bounds() const { return bounds_; }
    void setBounds(Rect r);
    Point position() const { return position_; }
    void setPosition(Point p);
    // (0.5, 0.5), the centre, unless set.
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point p);
    // The bounds size placed at the position less the anchor offset; the transform plays no part.
    Rect frame() const;
    // Sets the bounds size and the position; the bounds origin and the transform stay.
    void setFrame(Rect r);
    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& t);
    float zPosition() const { return zPosition_; }
    void setZPosition(float z) { change(zPosition_, z); }
    // Multiplies down the tree: a sublayer shows at its own opacity times its superlayer's.
    float opacity() const { return opacity_; }
    void setOpacity(float o);
    // A hidden layer is not painted, nor are its sublayers.
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { change(hidden_, h); }
    // Sublayers are clipped to the bounds.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { change(masksToBounds_, m); }
    Color* backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color* c);

    // The image shown stretched over the bounds, or none.
    Image* contents() const { return contents_; }
    void setContents(Image* image);
    // The part of the contents shown, in unit coordinates of the image; (0, 0, 1, 1) unless set.
    Rect contentsRect() const { return contentsRect_; }
    void setContentsRect(Rect r) { change(contentsRect_, r); }
    // Pixels per unit of drawn contents; 1 unless set.
    float contentsScale() const { return contentsScale_; }
    void setContentsScale(float s);

    // Draws the contents when the layer is displayed ("drawLayer:inContext:" with the layer and a
    // canvas); not retained.
    Object* delegate() const { return delegate_; }
    void setDelegate(Object* d) { delegate_ = d; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Marks the contents for drawing; nothing is drawn until the layer is next displayed.
    void setNeedsDisplay() {
        needsDisplay_ = true;
        changed();
    }
    bool needsDisplay() const { return needsDisplay_; }
    // When marked: draws the contents afresh into an image of the bounds and makes it the contents.
    void displayIfNeeded();
    // Draws the layer's contents in its own coordinates. By default asks the delegate; subclasses
    // that draw themselves override it.
    virtual void drawInContext(Canvas& canvas);

    // The tree. Every change keeps the moved layer alive.
    Layer* superlayer() const { return superlayer_; }
    const std::vector<Ref<Layer>>& sublayers() const { return sublayers_; }
    // Appends on top, taking the layer from its old superlayer first. None is a no-op. Fails when
    // the layer is this layer or one of its superlayers.
    void addSublayer(Layer* layer);
    // Fails for an index beyond the number of sublayers (counted after the layer left its old place).
    void insertSublayerAtIndex(Layer* layer, std::size_t index);
    // Directly above the sibling, or on top when the sibling is none; fails for another layer's sublayer.
    void insertSublayerAbove(Layer* layer, Layer* sibling);
    void removeFromSuperlayer();
    // Replaces all sublayers, in the given order.
    void setSublayers(const std::vector<Ref<Layer>>& layers);

    // Converts on model values through the common ancestor of the two layers. Layers of
    // different trees (or none) have no common ancestor, and the point is answered unchanged.
    // A map that flattens a layer edge-on cannot be undone; such a step also leaves the point
    // unchanged, so the result is always finite.
    Point convertPointFromLayer(Point p, const Layer* from) const;
    Point convertPointToLayer(Point p, const Layer* to) const;
    // The bounding box of the converted corners.
    Rect convertRectFromLayer(Rect r, const Layer* from) const;
    Rect convertRectToLayer(Rect r, const Layer* to) const;

    // Animations, by key; a new animation under a key replaces the old one. An empty key never
    // replaces anything.
    void addAnimation(BasicAnimation* animation, const std::string& key);
    BasicAnimation* animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    bool hasAnimations() const { return !running_.empty(); }
    // Removes the animations whose time has passed, queueing their ends (pf::layers::tick does this).
    void endAnimationsDueBy(double now);

    struct Presentation {
        Point position;
        float opacity;
        Transform3D transform;
    };
    // The animated values at a time; the model values where nothing animates.
    Presentation presentation(double now) const;
    // The map from this layer's coordinates into its superlayer's for the given values.
    Affine2D mapToSuperlayer(Point position, const Transform3D& transform) const;

    // Called after every change of the bounds (also through the frame). Answers a number for removal.
    using BoundsObserver = std::function<void(const Layer&)>;
    int addBoundsObserver(BoundsObserver observer);
    void removeBoundsObserver(int id);

    // Key-value coding: the properties by name; "transform.rotation.x" and the other transform
    // components (see transformComponent) as whole keys; any other key holds a named value.
    Ref<Object> valueForKey(const std::string& key) const override;
    void setValueForKey(Object* value, const std::string& key) override;
    // "transform.rotation.x" and the other transform components are keys of the layer itself.
    Ref<Object> valueForKeyPath(const std::string& path) const override;
    void setValueForKeyPath(Object* value, const std::string& path) override;
    Ref<Object> valueForUndefinedKey(const std::string& key) const override;
    void setValueForUndefinedKey(Object* value, const std::string& key) override;

    // Codes the model values, the named values and the sublayers; not the contents, the delegate
    // or animations. A decoded layer draws its contents again.
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(Coder& coder) override;

    std::string description() const override;

private:
    friend class Compositor;
    struct Running {
        std::string key;
        Ref<BasicAnimation> animation;
        animation::Property property;
        animation::Sample from;
        std::optional<animation::Sample> to;  // none: the model value
        double begin;
        double duration;
    };
    animation::Sample modelSample(animation::Property p) const;
    animation::Sample sampleAt(animation::Property p, double now) const;
    // An implicit animation of a property about to change from `old`, where the transaction allows it.
    void animateImplicitly(animation::Property p, const animation::Sample& old, const animation::Sample& next);
    // Fails when the layer is this layer or one of its superlayers.
    void checkCanHold(const Layer* layer) const;
    void insertAt(Layer* layer, std::size_t index);
    void detachSublayer(Layer* layer);
    void boundsChanged();
    // Counts a change of what the layer shows.
    static void changed();
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }

    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5f, 0.5f};
    Transform3D transform_;
    float zPosition_ = 0;
    float opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    Ref<Color> backgroundColor_;
    Ref<Image> contents_;
    Rect contentsRect_{{0, 0}, {1, 1}};
    float contentsScale_ = 1;
    Weak<Object> delegate_;
    std::string name_;
    bool needsDisplay_ = false;
    bool wasPainted_ = false;  // set by the compositor; only painted layers animate implicitly

    Weak<Layer> superlayer_;
    std::vector<Ref<Layer>> sublayers_;
    std::vector<Running> running_;
    std::map<std::string, Ref<Object>> namedValues_;
    std::vector<std::pair<int, BoundsObserver>> boundsObservers_;
    int lastObserver_ = 0;

    static void describe(ClassBuilder<Layer>& c);
};

}  // namespace pf
