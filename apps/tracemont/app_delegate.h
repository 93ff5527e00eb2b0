#pragma once
// The tool's application delegate: it turns the mouse over the image view into traced polygons
// and rectangles, prints them as description-language text, draws them over the image, and
// rebuilds the polygon from the text.
//
// Mouse handling, p being the event's point in image-view coordinates:
// - down: both corners become p;
// - dragged: a move of 5 points or less in both x and y from the first corner is no drag yet;
//   otherwise the open polygon is dropped (its "]" is never printed) and the second corner
//   follows p;
// - up inside the view: a drag prints its "Rect" line; else the second click of a double click
//   closes the open polygon ("]"), or opens one at p ("Shape: [" and p's vertex line); else the
//   click prints p's vertex line, indented and added to the polygon while one is open. The first
//   click of a double click arrives as a single click, so an opened polygon is preceded by its
//   first point unindented, and a closed one ends with the point clicked to close it.

#include <optional>
#include <ostream>
#include <string_view>

#include "apps/tracemont/image_view.h"
#include "apps/tracemont/polygon_path.h"
#include "apps/tracemont/text_view.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"

class TracemontAppDelegate : public pf::Object {
    PF_OBJECT(TracemontAppDelegate, pf::Object)
public:
    TracemontAppDelegate() = default;

    // Interface outlets, not owned.
    pf::Window* window() const { return window_.get(); }
    void setWindow(pf::Window* window) { window_ = window; }
    TracemontImageView* imageView() const { return imageView_.get(); }
    void setImageView(TracemontImageView* view) { imageView_ = view; }
    pf::Label* currentPointLabel() const { return currentPointLabel_.get(); }
    void setCurrentPointLabel(pf::Label* label) { currentPointLabel_ = label; }
    TracemontTextView* textView() const { return textView_.get(); }
    void setTextView(TracemontTextView* view) { textView_ = view; }
    // Where printed text goes besides the text view (standard output in the program); borrowed.
    void setOutput(std::ostream* output) { output_ = output; }

    // Records the launch sizes of the window and the image view.
    void applicationDidFinishLaunching(pf::Object* application);
    // When the view holds an image, sizes it to the image and the window to the image's size plus
    // the launch difference between window and image view, no lower than the content's minimum.
    void imageViewDidChangeImage(TracemontImageView* view);

    // The grid spacing in points; 0 draws no grid.
    int drawGrid() const { return drawGrid_; }
    void setDrawGrid(int spacing);
    // The grid control: the next spacing of off, 10, 20 and 40 points, shown in the sender's title.
    void nextGridSpacing(pf::Object* sender);

    // Into the text view, scrolled into view, and to the output.
    void appendText(std::string_view text);

    void mouseDown(const TracemontMouseEvent& event);
    void mouseDragged(const TracemontMouseEvent& event);
    void mouseUp(const TracemontMouseEvent& event);
    // Shows the point in the label while it is inside the image view.
    void mouseMoved(const TracemontMouseEvent& event);

    // Prints the vertex line and extends the open polygon to the point.
    void addPoint(pf::Point p);
    bool isDragging() const { return corner1_.x != corner2_.x || corner1_.y != corner2_.y; }
    // Spanned by the two corners.
    pf::Rect draggedRect() const;
    pf::Point corner1() const { return corner1_; }
    pf::Point corner2() const { return corner2_; }
    // None while no polygon is open.
    const std::optional<PolygonPath>& polygonPath() const { return polygonPath_; }

    // The overlay of the image view: the polygon with a label at every vertex, the dragged
    // rectangle and the grid, in the current colour.
    void drawCurrentPolygon(pf::Canvas& canvas) const;
    void labelPoint(pf::Point p, pf::Canvas& canvas) const;

    // Rebuilds the polygon from every vertex line of the text view, across all its shapes, as one
    // open path; the corners go back to (0, 0).
    void reload(pf::Object* sender);

private:
    pf::Point inImageView(const TracemontMouseEvent& event) const;
    bool insideImageView(pf::Point p) const;
    void showPointer(pf::Point p);
    void redraw();

    pf::Weak<pf::Window> window_;
    pf::Weak<TracemontImageView> imageView_;
    pf::Weak<pf::Label> currentPointLabel_;
    pf::Weak<TracemontTextView> textView_;
    pf::Point corner1_, corner2_;
    std::optional<PolygonPath> polygonPath_;
    int drawGrid_ = 0;
    pf::Size initialWindowSize_, initialImageViewSize_;
    std::ostream* output_ = nullptr;

    static void describe(pf::ClassBuilder<TracemontAppDelegate>& c);
};
