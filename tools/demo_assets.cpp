// Draws the Demo game's pictures into the content folder given as the only argument: the two rooms,
// Osmund walking left and right, the lamp with its flicker, the key, the door shut and open, and the
// bell.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Painter = std::function<void(cairo_t*)>;

// Gives `draw` a fresh, fully transparent canvas, so whatever it leaves unpainted stays
// see-through in the PNG. A failed write is reported on stderr and returned as false. The folder
// has to exist already, since cairo creates only the file.
bool paint(const std::string& folder, const char* name, int width, int height, const Painter& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Set before `draw` runs, so outlines get rounded corners without the painters asking for
    // them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    // The context holds only its own reference to the surface, so the surface outlives it and can
    // still be written.
    cairo_destroy(cr);
    const std::string path = folder + "/" + name;
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "demo_assets: cannot write %s\n", path.c_str());
    return written;
}

void rgb(cairo_t* cr, double r, double g, double b, double a = 1) { cairo_set_source_rgba(cr, r, g, b, a); }

// The gradient runs from y to y + h in canvas coordinates, so the first colour lies on the top
// edge and the second on the bottom edge. The fill uses up the path, but the gradient stays set as
// the source; callers pick a new colour before drawing on.
void vertical(cairo_t* cr, double x, double y, double w, double h, double r0, double g0, double b0, double r1, double g1,
              double b1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(p, 1, r1, g1, b1);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Fills the current path and outlines it dark.
void fillOutlined(cairo_t* cr, double r, double g, double b, double line = 2) {
    rgb(cr, r, g, b);
    // Preserving the path lets the stroke follow the same shape. The stroke then clears it and
    // leaves the dark colour and this line width set on the context.
    cairo_fill_preserve(cr);
    rgb(cr, 0.12, 0.09, 0.08);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// The outline is centred on the edge, so at the default width of 2 it reaches 1 unit outside the
// given rectangle.
void box(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
    cairo_rectangle(cr, x, y, w, h);
    fillOutlined(cr, r, g, b);
}

void floorboards(cairo_t* cr, double top, double width, double height) {
    vertical(cr, 0, top, width, height, 0.42, 0.27, 0.16, 0.62, 0.42, 0.26);
    rgb(cr, 0.25, 0.15, 0.08, 0.5);
    cairo_set_line_width(cr, 1);
    // The gaps widen towards the viewer: lines fall 12, 27.5 and about 44.9 below `top`, because
    // the step grows by an eighth of the distance covered.
    for (double y = top + 12; y < top + height; y += 14 + (y - top) / 8) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, width, y);
    }
    cairo_stroke(cr);
}

// Painted back to front, as later shapes cover earlier ones. Wall and floor meet at y 190 and
// together fill the 720 by 320 canvas main() asks for.
void apartment(cairo_t* cr) {
    vertical(cr, 0, 0, 720, 190, 0.33, 0.36, 0.52, 0.55, 0.52, 0.62);  // wallpaper at dusk light
    rgb(cr, 1, 1, 1, 0.06);
    for (double x = 12; x < 720; x += 36) cairo_rectangle(cr, x, 0, 12, 190);
    cairo_fill(cr);
    floorboards(cr, 190, 720, 130);
    // Opaque and painted after the boards, so it covers their first line at y 202.
    vertical(cr, 0, 190, 720, 14, 0.2, 0.12, 0.07, 0.42, 0.27, 0.16);  // depth: a shadow along the wall
    // The window with the night outside and the moon.
    box(cr, 40, 40, 110, 90, 0.08, 0.1, 0.25);
    rgb(cr, 0.95, 0.93, 0.75);
    cairo_arc(cr, 120, 65, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    rgb(cr, 0.5, 0.35, 0.2);
    cairo_rectangle(cr, 93, 40, 4, 90);
    cairo_rectangle(cr, 40, 83, 110, 4);
    cairo_fill(cr);
    // The archway between the two halves.
    cairo_move_to(cr, 330, 190);
    cairo_line_to(cr, 330, 70);
    // Angles grow clockwise on screen because y points down, so pi to two pi runs over the top
    // from (330, 70) to (390, 70).
    cairo_arc(cr, 360, 70, 30, M_PI, 2 * M_PI);
    cairo_line_to(cr, 390, 190);
    // The path is open at the foot: the fill closes it by itself, while the stroke draws no line
    // along the floor.
    fillOutlined(cr, 0.25, 0.24, 0.35, 3);
    // The sofa where the key fell.
    box(cr, 180, 150, 150, 60, 0.55, 0.18, 0.2);
    box(cr, 170, 175, 170, 45, 0.65, 0.22, 0.24);
    // A shelf of clocks on the right half.
    box(cr, 440, 80, 120, 10, 0.4, 0.26, 0.14);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 460 + 40 * i, 65, 14, 0, 2 * M_PI);
        fillOutlined(cr, 0.9, 0.85, 0.6);
    }
    // The rug by the door.
    cairo_save(cr);
    cairo_translate(cr, 640, 222);
    cairo_scale(cr, 50, 14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its stretched shape, 100 by 28, but the pen is back at normal scale, so the
    // outline has an even width.
    cairo_restore(cr);
    fillOutlined(cr, 0.3, 0.45, 0.35);
}

