#pragma once
// Small drawing helpers over cairo for the game's generated pictures: a picture of a given size,
// colours by hex value, gradients, outlined shapes and PNG output.

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace corvenna01_assets {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB.
constexpr Rgb hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens towards white

// An ARGB picture with a cairo context; written as PNG by save().
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes the PNG; throws std::runtime_error naming the file when it cannot.
    void save(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// A vertical linear gradient from top colour to bottom colour over y0..y1, set as the source.
void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);
void setHorizontalGradient(cairo_t* cr, double x0, Rgb left, double x1, Rgb right, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Adds an ellipse around (x, y) with the two radii to the path.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
// Adds the closed polygon through the points (x0, y0, x1, y1, ...) to the path.
void polygon(cairo_t* cr, std::initializer_list<double> xy);
// Fills the rectangle with a vertical gradient from the top colour to the bottom colour.
void gradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// Fills the current path with the source and strokes it with the outline colour, keeping nothing.
void fillAndOutline(cairo_t* cr, Rgb outline, double lineWidth = 1.0);
// Fills the current path with a colour and outlines it in a darker shade of it.
void paintShape(cairo_t* cr, Rgb fill, double lineWidth = 1.0);
// A soft radial glow of the colour around (x, y).
void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);

}  // namespace corvenna01_assets
