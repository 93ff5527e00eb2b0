/*
 * Draws paths, images and text into an Image through one cairo context. cairo has a single current
 * source, so the stroke and fill colours live in colours_ and useColour installs the one needed
 * just before drawing. save and restore must therefore keep saved_ in step with cairo's own state
 * stack. The rectangle drawing, clipping and text methods use the context's one path, so they
 * discard a path the caller is still building.
 */
#include "platform/graphics/canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <numbers>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(Canvas)

Canvas::Canvas(Image& target)
    : target_(&target), cr_(cairo_create(target.surface())) {
    // cairo itself would start at 2.
    cairo_set_line_width(cr_, 1);
}

Canvas::~Canvas() {
    if (text_) g_object_unref(text_);
    cairo_destroy(cr_);
}

void Canvas::save() {
    cairo_save(cr_);
    saved_.push_back(colours_);
}

void Canvas::restore() {
    // Checked first, since an unmatched cairo_restore leaves the context in a lasting error state
    // and saved_ would have no last element.
    ZU_ASSERT(!saved_.empty(), "canvas restored more often than saved");
    cairo_restore(cr_);
    colours_ = saved_.back();
    saved_.pop_back();
}

void Canvas::translate(float dx, float dy) { cairo_translate(cr_, dx, dy); }

void Canvas::scale(float sx, float sy) {
    // cairo also enters a lasting error state on a matrix it cannot invert. Negative factors pass
    // and mirror the drawing.
    ZU_ASSERT(sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy), "cannot scale a canvas by %g x %g", sx, sy);
    cairo_scale(cr_, sx, sy);
}

void Canvas::setStrokeColor(const Color& c) { colours_.stroke = {c.red(), c.green(), c.blue(), c.alpha()}; }
void Canvas::setFillColor(const Color& c) { colours_.fill = {c.red(), c.green(), c.blue(), c.alpha()}; }
void Canvas::setLineWidth(float width) { cairo_set_line_width(cr_, width); }

void Canvas::useColour(const Rgba& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::beginPath() { cairo_new_path(cr_); }
void Canvas::moveTo(Point p) { cairo_move_to(cr_, p.x, p.y); }
void Canvas::lineTo(Point p) { cairo_line_to(cr_, p.x, p.y); }

void Canvas::addEllipseInRect(Rect r) {
    if (!(r.size.width > 0 && r.size.height > 0)) return;
    cairo_save(cr_);
    cairo_translate(cr_, r.midX(), r.midY());
    // The unit circle below becomes the ellipse: a 40 x 10 rectangle at (10, 20) gives the centre
    // (30, 25) and radii 20 and 5.
    cairo_scale(cr_, r.size.width / 2, r.size.height / 2);
    // Keeps cairo from joining the current point to the start of the arc with a line.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_restore(cr_);  // the path keeps its shape; the line width stays unscaled
}

void Canvas::addRect(Rect r) { cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height); }

void Canvas::strokePath() {
    useColour(colours_.stroke);
    cairo_stroke(cr_);
}

void Canvas::fillPath() {
    useColour(colours_.fill);
    cairo_fill(cr_);
}

void Canvas::strokeRect(Rect r) {
    cairo_new_path(cr_);
    addRect(r);
    strokePath();
}

void Canvas::fillRect(Rect r) {
    cairo_new_path(cr_);
    addRect(r);
    fillPath();
}

void Canvas::clipToRect(Rect r) {
    cairo_new_path(cr_);
    addRect(r);
    cairo_clip(cr_);
}

void Canvas::drawImage(const Image& image, Rect r) {
    if (image.width() == 0 || image.height() == 0 || !(r.size.width > 0 && r.size.height > 0)) return;
    cairo_save(cr_);
    // Must precede the translation, as r is in the caller's coordinates. The padded pattern has no
    // end, so without the clip cairo_paint would cover everything.
    clipToRect(r);
    cairo_translate(cr_, r.origin.x, r.origin.y);
    cairo_scale(cr_, r.size.width / image.width(), r.size.height / image.height());
    cairo_set_source_surface(cr_, image.surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);  // edges stay sharp when stretched
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::drawText(std::string_view text, Point baseline, const Font& font) {
    if (!text_) {
        text_ = pango_cairo_create_context(cr_);
        prepareTextContext(text_);
    }
    // The context is reused between calls, while the transformation may have changed since the
    // last one.
    pango_cairo_update_context(cr_, text_);
    PangoLayout* layout = font.layOut(text_, text);
    useColour(colours_.fill);
    // Pango places a layout by its top left corner: with the baseline 12 units below the top, text
    // for y = 100 starts at 88.
    cairo_move_to(cr_, baseline.x, baseline.y - static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
    cairo_new_path(cr_);
}

void Canvas::drawTextBottomUp(std::string_view text, Point baseline, const Font& font) {
    cairo_save(cr_);
    // With the baseline at the origin, the flip mirrors the text about it without moving it.
    cairo_translate(cr_, baseline.x, baseline.y);
    cairo_scale(cr_, 1, -1);
    drawText(text, {0, 0}, font);
    cairo_restore(cr_);
}

}  // namespace pf