// Wall and floor meet at y 200. The stairs go 20 right and 22 up per step, so the sixth lies at
// (280, 70).
void stairwell(cairo_t* cr) {
    vertical(cr, 0, 0, 480, 200, 0.45, 0.42, 0.32, 0.62, 0.58, 0.45);
    floorboards(cr, 200, 480, 120);
    // Stairs going up at the back.
    for (int i = 0; i < 6; ++i) box(cr, 180 + 20 * i, 180 - 22 * i, 120, 22, 0.5 - 0.03 * i, 0.36, 0.24);
    // The door back into the apartment.
    box(cr, 30, 70, 70, 130, 0.42, 0.22, 0.12);
    rgb(cr, 0.9, 0.8, 0.3);
    cairo_arc(cr, 88, 140, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    // A hanging lamp's light.
    cairo_pattern_t* glow = cairo_pattern_create_radial(240, 0, 10, 240, 0, 260);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, glow);
    // Painted last over the whole canvas, so the light tints wall, stairs and door alike. Beyond
    // radius 260 the outer stop, with alpha 0, carries on and changes nothing.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// Osmund: a round head, a long coat and legs in stride; `facing` is 1 for right, -1 for left.
void osmund(cairo_t* cr, int facing) {
    for (int frame = 0; frame < 4; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 30 * frame + 15, 0);
        // Mirrors about the frame's own centre, since the translation came first; the frames keep
        // their places in the strip.
        cairo_scale(cr, facing, 1);
        // Gives 0, 6, 0 and -6 for the four frames: legs together, apart, together, then crossed.
        const double stride = std::sin(frame * M_PI / 2) * 6;
        cairo_set_line_width(cr, 5);
        rgb(cr, 0.15, 0.15, 0.22);
        cairo_move_to(cr, -2, 48);
        cairo_line_to(cr, -2 - stride, 69);
        cairo_move_to(cr, 2, 48);
        cairo_line_to(cr, 2 + stride, 69);
        cairo_stroke(cr);
        cairo_move_to(cr, -9, 20);
        cairo_line_to(cr, 9, 20);
        cairo_line_to(cr, 11, 52);
        cairo_line_to(cr, -11, 52);
        cairo_close_path(cr);
        fillOutlined(cr, 0.25, 0.4, 0.3);
        cairo_arc(cr, 0, 11, 8, 0, 2 * M_PI);
        fillOutlined(cr, 0.95, 0.8, 0.65);
        rgb(cr, 0.1, 0.1, 0.1);
        cairo_arc(cr, 4, 10, 1.4, 0, 2 * M_PI);  // the eye shows which way he faces
        cairo_fill(cr);
        // Undoes the shift and the mirroring, which would otherwise add up from frame to frame.
        cairo_restore(cr);
    }
}

