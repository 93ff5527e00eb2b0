/*
 * Keeps a tree of layers, held by strong references downward and weak ones upward, together with
 * each layer's model values. Setters that detect an unchanged value return early; the others raise
 * one shared change counter, and those for position, opacity and transform first offer an implicit
 * animation. Tree edits go through detachSublayer and insertAt, which keep the list and the upward
 * link in step. Conversions climb to the nearest common ancestor, one mapToSuperlayer step per
 * level, then go down by an inverted map. Drawing waits until displayIfNeeded finds the layer
 * marked.
 */
#include "platform/layers/layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"

namespace pf {

PF_DEFINE_CLASS(Layer)

void Layer::describe(ClassBuilder<Layer>& c) {
    // The lambdas answer the transform and the name by value, where the accessors return
    // references into the layer.
    c.op("bounds", &Layer::bounds)
        .op("setBounds:", &Layer::setBounds)
        .op("position", &Layer::position)
        .op("setPosition:", &Layer::setPosition)
        .op("anchorPoint", &Layer::anchorPoint)
        .op("setAnchorPoint:", &Layer::setAnchorPoint)
        .op("frame", &Layer::frame)
        .op("setFrame:", &Layer::setFrame)
        .fn("transform", [](const Layer& l) { return l.transform(); })
        .op("setTransform:", &Layer::setTransform)
        .op("zPosition", &Layer::zPosition)
        .op("setZPosition:", &Layer::setZPosition)
        .op("opacity", &Layer::opacity)
        .op("setOpacity:", &Layer::setOpacity)
        .op("hidden", &Layer::isHidden)
        .op("setHidden:", &Layer::setHidden)
        .op("masksToBounds", &Layer::masksToBounds)
        .op("setMasksToBounds:", &Layer::setMasksToBounds)
        .op("backgroundColor", &Layer::backgroundColor)
        .op("setBackgroundColor:", &Layer::setBackgroundColor)
        .op("contents", &Layer::contents)
        .op("setContents:", &Layer::setContents)
        .op("contentsRect", &Layer::contentsRect)
        .op("setContentsRect:", &Layer::setContentsRect)
        .op("contentsScale", &Layer::contentsScale)
        .op("setContentsScale:", &Layer::setContentsScale)
        .op("delegate", &Layer::delegate)
        .op("setDelegate:", &Layer::setDelegate)
        .fn("name", [](const Layer& l) { return l.name(); })
        .fn("setName:", [](Layer& l, std::string n) { l.setName(std::move(n)); })
        .op("superlayer", &Layer::superlayer)
        .op("needsDisplay", &Layer::needsDisplay)
        .op("setNeedsDisplay", &Layer::setNeedsDisplay)
        .op("removeFromSuperlayer", &Layer::removeFromSuperlayer)
        .op("addSublayer:", &Layer::addSublayer);
}

namespace {

// The dot is part of the prefix, so cutting it off "transform.rotation.x" leaves "rotation.x", and
// the plain key "transform" does not match.
constexpr std::string_view kTransformPrefix = "transform.";

// The chain from a layer up to its root, the layer first.
std::vector<const Layer*> chain(const Layer* l) {
    std::vector<const Layer*> out;
    for (; l; l = l->superlayer()) out.push_back(l);
    return out;
}

// The nearest layer that both layers lie in (either layer itself counts); none for layers of
// different trees and for no layer. Conversions between such layers are the identity.
const Layer* commonAncestor(const Layer* a, const Layer* b) {
    if (!a || !b) return nullptr;
    std::vector<const Layer*> up = chain(a);
    for (const Layer* l = b; l; l = l->superlayer())
        if (std::find(up.begin(), up.end(), l) != up.end()) return l;
    return nullptr;
}

// The ancestor must be the layer itself or lie above it, since the loop stops only there. Each
// step is appended on the right, so a point passes through the lowest layer's map first.
Affine2D mapToAncestor(const Layer* l, const Layer* ancestor) {
    Affine2D m;
    for (; l != ancestor; l = l->superlayer()) m = concat(m, l->mapToSuperlayer(l->position(), l->transform()));
    return m;
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The point in `to` of a point in `from`.
Point convert(Point p, const Layer* from, const Layer* to) {
    const Layer* ancestor = commonAncestor(from, to);
    if (!ancestor) return p;
    Point up = apply(mapToAncestor(from, ancestor), p);
    if (!finite(up)) return p;
    // Without an inverse there is no way down into `to`, so the answer stays in the ancestor's
    // coordinates.
    std::optional<Affine2D> down = invert(mapToAncestor(to, ancestor));
    if (!down) return up;
    Point q = apply(*down, up);
    return finite(q) ? q : up;
}

Rect convert(Rect r, const Layer* from, const Layer* to) {
    // All four corners are needed because a rotation can make any of them the extreme one: a 10 ×
    // 20 rectangle at the origin, under (x, y) → (−y, x), gives the box from (−20, 0) with size 20
    // × 10.
    Point corners[] = {r.origin, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Point c : corners) {
        Point q = convert(c, from, to);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// The largest side cairo can draw.
constexpr float kMaxBackingSide = 32767;

std::uint64_t changes = 0;

}  // namespace

std::uint64_t layers::changeCount() { return changes; }

void Layer::changed() { ++changes; }

Layer::~Layer() {
    // Animations cut off by the layer's end are reported with false, as on removal, but with their
    // scheduled end as the time.
    for (Running& r : running_) animation::queueStop(r.animation, false, r.begin + r.duration);
    // The sublayers are cut loose before any is released, so that a sublayer's destructor finds no way
    // back into this list; whatever it adds to this layer meanwhile is let go in the next pass.
    while (!sublayers_.empty()) {
        std::vector<Ref<Layer>> dying = std::exchange(sublayers_, {});
        for (const Ref<Layer>& l : dying) l->superlayer_ = nullptr;
    }
}

void Layer::setBounds(Rect r) {
    if (r == bounds_) return;
    bounds_ = r;
    changed();
    // Runs after the new bounds are stored, so observers read them from the layer. An equal
    // rectangle never gets here and notifies nobody.
    boundsChanged();
}

void Layer::setPosition(Point p) {
    if (p == position_) return;
    // Has to come before the assignment: when no animation of the position runs, the start value
    // is read from the model. Moving from 10 to 30 would otherwise start at 30 and show no motion.
    animateImplicitly(animation::Property::Position, position_, p);
    position_ = p;
    changed();
}

// The position stays, so the frame moves instead: a layer 100 wide at x = 50 has its frame at x =
// 0 with anchor 0.5, and at x = 50 with anchor 0.
void Layer::setAnchorPoint(Point p) { change(anchorPoint_, p); }

Rect Layer::frame() const {
    Size s = bounds_.size;
    return {{position_.x - anchorPoint_.x * s.width, position_.y - anchorPoint_.y * s.height}, s};
}

// The inverse of frame(): origin (10, 20) and size 100 × 40 with a centred anchor give position
// (60, 40), and 60 − 50 is 10 again. Bounds observers run inside the first call, while the
// position is still the old one.
void Layer::setFrame(Rect r) {
    setBounds({bounds_.origin, r.size});
    setPosition({r.origin.x + anchorPoint_.x * r.size.width, r.origin.y + anchorPoint_.y * r.size.height});
}

void Layer::setTransform(const Transform3D& t) {
    if (t == transform_) return;
    animateImplicitly(animation::Property::Transform, transform_, t);
    transform_ = t;
    changed();
}

void Layer::setOpacity(float o) {
    if (o == opacity_) return;
    animateImplicitly(animation::Property::Opacity, opacity_, o);
    opacity_ = o;
    changed();
}

void Layer::setContentsScale(float s) {
    // NaN fails here too, as it is not greater than zero. A new scale does not mark the contents
    // for drawing; an image already drawn stays until the next marked display.
    ZU_ASSERT(s > 0 && std::isfinite(s), "a contents scale must be positive, not %g", s);
    change(contentsScale_, s);
}

void Layer::setBackgroundColor(Color* c) {
    // An equal colour in another object counts as no change, and the old object is kept.
    if (c == backgroundColor_.get() || (c && backgroundColor_ && c->isEqual(backgroundColor_))) return;
    backgroundColor_ = c;
    changed();
}

void Layer::setContents(Image* image) {
    // Compared by identity only, so setting the same image again after painting into it counts no
    // change.
    if (image == contents_.get()) return;
    contents_ = image;
    changed();
}

void Layer::displayIfNeeded() {
    if (!needsDisplay_) return;
    // Cleared before drawing, so that a setNeedsDisplay made while drawing survives for the next
    // display.
    needsDisplay_ = false;
    // Rounded up so that a partly covered pixel still gets room: a width of 10.2 at scale 2 takes
    // 21 pixels.
    float w = std::ceil(bounds_.size.width * contentsScale_), h = std::ceil(bounds_.size.height * contentsScale_);
    // Written as a negation so that NaN sizes also end here, before the conversion to int.
    if (!(w >= 1 && h >= 1)) {
        contents_ = nullptr;
        return;
    }
    if (w > kMaxBackingSide || h > kMaxBackingSide) {
        log("layer %@ is too large to draw (%g x %g pixels); its contents stay as they are", this, w, h);
        return;
    }
    Ref<Image> image = Image::create(static_cast<int>(w), static_cast<int>(h));
    Ref<Canvas> canvas = make<Canvas>(*image);
    // Drawing code works in bounds coordinates: with a bounds origin of (5, 0) and scale 2, x = 15
    // falls on pixel column 20.
    canvas->scale(contentsScale_, contentsScale_);
    canvas->translate(-bounds_.origin.x, -bounds_.origin.y);
    // Drawing runs delegate or subclass code that may drop the last other reference, and a member
    // is written afterwards.
    Ref<Layer> keep(this);
    drawInContext(*canvas);
    // Stored directly rather than through setContents, so drawing itself raises no change count;
    // setNeedsDisplay has already counted it.
    contents_ = image;
}

void Layer::drawInContext(Canvas& canvas) {
    // The delegate is held only weakly by the layer, so a strong reference covers the call.
    Ref<Object> d(delegate_.get());
    if (d && respondsToSelector(d, sel("drawLayer:inContext:"))) perform(d, "drawLayer:inContext:", {this, &canvas});
}

void Layer::checkCanHold(const Layer* layer) const {
    for (const Layer* l = this; l; l = l->superlayer())
        ZU_ASSERT(l != layer, "cannot add %@ inside itself", layer);
}

void Layer::addSublayer(Layer* layer) {
    if (!layer) return;
    // Checked before anything moves, so a refused layer keeps its old place. The size below is
    // read after the removal: adding A to [A, B, C] gives [B, C, A].
    checkCanHold(layer);
    Ref<Layer> keep(layer);
    layer->removeFromSuperlayer();
    insertAt(layer, sublayers_.size());
}

void Layer::insertSublayerAtIndex(Layer* layer, std::size_t index) {
    if (!layer) return;
    checkCanHold(layer);
    Ref<Layer> keep(layer);
    layer->removeFromSuperlayer();
    // The range is that of the list without the layer: moving A within [A, B, C], index 2 puts it
    // last and index 3 fails.
    ZU_ASSERT(index <= sublayers_.size(), "cannot insert %@ at index %d of %d sublayers", layer, static_cast<int>(index),
              static_cast<int>(sublayers_.size()));
    insertAt(layer, index);
}

void Layer::insertSublayerAbove(Layer* layer, Layer* sibling) {
    if (!layer || layer == sibling) return;
    if (!sibling) {
        addSublayer(layer);
        return;
    }
    ZU_ASSERT(sibling->superlayer() == this, "%@ is not a sublayer of %@", sibling, this);
    checkCanHold(layer);
    Ref<Layer> keep(layer);
    layer->removeFromSuperlayer();
    // Looked up only after the removal, which may shift the sibling: to put A above B in [A, B,
    // C], B is found at 0 in [B, C], and A goes in at 1.
    auto it = std::find(sublayers_.begin(), sublayers_.end(), Ref<Layer>(sibling));
    insertAt(layer, static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

// Expects a layer already detached from any superlayer and an index no greater than the list's
// size; the callers see to both.
void Layer::insertAt(Layer* layer, std::size_t index) {
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), Ref<Layer>(layer));
    layer->superlayer_ = this;
    changed();
}

// The superlayer's list may hold the last reference, so a caller that goes on using the layer must
// hold its own, as the insert methods do.
void Layer::removeFromSuperlayer() {
    if (Layer* s = superlayer()) s->detachSublayer(this);
}

void Layer::detachSublayer(Layer* layer) {
    // Erasing may release the last reference, and the upward link is still to be cleared.
    Ref<Layer> keep(layer);
    std::erase_if(sublayers_, [&](const Ref<Layer>& l) { return l.get() == layer; });
    layer->superlayer_ = nullptr;
    changed();
}

void Layer::setSublayers(const std::vector<Ref<Layer>>& layers) {
    // Copied because the argument may be this layer's own list, which the detaching empties. The
    // loop below runs over a copy for the same reason. A layer given twice ends at its last place:
    // [A, B, A] becomes [B, A].
    std::vector<Ref<Layer>> keep = layers;
    for (const Ref<Layer>& l : std::vector<Ref<Layer>>(sublayers_)) detachSublayer(l);
    for (const Ref<Layer>& l : keep) addSublayer(l);
}

Point Layer::convertPointFromLayer(Point p, const Layer* from) const { return convert(p, from, this); }
Point Layer::convertPointToLayer(Point p, const Layer* to) const { return convert(p, this, to); }
Rect Layer::convertRectFromLayer(Rect r, const Layer* from) const { return convert(r, from, this); }
Rect Layer::convertRectToLayer(Rect r, const Layer* to) const { return convert(r, this, to); }

// Position and transform are parameters so that callers can pass model or animated values; bounds
// and anchor come from the model. With bounds 100 × 40 at the origin, a centred anchor, no
// transform and position (60, 40), the point (0, 0) goes to (−50, −20) and then to (10, 20).
Affine2D Layer::mapToSuperlayer(Point position, const Transform3D& transform) const {
    double ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
    double ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
    Affine2D toAnchor{1, 0, 0, 1, -ax, -ay};
    Affine2D m = concat(toAnchor, affinePart(transform));
    // Added after the transform, so the position is neither turned nor scaled.
    m.tx += position.x;
    m.ty += position.y;
    return m;
}

int Layer::addBoundsObserver(BoundsObserver observer) {
    // Numbers start at 1 and are not reused after a removal.
    boundsObservers_.emplace_back(++lastObserver_, std::move(observer));
    return lastObserver_;
}

void Layer::removeBoundsObserver(int id) {
    std::erase_if(boundsObservers_, [id](const auto& o) { return o.first == id; });
}

void Layer::boundsChanged() {
    Ref<Layer> keep(this);
    // The copy also means that an observer removed during the round is still called in it, and one
    // added waits for the next change.
    auto observers = boundsObservers_;  // an observer may remove itself
    for (const auto& [id, observer] : observers) observer(*this);
}

Ref<Object> Layer::valueForKey(const std::string& key) const {
    if (key.starts_with(kTransformPrefix)) {
        if (auto v = transformComponent(transform_, std::string_view(key).substr(kTransformPrefix.size())))
            return Number::withDouble(*v);
    }
    return Object::valueForKey(key);
}

void Layer::setValueForKey(Object* value, const std::string& key) {
    if (key.starts_with(kTransformPrefix)) {
        auto* n = as<Number>(value);
        ZU_ASSERT(n, "the key %s of %@ takes a number, not %@", key, this, value);
        Transform3D t = transform_;
        // Goes through setTransform, so setting one component animates and counts like setting the
        // whole transform. An unknown component falls through to the base class, but only after
        // the number check.
        if (setTransformComponent(t, std::string_view(key).substr(kTransformPrefix.size()), n->doubleValue())) {
            setTransform(t);
            return;
        }
    }
    Object::setValueForKey(value, key);
}

Ref<Object> Layer::valueForKeyPath(const std::string& path) const {
    // Bypasses the base class's path handling, so the whole path, dots included, arrives as one
    // key.
    if (path.starts_with(kTransformPrefix)) return valueForKey(path);
    return Object::valueForKeyPath(path);
}

void Layer::setValueForKeyPath(Object* value, const std::string& path) {
    if (path.starts_with(kTransformPrefix)) {
        setValueForKey(value, path);
        return;
    }
    Object::setValueForKeyPath(value, path);
}

Ref<Object> Layer::valueForUndefinedKey(const std::string& key) const {
    auto it = namedValues_.find(key);
    return it == namedValues_.end() ? nullptr : it->second;
}

void Layer::setValueForUndefinedKey(Object* value, const std::string& key) {
    // Setting none removes the entry, so a later lookup answers none. Named values do not raise
    // the change count.
    if (value) namedValues_[key] = value;
    else namedValues_.erase(key);
}

std::string Layer::description() const {
    Ref<Object> zuName = valueForUndefinedKey("ZuName");
    // The layer's own name wins over the named value "ZuName"; with neither, only the class and
    // the address are shown.
    std::string label = !name_.empty() ? name_ : zuName ? zuName->description() : std::string();
    return format("<%s %p%s%s>", objClass().name(), static_cast<const void*>(this), label.empty() ? "" : " ", label);
}

}  // namespace pf
