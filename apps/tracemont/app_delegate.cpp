/*
 * Turns mouse events into shapes, text and an overlay. Window positions are first converted to
 * image-view points; the two corners and the optional polygon then hold the whole gesture state.
 * Differing corners mean a drag, and an engaged polygon means clicks extend a shape. Changes to
 * that state request a redraw, and the image view calls back to have the overlay painted from it.
 * Launch sizes must be recorded before the first image arrives, as window resizing works from
 * their difference.
 */
#include "apps/tracemont/app_delegate.h"

#include <algorithm>
#include <cmath>

#include "apps/tracemont/content_view.h"
#include "apps/tracemont/grid.h"
#include "apps/tracemont/trace_text.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/format.h"
#include "platform/ui/button.h"

PF_DEFINE_CLASS(TracemontAppDelegate)

void TracemontAppDelegate::describe(pf::ClassBuilder<TracemontAppDelegate>& c) {
    // The launch code sends applicationDidFinishLaunching: by this string, so a renamed entry here
    // must be renamed there too.
    c.op("applicationDidFinishLaunching:", &TracemontAppDelegate::applicationDidFinishLaunching)
        .op("drawGrid", &TracemontAppDelegate::drawGrid)
        .op("setDrawGrid:", &TracemontAppDelegate::setDrawGrid)
        .op("nextGridSpacing:", &TracemontAppDelegate::nextGridSpacing)
        .op("reload:", &TracemontAppDelegate::reload);
}

namespace {

// A move of no more than this from where the mouse went down, in both x and y, is no drag.
constexpr float kDragSlop = 5;
// Kept in ascending order because the search for the next spacing is a binary one; the first entry
// is where the cycle restarts.
constexpr int kGridSpacings[] = {0, 10, 20, 40};
const pf::Font& labelFont() {
    static const pf::Font font("Helvetica", 12);
    return font;
}

}  // namespace

void TracemontAppDelegate::applicationDidFinishLaunching(pf::Object*) {
    if (pf::Window* w = window()) initialWindowSize_ = w->frame().size;
    if (TracemontImageView* v = imageView()) initialImageViewSize_ = v->frame().size;
}

void TracemontAppDelegate::imageViewDidChangeImage(TracemontImageView* view) {
    pf::Window* w = window();
    if (!view || !view->image() || !w) return;
    pf::Size image{static_cast<float>(view->image()->width()), static_cast<float>(view->image()->height())};
    // With a launch window of 800 by 480 and an image view of 480 by 480, the extra is 320 by 0,
    // so a 600 by 100 image gives a window of 920 by 140, the height raised to the minimum.
    pf::Size size{image.width + initialWindowSize_.width - initialImageViewSize_.width,
                  std::max(image.height + initialWindowSize_.height - initialImageViewSize_.height,
                           TracemontContentView::kMinimumHeight)};
    w->setFrame({w->frame().origin, size});
    if (pf::View* content = view->superview()) content->setFrame({{0, 0}, size});  // it fills the window
    view->setFrame({view->frame().origin, image});
    view->setNeedsDisplay();
}

void TracemontAppDelegate::setDrawGrid(int spacing) {
    drawGrid_ = spacing;
    redraw();
}

void TracemontAppDelegate::nextGridSpacing(pf::Object* sender) {
    // Finds the first spacing greater than the current one: 10 gives 20, 40 runs off the end and
    // wraps to 0, and a value outside the list, such as 15, moves on to 20.
    const int* next = std::upper_bound(std::begin(kGridSpacings), std::end(kGridSpacings), drawGrid_);
    setDrawGrid(next == std::end(kGridSpacings) ? kGridSpacings[0] : *next);
    if (auto* button = pf::as<pf::Button>(sender))
        button->setTitle(drawGrid_ > 0 ? pf::format("Grid: %d", drawGrid_) : "Grid: off");
}

void TracemontAppDelegate::appendText(std::string_view text) {
    if (TracemontTextView* v = textView()) v->appendText(text);
    // Flushed after each piece so that a reader of the output sees a line as soon as it is traced.
    if (output_) *output_ << text << std::flush;
}

pf::Point TracemontAppDelegate::inImageView(const TracemontMouseEvent& event) const {
    TracemontImageView* v = imageView();
    return v ? v->convertPointFromView(event.locationInWindow, window()) : event.locationInWindow;
}

bool TracemontAppDelegate::insideImageView(pf::Point p) const {
    TracemontImageView* v = imageView();
    return v && v->pointInside(p);
}

void TracemontAppDelegate::showPointer(pf::Point p) {
    pf::Label* label = currentPointLabel();
    if (label && insideImageView(p)) label->setText(pointerText(p));
}

