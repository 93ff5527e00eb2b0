#pragma once
// A canvas draws into an image with cairo: paths, strokes and fills, images and text, in layer
// coordinates (y grows downwards). Drawing delegates receive one as the context of
// "drawLayer:inContext:".

#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"
#include "platform/runtime/color.h"

typedef struct _cairo cairo_t;

namespace pf {

class Canvas final : public Object {
    PF_OBJECT(Canvas, Object)
public:
    explicit Canvas(Image& target);
    ~Canvas() override;

    // Saves and restores the transformation, clip, line width and both colours.
    void save();
    void restore();
    void translate(float dx, float dy);
    // Fails for a zero or non-finite factor, which would collapse everything drawn later.
    void scale(float sx, float sy);

    // Both colours start black, the line width at 1.
    void setStrokeColor(const Color& c);
    void setFillColor(const Color& c);
    void setLineWidth(float width);

    // The current path. Stroking or filling uses it up.
    void beginPath();
    void moveTo(Point p);
    void lineTo(Point p);
    // A closed ellipse inside the rectangle, as a new part of the path; nothing for an empty rectangle.
    void addEllipseInRect(Rect r);
    void addRect(Rect r);
    void strokePath();
    void fillPath();
    void strokeRect(Rect r);
    void fillRect(Rect r);

    // Later drawing stays inside the rectangle until the next restore.
    void clipToRect(Rect r);
    // The whole image stretched over the rectangle; nothing is drawn outside it.
    void drawImage(const Image& image, Rect r);

    // One line of text in the fill colour, its baseline starting at `baseline`, upright on the
    // y-down canvas.
    void drawText(std::string_view text, Point baseline, const Font& font);
    // The same line mirrored about its baseline, as text comes out when drawn in a y-up text space:
    // a layer shows it upright once it is flipped about its x axis.
    void drawTextBottomUp(std::string_view text, Point baseline, const Font& font);


private:
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 1;
    };
    struct Colours {
        Rgba stroke, fill;
    };
    void useColour(const Rgba& c);

    Ref<Image> target_;
    cairo_t* cr_ = nullptr;
    PangoContext* text_ = nullptr;
    Colours colours_;
    std::vector<Colours> saved_;
};

}  // namespace pf
