// The game's objects: room furniture with hit-test masks, inventory icons, the inventory panel and the
// speech bubble's background.

#include <cmath>
#include <functional>
#include <string>

#include "tools/corvenna01_assets.h"
#include "tools/corvenna01_assets_paint.h"

namespace corvenna01_assets {
namespace {

const double kPi = 3.14159265358979;
using Draw = std::function<void(cairo_t*)>;

// The drawing callback runs before the file is saved and is not kept, so callers may pass lambdas
// that capture locals by reference.
void picture(const std::string& path, int width, int height, const Draw& draw) {
    Picture p(width, height);
    draw(p.cr());
    p.save(path);
}

// A hit-test mask: white everywhere, black where `shape` fills.
void mask(const std::string& path, int width, int height, const Draw& shape) {
    // The callback only adds to the path and must not fill or set a colour itself, because the
    // single fill at the end turns the whole path black. Overlapping rectangles drawn in the same
    // direction join under cairo's default winding rule, so a shape can be built from simple
    // pieces.
    Picture p(width, height);
    cairo_t* cr = p.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    shape(cr);
    cairo_fill(cr);
    p.save(path);
}

// Painted from back to front: the glow lies behind everything, and the shade comes last to cover
// the top of the stem. Both versions share the same geometry and differ only in glow and shade
// colours, so one mask serves both and the lamp does not jump when it is switched.
void lamp(cairo_t* cr, bool lit) {
    if (lit) glow(cr, 24, 22, 24, hex(0xffe080), 0.75);
    setHorizontalGradient(cr, 22, hex(0xe0c070), 26, hex(0x8a6a20));
    cairo_rectangle(cr, 22, 30, 4, 44);
    fillAndOutline(cr, hex(0x4a3a10));
    setColor(cr, hex(0xb08a30));
    ellipse(cr, 24, 76, 10, 3.5);
    fillAndOutline(cr, hex(0x4a3a10));
    polygon(cr, {14, 30, 18, 12, 30, 12, 34, 30});
    // Choosing the gradient after the polygon is fine, since cairo keeps the current path and the
    // current source apart.
    if (lit) setVerticalGradient(cr, 12, hex(0xfff4c0), 30, hex(0xf0c050));
    else setVerticalGradient(cr, 12, hex(0x8a7a5a), 30, hex(0x5a4a32));
    fillAndOutline(cr, hex(0x3a2a10), 1.2);
}

// Larger than the drawn lamp, to make it easier to hit. The shade spans 14 to 34 across and 12 to
// 30 down, and the first rectangle adds two pixels on each side. The stem is 4 pixels wide in the
// picture and 10 here.
void lampShape(cairo_t* cr) {
    cairo_rectangle(cr, 12, 10, 24, 22);
    cairo_rectangle(cr, 19, 30, 10, 50);
}

void portrait(cairo_t* cr) {
    setHorizontalGradient(cr, 0, hex(0xf0d070), 48, hex(0x9a7420));
    cairo_rectangle(cr, 0, 0, 48, 60);
    fillAndOutline(cr, hex(0x5a4010), 1.5);
    gradientRect(cr, 6, 6, 36, 48, hex(0x3a4a3a), hex(0x1a241a));
    // Councillor Vess: a stern face above a red robe with a chain of office.
    setColor(cr, hex(0x9a2a2a));
    // The robe's path is left open. Cairo closes it for filling with a straight line along y = 54,
    // exactly where the dark inner panel ends (6 + 48).
    cairo_move_to(cr, 10, 54);
    cairo_curve_to(cr, 12, 36, 36, 36, 38, 54);
    fillAndOutline(cr, hex(0x4a1010));
    setColor(cr, hex(0xd8a878));
    cairo_arc(cr, 24, 26, 8, 0, 2 * kPi);
    fillAndOutline(cr, hex(0x6a4a30));
    setColor(cr, hex(0xe8e8e8));
    // With y growing downwards, angles from pi to 2 pi run over the top of the circle, so this
    // half disc sits on the head as hair. The chain further down takes the opposite half,
    // shortened by 0.2 radians at both ends, and hangs.
    cairo_arc(cr, 24, 20, 8.5, kPi, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, hex(0xe0c060));
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 24, 40, 8, 0.2, kPi - 0.2);
    cairo_stroke(cr);
    setColor(cr, hex(0x201010));
    // Both eyes share one path. Cairo joins the second arc to the first with a line, but the
    // circles start and end at y = 26, so that line encloses no area and nothing shows between
    // them.
    cairo_arc(cr, 21, 26, 1, 0, 2 * kPi);
    cairo_arc(cr, 27, 26, 1, 0, 2 * kPi);
    cairo_fill(cr);
}

void notice(cairo_t* cr) {
    setColor(cr, hex(0x5a3a1a));
    cairo_rectangle(cr, 0, 0, 44, 40);
    cairo_fill(cr);
    setColor(cr, hex(0xb8864a));
    cairo_rectangle(cr, 3, 3, 38, 34);
    cairo_fill(cr);
    const Rgb papers[] = {hex(0xf4efe0), hex(0xe8e0c8), hex(0xf0f0f0)};
    // The sheets start at x = 6, 17 and 28 and are 12 wide, so neighbours overlap by one pixel and
    // the last ends at 40, just inside the board's edge at 41. The middle one hangs 6 lower, and
    // its text lines and pin carry the same offset. An outer sheet gets lines at y = 10, 13, 16
    // and 19.
    for (int i = 0; i < 3; ++i) {
        setColor(cr, papers[i]);
        cairo_rectangle(cr, 6 + i * 11, 6 + (i % 2) * 6, 12, 18);
        fillAndOutline(cr, hex(0x7a6a50), 0.8);
        setColor(cr, hex(0x404040), 0.7);
        for (double y = 10 + (i % 2) * 6; y < 22 + (i % 2) * 6; y += 3) {
            cairo_rectangle(cr, 8 + i * 11, y, 8, 0.8);
            cairo_fill(cr);
        }
        setColor(cr, hex(0xc03030));
        cairo_arc(cr, 12 + i * 11, 7 + (i % 2) * 6, 1.3, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, hex(0x5a3a1a));
    cairo_rectangle(cr, 8, 40, 4, 14);
    cairo_rectangle(cr, 32, 40, 4, 14);
    cairo_fill(cr);
}

void chamberDoors(cairo_t* cr, bool open) {
    // Opened leaves are shown as 12-pixel strips at the sides (0 to 12 and 68 to 80) with the
    // bright room between them. Nothing of the closed doors may be drawn over that, hence the
    // early return.
    if (open) {
        gradientRect(cr, 0, 0, 80, 124, hex(0xfff0c0), hex(0xd89a40));
        glow(cr, 40, 60, 50, hex(0xffffff), 0.5);
        setHorizontalGradient(cr, 0, hex(0x7a4020), 12, hex(0x4a2410));
        cairo_rectangle(cr, 0, 0, 12, 124);
        cairo_rectangle(cr, 68, 0, 12, 124);
        fillAndOutline(cr, hex(0x2a1208), 1.5);
        return;
    }
    // The leaves cover 0 to 40 and 40 to 80. Each knob sits six pixels from the middle, at x = 34
    // and 46, in the gap between the upper and lower panel. The crest has to wait until after the
    // loop, or the second leaf would paint over its right half.
    for (int leaf = 0; leaf < 2; ++leaf) {
        const double x = leaf * 40;
        setHorizontalGradient(cr, x, hex(0x8a5028), x + 40, hex(0x4a2610));
        cairo_rectangle(cr, x, 0, 40, 124);
        fillAndOutline(cr, hex(0x2a1208), 1.5);
        setColor(cr, hex(0x2a1208), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_rectangle(cr, x + 6, 8, 28, 48);
        cairo_rectangle(cr, x + 6, 66, 28, 50);
        cairo_stroke(cr);
        setColor(cr, hex(0xe0c060));
        cairo_arc(cr, x + (leaf ? 6 : 34), 64, 2.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, hex(0xd9b24c));  // the council's crest across both leaves
    cairo_arc(cr, 40, 30, 9, 0, 2 * kPi);
    fillAndOutline(cr, hex(0x6a4a10), 1.2);
}

void book(cairo_t* cr, double x, double y, double w, double h, bool open) {
    // The open pages are one outline with two bulges that meet at the spine, x + w / 2. Text lines
    // leave 3 pixels free on both sides of each page and stop short of the lower edge. For the
    // book on the stand (y = 2, h = 16) they fall at 9, 12 and 15.
    if (open) {
        setColor(cr, hex(0xf4ecd8));
        cairo_move_to(cr, x, y + 3);
        cairo_curve_to(cr, x + w / 4, y, x + w / 2 - 2, y + 1, x + w / 2, y + 4);
        cairo_curve_to(cr, x + w / 2 + 2, y + 1, x + 3 * w / 4, y, x + w, y + 3);
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        fillAndOutline(cr, hex(0x5a4a30), 1);
        setColor(cr, hex(0x404040), 0.6);
        for (double ly = y + 7; ly < y + h - 2; ly += 3) {
            cairo_rectangle(cr, x + 3, ly, w / 2 - 6, 0.8);
            cairo_rectangle(cr, x + w / 2 + 3, ly, w / 2 - 6, 0.8);
        }
        cairo_fill(cr);
        return;
    }
    setVerticalGradient(cr, y, hex(0x8a2a2a), y + h, hex(0x4a1010));
    roundedRect(cr, x, y, w, h, 2);
    fillAndOutline(cr, hex(0x2a0808), 1.2);
    setColor(cr, hex(0xf4ecd8));
    cairo_rectangle(cr, x + 2, y + h - 4, w - 4, 2);
    cairo_fill(cr);
    setColor(cr, hex(0xe0c060));
    cairo_rectangle(cr, x + w / 2 - 5, y + 5, 10, 4);
    cairo_fill(cr);
}

void stand(cairo_t* cr, bool withBook) {
    // Pole, foot and sloping top come first, so that the book, when there is one, lies over the
    // top. The stand itself is drawn the same way in both cases, which lets the two pictures
    // replace each other in place.
    setHorizontalGradient(cr, 16, hex(0x8a5a30), 24, hex(0x4e3016));
    cairo_rectangle(cr, 17, 18, 6, 32);
    fillAndOutline(cr, hex(0x2e1b0b));
    setColor(cr, hex(0x6a4020));
    cairo_rectangle(cr, 8, 50, 24, 5);
    fillAndOutline(cr, hex(0x2e1b0b));
    polygon(cr, {2, 22, 38, 14, 38, 20, 2, 28});
    setColor(cr, hex(0x9a6a38));
    fillAndOutline(cr, hex(0x2e1b0b), 1.2);
    if (withBook) book(cr, 3, 2, 34, 16, true);
}

void cabinet(cairo_t* cr, bool open) {
    setHorizontalGradient(cr, 0, hex(0x7a5030), 64, hex(0x3e2612));
    cairo_rectangle(cr, 2, 6, 60, 76);
    fillAndOutline(cr, hex(0x1e1208), 1.5);
    setColor(cr, hex(0x8a6038));
    cairo_rectangle(cr, 0, 2, 64, 6);
    fillAndOutline(cr, hex(0x1e1208), 1.2);
    for (int row = 0; row < 3; ++row) {
        // Drawers start at y = 12, 34 and 56 and are 18 high. Opening the cabinet lowers only the
        // bottom one, to 62 through 80, which still fits the body ending at 82. The six rows this
        // uncovers are filled with the dark inside.
        const double y = 12 + row * 22;
        const bool pulled = open && row == 2;
        const double dx = pulled ? 0 : 0, dy = pulled ? 6 : 0;
        setVerticalGradient(cr, y + dy, hex(0x946a40), y + dy + 18, hex(0x5a3a1c));
        cairo_rectangle(cr, 6 + dx, y + dy, 52, 18);
        fillAndOutline(cr, hex(0x1e1208), 1.2);
        setColor(cr, hex(0xe0c060));
        cairo_arc(cr, 32, y + dy + 9, 2.4, 0, 2 * kPi);
        cairo_fill(cr);
        if (pulled) {  // the open drawer shows its dark inside above the front
            setColor(cr, hex(0x1a0e06));
            cairo_rectangle(cr, 8, y, 48, 6);
            cairo_fill(cr);
        }
    }
}

void seal(cairo_t* cr) {
    setHorizontalGradient(cr, 8, hex(0xf0d070), 18, hex(0x8a6a20));
    roundedRect(cr, 9, 0, 8, 14, 3);
    fillAndOutline(cr, hex(0x4a3a10));
    setColor(cr, hex(0xc09a30));
    polygon(cr, {4, 24, 8, 14, 18, 14, 22, 24});
    fillAndOutline(cr, hex(0x4a3a10), 1.2);
}

void inkpot(cairo_t* cr, double x, double y, double s) {
    // The pot is designed in a space of 18 by 20 units and then moved and scaled, with the
    // caller's transform restored at the end. The icon uses a scale of 1.4, which makes it about
    // 25 by 28 pixels and fits the 40-pixel plate from 8,6.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    setVerticalGradient(cr, 4, hex(0x3a4a6a), 20, hex(0x10182a));
    roundedRect(cr, 1, 6, 16, 14, 4);
    fillAndOutline(cr, hex(0x05080f), 1);
    setColor(cr, hex(0x202838));
    cairo_rectangle(cr, 5, 2, 8, 5);
    fillAndOutline(cr, hex(0x05080f), 1);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_rectangle(cr, 3, 9, 2, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void quill(cairo_t* cr, double x, double y, double length, double angle, bool inked) {
    // The feather is drawn along the x axis from its origin and turned about that point, so x and
    // y place the writing end. Negative angles lift the far end: the icon's quill of length 34 at
    // -0.7 runs from 6,32 to about 32,10. Ink changes only the colour of the shaft.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -5, length * 0.8, -6, length, -1);
    cairo_curve_to(cr, length * 0.8, 2, length * 0.3, 3, 0, 0);
    setVerticalGradient(cr, -6, hex(0xffffff), 3, hex(0xc8c0b0));
    fillAndOutline(cr, hex(0x6a6050), 0.8);
    setColor(cr, inked ? hex(0x101830) : hex(0xd8c8a0));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, -4, 1);
    cairo_line_to(cr, length * 0.9, -1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The invitation card, with a signature and a wax seal when it has them.
void invitation(cairo_t* cr, bool signedIt, bool sealedIt) {
    setVerticalGradient(cr, 8, hex(0xfffaf0), 34, hex(0xe8dcc0));
    cairo_rectangle(cr, 4, 8, 32, 24);
    fillAndOutline(cr, hex(0x7a6040), 1.2);
    setColor(cr, hex(0xd9b24c));
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 6.5, 10.5, 27, 19);
    cairo_stroke(cr);
    setColor(cr, hex(0x404040), 0.7);
    cairo_rectangle(cr, 10, 14, 20, 1);
    cairo_rectangle(cr, 10, 17, 14, 1);
    cairo_fill(cr);
    // Signature and seal are independent, which gives the four icons written below. They also stay
    // clear of each other: the signature ends at x = 25, where the seal, centred at 30 with radius
    // 5, begins. The card with both therefore still shows each of them.
    if (signedIt) {
        setColor(cr, hex(0x102060));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 9, 26);
        cairo_curve_to(cr, 12, 20, 14, 30, 17, 24);
        cairo_curve_to(cr, 19, 21, 21, 28, 25, 24);
        cairo_stroke(cr);
    }
    if (sealedIt) {
        setColor(cr, hex(0xb01818));
        cairo_arc(cr, 30, 27, 5, 0, 2 * kPi);
        fillAndOutline(cr, hex(0x600808), 1);
        setColor(cr, hex(0xe05050));
        cairo_arc(cr, 30, 27, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void bell(cairo_t* cr) {
    // Post and crossbar go first so that the bell hangs in front of them. The clapper and its cord
    // follow the bell, because they reach out below its rim at y = 34.
    setColor(cr, hex(0x5a3a1a));
    cairo_rectangle(cr, 12, 14, 4, 50);
    cairo_rectangle(cr, 2, 10, 24, 5);
    fillAndOutline(cr, hex(0x2a180a), 1.2);
    cairo_move_to(cr, 5, 32);
    cairo_curve_to(cr, 6, 16, 22, 16, 23, 32);
    cairo_line_to(cr, 25, 34);
    cairo_line_to(cr, 3, 34);
    cairo_close_path(cr);
    setHorizontalGradient(cr, 4, hex(0xf0d070), 24, hex(0x8a6420));
    fillAndOutline(cr, hex(0x4a3410), 1.2);
    setColor(cr, hex(0x4a3410));
    cairo_arc(cr, 14, 36, 2, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, hex(0xd8c8a0));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 14, 37);
    cairo_line_to(cr, 14, 52);
    cairo_stroke(cr);
}

void icon(const std::string& path, const Draw& draw) {
    // The plate is centred in the 40 by 40 picture and painted before the item, so each item
    // drawing needs to care only about its own shape.
    picture(path, 40, 40, [&](cairo_t* cr) {
        // A soft round plate behind every icon, so the icons read on the panel.
        glow(cr, 20, 20, 20, hex(0xfff4d8), 0.5);
        draw(cr);
    });
}

void inventoryPanel(cairo_t* cr) {
    // A leather satchel flap: a tab to pull it up, a body holding the carried things.
    roundedRect(cr, 200, 0, 80, 22, 8);
    setVerticalGradient(cr, 0, hex(0x8a5a2c), 22, hex(0x5a3414));
    fillAndOutline(cr, hex(0x2a1608), 1.5);
    setColor(cr, hex(0xe0c060));
    cairo_arc(cr, 240, 10, 4, 0, 2 * kPi);
    fillAndOutline(cr, hex(0x6a4a10), 1);
    // The body begins at y = 16 while the tab reaches down to 22. The body is painted over those
    // last rows, hiding the tab's lower edge so that the two look like one piece.
    cairo_rectangle(cr, 0, 16, 480, 48);
    setVerticalGradient(cr, 16, hex(0x7a4a22), 64, hex(0x3e220c));
    fillAndOutline(cr, hex(0x2a1608), 2);
    setColor(cr, hex(0xd8b070), 0.7);
    cairo_set_line_width(cr, 1);
    const double dash[] = {4, 3};
    // The stitching is 4 units of line and 3 of gap. Dashing stays on in the cairo context until
    // it is changed, so it is switched off again after the stroke.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, 4, 20, 472, 40);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The speech bubble: the text layer stretches it over each bubble, so the rim is kept thin against
// the picture's size and stays outside the five points of padding around the text at any length.
void speechBubble(cairo_t* cr) {
    // The inset of 1.5 leaves room for the rim: half of its 2.5 width lies outside the path, so it
    // reaches to 0.25 from the edge and is not cut off. The fill preserves the path so that the
    // stroke can follow the same outline.
    roundedRect(cr, 1.5, 1.5, 477, 41, 14);
    setVerticalGradient(cr, 0, hex(0xfffdf4), 44, hex(0xefe8d4), 0.94);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3a3226));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

void writeItems(const std::string& folder) {
    const std::string f = folder + "/";
    // A single pixel that nothing is drawn on. The folder must already exist when this function is
    // called; main() creates it first.
    picture(f + "clear.png", 1, 1, [](cairo_t*) {});
    picture(f + "lamp_off.png", 48, 80, [](cairo_t* cr) { lamp(cr, false); });
    picture(f + "lamp_on.png", 48, 80, [](cairo_t* cr) { lamp(cr, true); });
    mask(f + "lamp_mask.png", 48, 80, lampShape);
    picture(f + "portrait.png", 48, 60, portrait);
    picture(f + "notice.png", 44, 54, notice);
    // The second rectangle covers the posts and also the gap between them, from x = 8 to 36, so a
    // point between the legs still counts as the notice board. Each mask has the size of its
    // picture, here 44 by 54, so that their pixels correspond.
    mask(f + "notice_mask.png", 44, 54, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 44, 40);
        cairo_rectangle(cr, 8, 40, 28, 14);
    });
    picture(f + "chamber_closed.png", 80, 124, [](cairo_t* cr) { chamberDoors(cr, false); });
    picture(f + "chamber_open.png", 80, 124, [](cairo_t* cr) { chamberDoors(cr, true); });
    picture(f + "ledger.png", 36, 22, [](cairo_t* cr) { book(cr, 1, 1, 34, 20, false); });
    picture(f + "stand.png", 40, 56, [](cairo_t* cr) { stand(cr, false); });
    picture(f + "stand_book.png", 40, 56, [](cairo_t* cr) { stand(cr, true); });
    picture(f + "cabinet_closed.png", 64, 84, [](cairo_t* cr) { cabinet(cr, false); });
    picture(f + "cabinet_open.png", 64, 84, [](cairo_t* cr) { cabinet(cr, true); });
    picture(f + "seal.png", 26, 26, seal);
    picture(f + "inkpot.png", 18, 20, [](cairo_t* cr) { inkpot(cr, 0, 0, 1); });
    picture(f + "quill.png", 34, 12, [](cairo_t* cr) { quill(cr, 2, 8, 30, -0.05, false); });
    picture(f + "bell.png", 28, 64, bell);
    // The upper part takes in crossbar and bell as one block. The post is 4 pixels wide in the
    // picture and 8 here, which makes the thin part easier to hit.
    mask(f + "bell_mask.png", 28, 64, [](cairo_t* cr) {
        cairo_rectangle(cr, 2, 8, 24, 30);
        cairo_rectangle(cr, 10, 38, 8, 26);
    });
    icon(f + "icon_inkpot.png", [](cairo_t* cr) { inkpot(cr, 8, 6, 1.4); });
    icon(f + "icon_quill.png", [](cairo_t* cr) { quill(cr, 6, 32, 34, -0.7, false); });
    icon(f + "icon_inkedquill.png", [](cairo_t* cr) { quill(cr, 6, 32, 34, -0.7, true); });
    icon(f + "icon_invitation_plain.png", [](cairo_t* cr) { invitation(cr, false, false); });
    icon(f + "icon_invitation_signed.png", [](cairo_t* cr) { invitation(cr, true, false); });
    icon(f + "icon_invitation_sealed.png", [](cairo_t* cr) { invitation(cr, false, true); });
    icon(f + "icon_invitation_ready.png", [](cairo_t* cr) { invitation(cr, true, true); });
    picture(f + "inventory.png", 480, 64, inventoryPanel);
    // Tab and body meet at y = 16 without overlapping. The corners left and right of the tab stay
    // white, so they do not belong to the panel although they lie inside its picture.
    mask(f + "inventory_mask.png", 480, 64, [](cairo_t* cr) {
        cairo_rectangle(cr, 200, 0, 80, 16);
        cairo_rectangle(cr, 0, 16, 480, 48);
    });
    picture(f + "SpeechBubbleBackground_iPhone.png", 480, 44, speechBubble);
}

}  // namespace corvenna01_assets