void TracemontAppDelegate::redraw() {
    if (TracemontImageView* v = imageView()) v->setNeedsDisplay();
}

void TracemontAppDelegate::mouseDown(const TracemontMouseEvent& event) {
    // Equal corners are what makes isDragging() false, so each press starts as a click. Release
    // leaves the corners alone, which keeps a finished rectangle on show until the next press or a
    // reload.
    corner1_ = corner2_ = inImageView(event);
}

void TracemontAppDelegate::mouseDragged(const TracemontMouseEvent& event) {
    pf::Point p = inImageView(event);
    // The tolerance applies only until a drag starts. From (100, 100), a move to (105, 96) is
    // ignored and one to (106, 100) starts a drag; going back to (102, 100) then still updates the
    // rectangle.
    if (!isDragging() && std::fabs(p.x - corner1_.x) <= kDragSlop && std::fabs(p.y - corner1_.y) <= kDragSlop)
        return;
    polygonPath_.reset();
    corner2_ = p;
    showPointer(p);
    redraw();
}

void TracemontAppDelegate::mouseUp(const TracemontMouseEvent& event) {
    pf::Point p = inImageView(event);
    // A release outside the view prints nothing and leaves an open polygon open.
    if (!insideImageView(p)) return;
    if (isDragging()) {
        appendText(rectLine(draggedRect()));
    } else if (event.clickCount == 2) {
        if (polygonPath_) {
            polygonPath_.reset();
            appendText(kShapeClosing);
        } else {
            // The polygon has to exist before addPoint() runs, since that decides both the
            // indentation and whether the point joins the path.
            polygonPath_.emplace().moveTo(p);
            appendText(kShapeOpening);
            addPoint(p);
        }
    } else {
        addPoint(p);
    }
    redraw();
}

void TracemontAppDelegate::mouseMoved(const TracemontMouseEvent& event) { showPointer(inImageView(event)); }

void TracemontAppDelegate::addPoint(pf::Point p) {
    appendText(vertexLine(p, polygonPath_ ? kVertexIndent : 0));
    if (polygonPath_) polygonPath_->lineTo(p);
}

pf::Rect TracemontAppDelegate::draggedRect() const {
    // Normalises a drag in any direction: corners (30, 50) and (10, 20) give origin (10, 20) and
    // size 20 by 30.
    return {{std::min(corner1_.x, corner2_.x), std::min(corner1_.y, corner2_.y)},
            {std::fabs(corner1_.x - corner2_.x), std::fabs(corner1_.y - corner2_.y)}};
}

void TracemontAppDelegate::labelPoint(pf::Point p, pf::Canvas& canvas) const {
    // The text's top at the point: its baseline one ascent below.
    canvas.drawText(vertexLabel(p), {p.x, p.y + labelFont().size() * 0.8f}, labelFont());
}

void TracemontAppDelegate::drawCurrentPolygon(pf::Canvas& canvas) const {
    canvas.save();
    if (polygonPath_) {
        polygonPath_->stroke(canvas);
        for (const PathElement& e : polygonPath_->elements()) labelPoint(e.point, canvas);
    }
    if (isDragging()) {
        // A one-point outline inside the rectangle.
        pf::Rect r = draggedRect();
        // A rectangle 20 points wide from x = 10 is stroked from 10.5 to 29.5. The clamp keeps a
        // drag along one axis from giving a negative size.
        canvas.strokeRect({{r.origin.x + 0.5f, r.origin.y + 0.5f},
                           {std::max(0.0f, r.size.width - 1), std::max(0.0f, r.size.height - 1)}});
    }
    std::vector<GridLine> grid;
    if (TracemontImageView* v = imageView()) grid = gridLines(v->frame().size, drawGrid_);
    // All grid lines go into one path and are stroked together; an empty grid leaves the canvas
    // path untouched.
    if (!grid.empty()) {
        canvas.beginPath();
        for (const GridLine& line : grid) {
            canvas.moveTo(line.from);
            canvas.lineTo(line.to);
        }
        canvas.strokePath();
    }
    canvas.restore();
}

void TracemontAppDelegate::reload(pf::Object*) {
    corner1_ = corner2_ = {0, 0};
    // The polygon is engaged even when the text holds no vertices, so the next single click
    // extends it and the next double click closes it.
    polygonPath_.emplace();
    std::vector<pf::Point> points = verticesInText(textView() ? std::string_view(textView()->text()) : "");
    if (!points.empty()) polygonPath_->moveTo(points.front());
    for (pf::Point p : points) polygonPath_->lineTo(p);
    redraw();
}
