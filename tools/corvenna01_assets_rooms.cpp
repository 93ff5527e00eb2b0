// The room backdrops: the wide assembly hall, the archive and the cloister garden.

#include <cmath>

#include "tools/corvenna01_assets.h"
#include "tools/corvenna01_assets_paint.h"

namespace corvenna01_assets {
namespace {

const double kPi = 3.14159265358979;

// Floor boards in perspective: planks run towards a vanishing point above the floor.
void perspectiveFloor(cairo_t* cr, double width, double top, double bottom, Rgb light, Rgb dark) {
    setVerticalGradient(cr, top, shade(dark, 0.7), bottom, light);
    cairo_rectangle(cr, 0, top, width, bottom - top);
    cairo_fill(cr);
    const double vanishX = width / 2, vanishY = top - 140;
    cairo_set_line_width(cr, 1);
    for (double x = -width; x <= 2 * width; x += 40) {
        // Each plank line from the vanishing point's direction down to the front edge.
        double t = (top - vanishY) / (bottom - vanishY);
        setColor(cr, shade(dark, 0.6), 0.5);
        cairo_move_to(cr, vanishX + (x - vanishX) * t, top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
    }
    // Cross joints, closer together towards the back.
    for (double row = 0; row < 9; ++row) {
        double y = top + (bottom - top) * (row * row) / 64.0;
        setColor(cr, shade(dark, 0.55), 0.35);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, width, y);
        cairo_stroke(cr);
    }
}

void window(cairo_t* cr, double x, double y, double w, double h, Rgb sky) {
    // Arched opening with sky, mullions and a stone frame.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setVerticalGradient(cr, y, shade(sky, 1.3), y + h, sky);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x5a4a3a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setColor(cr, hex(0x4a3a2a), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x + w / 2, y + 2);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.55);
    cairo_stroke(cr);
    // Sill.
    setColor(cr, hex(0xb8a888));
    cairo_rectangle(cr, x - 4, y + h, w + 8, 4);
    fillAndOutline(cr, hex(0x5a4a3a));
}

void pilaster(cairo_t* cr, double x, double top, double bottom) {
    setHorizontalGradient(cr, x, hex(0xc9b48e), x + 22, hex(0x8a7456));
    cairo_rectangle(cr, x, top, 22, bottom - top);
    fillAndOutline(cr, hex(0x5d4b36));
    setColor(cr, hex(0xd8c6a2));
    cairo_rectangle(cr, x - 4, top, 30, 8);
    fillAndOutline(cr, hex(0x5d4b36));
    cairo_rectangle(cr, x - 4, bottom - 10, 30, 10);
    fillAndOutline(cr, hex(0x5d4b36));
}

void hall(const std::string& folder) {
    Picture p(960, 320);
    cairo_t* cr = p.cr();
    // Vaulted ceiling.
    gradientRect(cr, 0, 0, 960, 56, hex(0x2b1f33), hex(0x5b4566));
    setColor(cr, hex(0x1e1526), 0.8);
    cairo_set_line_width(cr, 3);
    for (double x = 0; x <= 960; x += 120) {
        cairo_move_to(cr, x, 56);
        cairo_curve_to(cr, x + 20, 10, x + 100, 10, x + 120, 56);
    }
    cairo_stroke(cr);
    // Panelled wall.
    gradientRect(cr, 0, 56, 960, 136, hex(0xcdb892), hex(0x9c8664));
    setColor(cr, hex(0x7a2e2e));
    cairo_rectangle(cr, 0, 56, 960, 8);  // frieze
    cairo_fill(cr);
    setColor(cr, hex(0x6b5a40), 0.5);
    cairo_rectangle(cr, 0, 150, 960, 42);  // wainscot
    cairo_fill(cr);
    for (double x = 80; x < 960; x += 240) {
        if (x > 380 && x < 560) continue;  // the chamber doors stand there
        window(cr, x, 78, 56, 64, hex(0x7fa6c9));
    }
    for (double x = 60; x < 960; x += 120) pilaster(cr, x, 64, 192);
    // West arch to the cloister: green daylight beyond.
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 192);
    cairo_line_to(cr, 4, 110);
    cairo_arc(cr, 26, 110, 22, kPi, 2 * kPi);
    cairo_line_to(cr, 48, 192);
    cairo_close_path(cr);
    setVerticalGradient(cr, 88, hex(0xbfe0a0), 192, hex(0x4f8a3c));
    fillAndOutline(cr, hex(0x4a3a2a), 3);
    // East door to the archive.
    setHorizontalGradient(cr, 902, hex(0x6b3f22), 950, hex(0x3e2412));
    roundedRect(cr, 902, 100, 48, 92, 6);
    fillAndOutline(cr, hex(0x2a180b), 2);
    setColor(cr, hex(0xd9b24c));
    cairo_arc(cr, 910, 150, 3, 0, 2 * kPi);
    cairo_fill(cr);
    // Door frame for the chamber doors (the doors are an item).
    setColor(cr, hex(0x4b3826));
    cairo_rectangle(cr, 432, 62, 96, 130);
    cairo_fill(cr);
    // Floor with a red runner from the chamber doors to the front.
    perspectiveFloor(cr, 960, 192, 320, hex(0xa8794a), hex(0x6e4a2a));
    cairo_new_path(cr);
    polygon(cr, {450, 192, 510, 192, 560, 320, 400, 320});
    setVerticalGradient(cr, 192, hex(0x5c1a1a), 320, hex(0x9c2c2c));
    fillAndOutline(cr, hex(0xd9b24c), 2);
    // Shadow where the wall meets the floor.
    cairo_pattern_t* shadow = cairo_pattern_create_linear(0, 192, 0, 206);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_rectangle(cr, 0, 192, 960, 14);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    // The speaker's podium in front of the doors, which everybody walks around.
    setHorizontalGradient(cr, 440, hex(0x8a5a30), 520, hex(0x4e3016));
    cairo_rectangle(cr, 440, 236, 80, 48);
    fillAndOutline(cr, hex(0x2e1b0b), 2);
    setColor(cr, hex(0xb07a44));
    cairo_rectangle(cr, 434, 228, 92, 10);
    fillAndOutline(cr, hex(0x2e1b0b), 2);
    setColor(cr, hex(0xd9b24c));
    cairo_arc(cr, 480, 258, 9, 0, 2 * kPi);
    fillAndOutline(cr, hex(0x7a5a1a), 1.5);
    p.save(folder + "/hall.png");
}

void archive(const std::string& folder) {
    Picture p(480, 320);
    cairo_t* cr = p.cr();
    gradientRect(cr, 0, 0, 480, 200, hex(0x1f2a33), hex(0x3a4650));
    // Shelves of books along the back wall.
    const Rgb spines[] = {hex(0x8c2f2f), hex(0x2f5c8c), hex(0x3c7a3c), hex(0x8c6a2f), hex(0x5c2f8c), hex(0x7a7a70)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        double y = 30 + shelf * 42;
        setColor(cr, hex(0x4a3220));
        cairo_rectangle(cr, 90, y + 34, 300, 6);
        fillAndOutline(cr, hex(0x24160b));
        int k = shelf * 3;
        for (double x = 94; x < 384; ++k) {
            double w = 7 + (k * 7) % 6, h = 22 + (k * 5) % 11;
            setColor(cr, spines[k % 6]);
            cairo_rectangle(cr, x, y + 34 - h, w, h);
            fillAndOutline(cr, hex(0x1a1008), 0.8);
            x += w + 1;
        }
    }
    setColor(cr, hex(0x24160b));
    cairo_rectangle(cr, 86, 24, 6, 172);
    cairo_rectangle(cr, 388, 24, 6, 172);
    cairo_fill(cr);
    // Moonlit window on the right.
    window(cr, 416, 50, 44, 70, hex(0x2c3e66));
    glow(cr, 438, 70, 14, hex(0xf4f0d0), 0.7);
    // The door back to the hall, on the left.
    setHorizontalGradient(cr, 14, hex(0x6b3f22), 62, hex(0x3e2412));
    roundedRect(cr, 14, 100, 48, 100, 6);
    fillAndOutline(cr, hex(0x2a180b), 2);
    // Stone flags.
    gradientRect(cr, 0, 200, 480, 120, hex(0x4d5358), hex(0x8a9096));
    setColor(cr, hex(0x30353a), 0.6);
    cairo_set_line_width(cr, 1.2);
    for (double y = 200, step = 14; y < 320; y += step, step += 4) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 480, y);
        for (double x = (int(y) % 2) * 20; x < 480; x += 30 + step * 2) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + step);
        }
    }
    cairo_stroke(cr);
    cairo_pattern_t* vignette = cairo_pattern_create_radial(240, 200, 80, 240, 200, 320);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    p.save(folder + "/archive.png");
}

