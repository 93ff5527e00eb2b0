// The characters: Tolliver, a young clerk in a blue coat, standing and walking in eight directions,
// and Mira the usher in her purple robe with her staff.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/corvenna01_assets.h"
#include "tools/corvenna01_assets_paint.h"

namespace corvenna01_assets {
namespace {

const double kPi = 3.14159265358979;
constexpr int kFrameWidth = 32, kFrameHeight = 64, kWalkFrames = 4;
// Directions in the order of their headings: 0 degrees is east, counted counter-clockwise.
const char* const kDirections[] = {"e", "ne", "n", "nw", "w", "sw", "s", "se"};

struct Look {
    Rgb skin, hair, coat, legs, shoes;
    bool robe;  // a long robe instead of coat and trousers
};

const Look kTolliver{hex(0xe8b894), hex(0x5a3418), hex(0x2f5fa8), hex(0x3a3a44), hex(0x241810), false};
const Look kMira{hex(0xc99070), hex(0x1e1410), hex(0x6a2a7a), hex(0x3a2040), hex(0x2a1a14), true};

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    // Outline first, then the limb over it, so limbs read against any backdrop.
    cairo_set_line_width(cr, width + 2);
    setColor(cr, shade(c, 0.35));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// One figure in the frame at x offset ox, facing `heading` degrees; `swing` from -1 to 1 moves the
// legs and arms of a step; `mouthOpen` for speech.
void person(cairo_t* cr, double ox, double heading, double swing, const Look& look, bool mouthOpen = false,
            bool staffRaised = false) {
    cairo_save(cr);
    cairo_translate(cr, ox, 0);
    const double a = heading * kPi / 180;
    const double side = std::cos(a);     // + faces right
    const double toward = -std::sin(a);  // + faces the viewer
    const double cx = 16, halfWidth = 5 + 3.5 * std::fabs(toward);
    const double stride = swing * 6 * (std::fabs(side) > 0.2 ? (side > 0 ? 1 : -1) : 0);
    const double lift = swing * 3 * std::fabs(toward);
    const double legGap = 1 + 2.5 * std::fabs(toward);

    // Shadow on the ground.
    setColor(cr, {0, 0, 0}, 0.25);
    ellipse(cr, cx, 61, 10, 3);
    cairo_fill(cr);

    // Legs (behind the robe when there is one).
    const double leftFootX = cx - legGap + stride, rightFootX = cx + legGap - stride;
    const double leftFootY = 60 - std::max(0.0, lift), rightFootY = 60 - std::max(0.0, -lift);
    line(cr, cx - legGap, 40, leftFootX, leftFootY, 3.5, look.legs);
    line(cr, cx + legGap, 40, rightFootX, rightFootY, 3.5, look.legs);
    for (auto [fx, fy] : {std::pair{leftFootX, leftFootY}, std::pair{rightFootX, rightFootY}}) {
        ellipse(cr, fx + side * 1.5, fy + 1, (1.0 + std::fabs(side) * 0.6) * 2.6, 1.56);
        paintShape(cr, look.shoes, 0.8);
    }

    // The arm away from the viewer goes behind the body.
    const double armSwing = -swing * 5 * (std::fabs(side) > 0.2 ? (side > 0 ? 1 : -1) : 0);
    const Rgb sleeve = shade(look.coat, 0.85);
    line(cr, cx + halfWidth - 1, 22, cx + halfWidth + 1 + armSwing * 0.6, 37, 3.5, sleeve);

    // Body: a coat down to the knees or a robe to the ankles.
    const double hem = look.robe ? 58 : 44;
    cairo_new_path(cr);
    polygon(cr, {cx - halfWidth, 20, cx + halfWidth, 20, cx + halfWidth + 2.5, hem, cx - halfWidth - 2.5, hem});
    setHorizontalGradient(cr, cx - halfWidth, shade(look.coat, 1.25), cx + halfWidth, shade(look.coat, 0.7));
    fillAndOutline(cr, shade(look.coat, 0.35), 1.2);
    if (toward > -0.3 && !look.robe) {  // buttons and lapels from the front
        setColor(cr, hex(0xe0c060));
        for (double y = 26; y < 42; y += 5) {
            cairo_arc(cr, cx + side * 3, y, 0.9, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    if (look.robe) {  // a golden sash
        setColor(cr, hex(0xd9b24c));
        cairo_rectangle(cr, cx - halfWidth - 0.5, 33, 2 * halfWidth + 1, 3);
        cairo_fill(cr);
    } else {  // the satchel strap and bag
        setColor(cr, hex(0x6a4020));
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, cx - halfWidth + 1, 21);
        cairo_line_to(cr, cx + halfWidth, 38);
        cairo_stroke(cr);
        roundedRect(cr, cx + halfWidth - 3 - side * 2, 36, 7, 6, 1.5);
        paintShape(cr, hex(0x7a4a24), 0.8);
    }
    // Near arm in front.
    line(cr, cx - halfWidth + 1, 22, cx - halfWidth - 1 - armSwing * 0.6, 37, 3.5, look.coat);
    setColor(cr, look.skin);
    cairo_arc(cr, cx - halfWidth - 1 - armSwing * 0.6, 38, 1.8, 0, 2 * kPi);
    cairo_fill(cr);

    // Head, hair and face.
    const double hx = cx + side * 1.2, hy = 12;
    setColor(cr, look.skin);
    cairo_arc(cr, hx, hy, 6.5, 0, 2 * kPi);
    fillAndOutline(cr, shade(look.skin, 0.45), 1.0);
    setColor(cr, look.hair);
    cairo_new_path(cr);
    if (toward < -0.3) {
        cairo_arc(cr, hx, hy, 6.6, kPi * 0.95, kPi * 2.05);  // seen from behind: hair over the head
        cairo_arc(cr, hx, hy + 1, 6.6, 0, kPi);
    } else {
        cairo_arc(cr, hx - side * 1.5, hy - 1, 6.6, kPi * 1.05, kPi * 1.95);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, shade(look.hair, 0.5), 0.8);
    if (toward > -0.3) {
        setColor(cr, hex(0x201010));
        const double spread = 2.4 * std::fabs(toward) + 0.3;
        const double eyeX = hx + side * 3.2;
        if (std::fabs(side) < 0.9) {
            cairo_arc(cr, eyeX - spread, hy, 0.95, 0, 2 * kPi);
            cairo_fill(cr);
        }
        cairo_arc(cr, eyeX + spread * (side >= 0 ? 1 : -1) * (std::fabs(side) < 0.9 ? 1 : 0.3), hy, 0.95, 0,
                  2 * kPi);
        cairo_fill(cr);
        setColor(cr, hex(0x8a3a3a));
        if (mouthOpen) {
            cairo_arc(cr, hx + side * 3, hy + 3.6, 1.4, 0, 2 * kPi);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 0.9);
            cairo_move_to(cr, hx + side * 3 - 1.5, hy + 3.6);
            cairo_line_to(cr, hx + side * 3 + 1.5, hy + 3.6);
            cairo_stroke(cr);
        }
    }
    if (std::fabs(side) > 0.3) {  // the nose shows the way the head turns
        setColor(cr, shade(look.skin, 0.9));
        cairo_move_to(cr, hx + side * 6.2, hy - 1);
        cairo_line_to(cr, hx + side * 8.4, hy + 1.6);
        cairo_line_to(cr, hx + side * 6.0, hy + 2.2);
        fillAndOutline(cr, shade(look.skin, 0.45), 0.8);
    }
    if (look.robe) {  // the usher's staff, held at her side
        const double sx = cx + halfWidth + 3, top = staffRaised ? 0 : 6;
        line(cr, sx, top, sx, staffRaised ? 54 : 60, 1.8, hex(0x8a6030));
        setColor(cr, hex(0xe0c060));
        cairo_arc(cr, sx, top, 2.6, 0, 2 * kPi);
        fillAndOutline(cr, hex(0x7a5a1a), 0.8);
    }
    cairo_restore(cr);
}

void tolliver(const std::string& folder) {
    for (int d = 0; d < 8; ++d) {
        const double heading = d * 45.0;
        Picture standing(kFrameWidth, kFrameHeight);
        person(standing.cr(), 0, heading, 0, kTolliver);
        standing.save(folder + "/tolliver_stand_" + kDirections[d] + ".png");
        Picture walking(kFrameWidth * kWalkFrames, kFrameHeight);
        const double swings[kWalkFrames] = {1, 0, -1, 0};
        for (int f = 0; f < kWalkFrames; ++f) person(walking.cr(), f * kFrameWidth, heading, swings[f], kTolliver);
        walking.save(folder + "/tolliver_walk_" + kDirections[d] + ".png");
    }
}

void mira(const std::string& folder) {
    Picture standing(kFrameWidth, kFrameHeight);
    person(standing.cr(), 0, 270, 0, kMira);
    standing.save(folder + "/mira_stand.png");
    Picture glancing(kFrameWidth, kFrameHeight);
    person(glancing.cr(), 0, 315, 0, kMira);
    glancing.save(folder + "/mira_glance.png");
    Picture tapping(kFrameWidth, kFrameHeight);
    person(tapping.cr(), 0, 270, 0, kMira, false, true);
    tapping.save(folder + "/mira_tap.png");
    Picture talking(kFrameWidth * 2, kFrameHeight);
    person(talking.cr(), 0, 270, 0, kMira, true);
    person(talking.cr(), kFrameWidth, 270, 0, kMira, false);
    talking.save(folder + "/mira_talk.png");
    // Her hit-test mask: black where she is, the staff included.
    Picture mask(kFrameWidth, kFrameHeight);
    cairo_t* cr = mask.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 6, 2, 24, 60);
    cairo_fill(cr);
    mask.save(folder + "/mira_mask.png");
}

}  // namespace

void writePeople(const std::string& folder) {
    tolliver(folder);
    mira(folder);
}

}  // namespace corvenna01_assets
