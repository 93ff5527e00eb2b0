/*
 * Provides the cairo drawing layer: colour arithmetic, an image surface owned together with its
 * context, and helpers that set the source, extend the current path or paint. A shape is built as
 * a path, given a colour or gradient as source, then filled and perhaps outlined. The context
 * carries path, source and line width from call to call, so order matters: painting uses up the
 * path but leaves the last source in place.
 */
#include "tools/corvenna01_assets_paint.h"

#include <stdexcept>

namespace corvenna01_assets {

// Interpolates each channel linearly without clamping: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb shade(Rgb c, double factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor};
    // The excess over 1 is the share of the way to white: factor 1.25 turns a channel of 0.4 into
    // 0.55, and 2 gives pure white.
    return mix(c, {1, 1, 1}, factor - 1);
}

Picture::Picture(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Picture::save(const std::string& path) const {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write the picture " + path);
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so only the local one is dropped.
    cairo_pattern_destroy(p);
}

void setHorizontalGradient(cairo_t* cr, double x0, Rgb left, double x1, Rgb right, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double pi = 3.14159265358979;
    // Without a new sub-path, cairo would join the first arc to an existing current point. The
    // straight edges come from the lines cairo adds between successive arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Squashes a circle of radius rx to height ry, so rx must not be zero: radii 110 and 46.2
    // scale y by 0.42. The path survives the restore, while a later stroke keeps an even width.
    cairo_scale(cr, 1, ry / rx);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, rx, 0, 6.2831853);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    // Needs at least one point; an unpaired last value is ignored.
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void gradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    setVerticalGradient(cr, y, top, y + h, bottom);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void fillAndOutline(cairo_t* cr, Rgb outline, double lineWidth) {
    // Keeps the path for the stroke, which then clears it. The outline colour stays behind as the
    // source.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void paintShape(cairo_t* cr, Rgb fill, double lineWidth) {
    setColor(cr, fill);
    fillAndOutline(cr, shade(fill, 0.45), lineWidth);
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // Keeps the colour and drops only the opacity, so the rim fades out without darkening.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, radius, 0, 6.2831853);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace corvenna01_assets