void column(cairo_t* cr, double x, double top, double bottom) {
    setHorizontalGradient(cr, x, hex(0xe8dcc4), x + 16, hex(0x9c8e76));
    cairo_rectangle(cr, x, top, 16, bottom - top);
    fillAndOutline(cr, hex(0x5d5040));
}

void cloister(const std::string& folder) {
    Picture p(480, 320);
    cairo_t* cr = p.cr();
    // Evening sky.
    gradientRect(cr, 0, 0, 480, 120, hex(0x3b5b8c), hex(0xf0b878));
    glow(cr, 360, 96, 40, hex(0xfff0c0), 0.8);
    // The colonnade: a roof, arches and columns.
    setVerticalGradient(cr, 60, hex(0x8c3a2a), 80, hex(0x5c2418));
    polygon(cr, {0, 80, 0, 64, 480, 56, 480, 80});
    fillAndOutline(cr, hex(0x3a160e), 2);
    gradientRect(cr, 0, 80, 480, 130, hex(0xd8cbb0), hex(0xa89a80));
    for (double x = 10; x < 470; x += 78) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 16, 200);
        cairo_line_to(cr, x + 16, 124);
        cairo_arc(cr, x + 47, 124, 31, kPi, 2 * kPi);
        cairo_line_to(cr, x + 78, 200);
        cairo_close_path(cr);
        setVerticalGradient(cr, 93, hex(0x3a3026), 200, hex(0x5a4a3a));
        cairo_fill(cr);
        column(cr, x, 96, 210);
    }
    // Lawn with a gravel path around the fountain.
    gradientRect(cr, 0, 208, 480, 112, hex(0x3f6e2c), hex(0x78b04c));
    setColor(cr, hex(0xc8b890));
    ellipse(cr, 240, 256, 110, 46.2);
    cairo_fill(cr);
    setColor(cr, hex(0xc8b890));
    cairo_rectangle(cr, 380, 236, 100, 22);
    cairo_fill(cr);
    // The fountain: a stone basin with water and a spout.
    ellipse(cr, 240, 256, 54, 24.3);
    setVerticalGradient(cr, 230, hex(0xb0a48c), 282, hex(0x6c6252));
    fillAndOutline(cr, hex(0x3e362a), 2);
    ellipse(cr, 240, 254, 44, 17.6);
    setVerticalGradient(cr, 236, hex(0x6fb0d8), 272, hex(0x2c6a94));
    cairo_fill(cr);
    // A stepping stone out in the water, beyond a stride from the rim.
    ellipse(cr, 268, 262, 10, 4);
    setVerticalGradient(cr, 258, hex(0xa49a86), 266, hex(0x5e5646));
    fillAndOutline(cr, hex(0x3e362a));
    setColor(cr, hex(0x8c8270));
    cairo_rectangle(cr, 235, 214, 10, 40);
    fillAndOutline(cr, hex(0x3e362a));
    setColor(cr, hex(0xd0ecff), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 240, 214);
    cairo_curve_to(cr, 250, 200, 262, 214, 264, 246);
    cairo_move_to(cr, 240, 214);
    cairo_curve_to(cr, 230, 200, 218, 214, 216, 246);
    cairo_stroke(cr);
    // A bench on the right.
    setColor(cr, hex(0x7a5030));
    cairo_rectangle(cr, 360, 222, 70, 8);
    fillAndOutline(cr, hex(0x3a2010));
    cairo_rectangle(cr, 366, 230, 6, 12);
    cairo_rectangle(cr, 418, 230, 6, 12);
    fillAndOutline(cr, hex(0x3a2010));
    // The arch back into the hall, at the right edge.
    setColor(cr, hex(0x2a2018));
    cairo_rectangle(cr, 450, 120, 30, 92);
    cairo_fill(cr);
    p.save(folder + "/cloister.png");
}

}  // namespace

void writeRooms(const std::string& folder) {
    hall(folder);
    archive(folder);
    cloister(folder);
}

}  // namespace corvenna01_assets
