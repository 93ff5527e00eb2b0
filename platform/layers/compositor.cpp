#include "platform/layers/compositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/layers/animation_clock.h"
#include "platform/runtime/failure.h"

namespace pf {
namespace {

// A layer whose unit square covers less than this many square pixels lies (nearly) edge-on:
// there is nothing of it to see, and cairo cannot draw through a map it cannot undo.
constexpr double kVisibleArea = 1e-6;

bool drawable(const Affine2D& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) >= kVisibleArea && std::isfinite(m.tx) && std::isfinite(m.ty);
}

cairo_matrix_t cairoMatrix(const Affine2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// The clip as one box of whole pixels; none when it is not one (turned, smoothed or in pieces).
std::optional<PixelBox> clipBox(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    std::optional<PixelBox> box;
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1) {
        box = PixelBox{};
        if (list->num_rectangles == 1) {
            const cairo_rectangle_t& r = list->rectangles[0];
            box = PixelBox{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                           static_cast<int>(r.y + r.height)};
        }
    }
    cairo_rectangle_list_destroy(list);
    return box;
}

}  // namespace

Compositor::Compositor(int width, int height, float scale) : scale_(scale) {
    ZU_ASSERT(scale > 0 && std::isfinite(scale), "a compositor needs a positive scale, not %g", scale);
    image_ = Image::create(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));
    cr_ = cairo_create(image_->surface());
}

Compositor::~Compositor() { cairo_destroy(cr_); }

bool Compositor::wouldChange(const Layer& root) const {
    return renderedRoot_.get() != &root || showedAnimations_ || layers::changeCount() != renderedAtChange_;
}

const Image& Compositor::render(Layer& root) {
    Ref<Layer> keep(&root);
    double now = layers::now();
    ++framesComposed_;
    showedAnimations_ = false;
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    clip_ = PixelBox{0, 0, image_->width(), image_->height()};
    paint(root, Affine2D{scale_, 0, 0, scale_, 0, 0}, 1, now);
    cairo_surface_flush(image_->surface());
    renderedRoot_ = &root;
    renderedAtChange_ = layers::changeCount();  // after the contents drawn meanwhile
    return *image_;
}

void Compositor::paint(Layer& layer, const Affine2D& parent, float parentOpacity, double now) {
    layer.wasPainted_ = true;
    if (layer.isHidden()) return;
    showedAnimations_ = showedAnimations_ || layer.hasAnimations();
    Layer::Presentation shown = layer.presentation(now);
    float opacity = parentOpacity * std::clamp(shown.opacity, 0.0f, 1.0f);
    if (!(opacity > 0)) return;
    Affine2D m = concat(layer.mapToSuperlayer(shown.position, shown.transform), parent);
    if (!drawable(m)) return;

    layer.displayIfNeeded();
    cairo_matrix_t cm = cairoMatrix(m);
    cairo_set_matrix(cr_, &cm);
    Rect b = layer.bounds();
    if (Color* c = layer.backgroundColor()) {
        cairo_set_source_rgba(cr_, c->red(), c->green(), c->blue(), c->alpha() * opacity);
        cairo_rectangle(cr_, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_fill(cr_);
    }
    if (layer.contents()) paintContents(layer, m, opacity);

    std::vector<Ref<Layer>> subs = layer.sublayers();  // drawing may change the tree
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Ref<Layer>& x, const Ref<Layer>& y) { return x->zPosition() < y->zPosition(); });
    const bool clips = layer.masksToBounds() && !subs.empty();
    const std::optional<PixelBox> outerClip = clip_;
    if (clips) {
        cairo_save(cr_);
        cairo_rectangle(cr_, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_clip(cr_);
        clip_ = clipBox(cr_);
    }
    for (const Ref<Layer>& s : subs) paint(*s, m, opacity, now);
    if (clips) {
        cairo_restore(cr_);
        clip_ = outerClip;
    }
}

// The contents rectangle, rounded to whole pixels of the image, is stretched over the bounds. It is
// cut out of the image first, so that smoothing at its edges never picks up the neighbouring frames
// of a strip.
void Compositor::paintContents(const Layer& layer, const Affine2D& m, float opacity) {
    const Image& image = *layer.contents();
    Rect b = layer.bounds(), cr = layer.contentsRect();
    int w = image.width(), h = image.height();
    auto px = [](float unit, int size) { return std::clamp(static_cast<int>(std::lround(unit * size)), 0, size); };
    int x0 = px(cr.minX(), w), x1 = px(cr.maxX(), w), y0 = px(cr.minY(), h), y1 = px(cr.maxY(), h);
    if (x1 <= x0 || y1 <= y0 || !(b.size.width > 0 && b.size.height > 0)) return;
    if (!throughCairo_ && clip_ && paintImagePart(*image_, *clip_, image, {x0, y0, x1, y1}, b, m, opacity)) return;

    cairo_surface_t* part = cairo_surface_create_for_rectangle(image.surface(), x0, y0, x1 - x0, y1 - y0);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t toPart;
    cairo_matrix_init_scale(&toPart, (x1 - x0) / b.size.width, (y1 - y0) / b.size.height);
    cairo_matrix_translate(&toPart, -b.origin.x, -b.origin.y);
    cairo_pattern_set_matrix(pattern, &toPart);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr_, pattern);
    // Layer edges are not smoothed: clipping to a turned rectangle stays cheap, and neighbouring
    // layers meet without seams.
    cairo_save(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr_, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_clip(cr_);
    if (opacity >= 1) cairo_paint(cr_);
    else cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

}  // namespace pf