void lamp(cairo_t* cr) {
    for (int frame = 0; frame < 4; ++frame) {
        const double x = 40 * frame;
        // The glow's radius of 20 just reaches the sides of the 40-wide frame, so it does not
        // spill into the neighbouring ones.
        cairo_pattern_t* glow = cairo_pattern_create_radial(x + 20, 30, 2, x + 20, 30, 20);
        // The flicker: the alpha at the centre goes 0.6, 0.7, 0.6, 0.7 over the strip.
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.6 + 0.1 * (frame % 2));
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, glow);
        cairo_rectangle(cr, x, 0, 40, 60);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_move_to(cr, x + 8, 26);
        cairo_line_to(cr, x + 14, 6);
        cairo_line_to(cr, x + 26, 6);
        cairo_line_to(cr, x + 32, 26);
        cairo_close_path(cr);
        fillOutlined(cr, 0.95, 0.75, 0.3);
        box(cr, x + 18, 26, 4, 46, 0.3, 0.25, 0.2);
        box(cr, x + 10, 72, 20, 6, 0.3, 0.25, 0.2);
    }
}

void key(cairo_t* cr) {
    cairo_arc(cr, 9, 10, 7, 0, 2 * M_PI);
    fillOutlined(cr, 0.95, 0.8, 0.25);
    box(cr, 15, 8, 19, 4, 0.95, 0.8, 0.25);
    box(cr, 28, 12, 3, 5, 0.95, 0.8, 0.25);
}

void door(cairo_t* cr) {
    box(cr, 2, 2, 76, 136, 0.45, 0.25, 0.13);
    box(cr, 12, 14, 56, 46, 0.5, 0.3, 0.16);
    box(cr, 12, 72, 56, 56, 0.5, 0.3, 0.16);
    cairo_arc(cr, 64, 72, 4, 0, 2 * M_PI);
    fillOutlined(cr, 0.9, 0.8, 0.3, 1);
}

// The door swung open: the dark stairwell behind, the door's edge at the hinge.
void openDoor(cairo_t* cr) {
    // The same outer box as in door(), so the two pictures line up when one replaces the other.
    box(cr, 2, 2, 76, 136, 0.12, 0.1, 0.09);
    vertical(cr, 4, 4, 72, 132, 0.3, 0.27, 0.2, 0.12, 0.1, 0.09);
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 16, 10);
    cairo_line_to(cr, 16, 130);
    cairo_line_to(cr, 2, 138);
    cairo_close_path(cr);
    fillOutlined(cr, 0.45, 0.25, 0.13);
}

void bell(cairo_t* cr) {
    box(cr, 5, 50, 40, 8, 0.35, 0.22, 0.12);
    cairo_move_to(cr, 8, 48);
    // The control points at y 10 only pull the curve upwards; its top lies at (25, 19.5).
    cairo_curve_to(cr, 8, 10, 42, 10, 42, 48);
    cairo_close_path(cr);
    fillOutlined(cr, 0.85, 0.7, 0.25);
    cairo_arc(cr, 25, 8, 5, 0, 2 * M_PI);
    fillOutlined(cr, 0.85, 0.7, 0.25);
}

}  // namespace

// Exits with 2 for wrong arguments, 1 if a picture could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_assets <content folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = paint(folder, "apartment.png", 720, 320, apartment);
    // paint() stands left of the &&, so it still runs after an earlier failure and one run reports
    // all the pictures that fail.
    ok = paint(folder, "stairwell.png", 480, 320, stairwell) && ok;
    // The width is four frames of 30, as osmund() lays them out; the lamp's 160 is likewise four
    // of 40. Change both places together.
    ok = paint(folder, "osmund-right.png", 120, 70, [](cairo_t* cr) { osmund(cr, 1); }) && ok;
    ok = paint(folder, "osmund-left.png", 120, 70, [](cairo_t* cr) { osmund(cr, -1); }) && ok;
    ok = paint(folder, "lamp.png", 160, 80, lamp) && ok;
    ok = paint(folder, "key.png", 36, 20, key) && ok;
    ok = paint(folder, "door.png", 80, 140, door) && ok;
    ok = paint(folder, "door-open.png", 80, 140, openDoor) && ok;
    ok = paint(folder, "bell.png", 50, 60, bell) && ok;
    return ok ? 0 : 1;
}
