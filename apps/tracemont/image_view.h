#pragma once
// The view that shows the picture being traced and takes the mouse over it. It passes the mouse to
// its delegate while it is the first responder, which it becomes when it is clicked, and has the
// delegate draw the traced shapes over the picture. Its coordinates have their origin at the
// top-left corner, y growing downwards, as in the engine's layers.

#include <string>

#include "platform/graphics/image.h"
#include "platform/ui/view.h"

class TracemontAppDelegate;

// A mouse event as the delegate receives it: where it happened, in window points, and for a
// release the number of the click (2 for the second click of a double click).
struct TracemontMouseEvent {
    pf::Point locationInWindow;
    int clickCount = 1;
};

class TracemontImageView : public pf::View {
    PF_OBJECT(TracemontImageView, pf::View)
public:
    TracemontImageView() = default;
    void initWithFrame(pf::Rect frame) override;

    // Drawn at its own size from the view's top-left corner.
    pf::Image* image() const { return image_; }
    // Tells the delegate that the image changed.
    void setImage(pf::Image* image);
    // Shows the PNG file. A file that cannot be read or is too large to show is logged with the
    // reason and leaves the image as it was: false.
    bool openImageFile(const std::string& path);
    // The largest width and height shown.
    static constexpr int kLargestImageSide = 4096;

    void setAppDelegate(TracemontAppDelegate* delegate);

    void touchesBegan(pf::ViewTouch& touch) override;
    void touchesMoved(pf::ViewTouch& touch) override;
    void touchesEnded(pf::ViewTouch& touch) override;
    // The pointer moved over the window with no button held: passed on only once the view has
    // been clicked.
    void pointerMoved(pf::Point locationInWindow);

    void draw(pf::Canvas& canvas) override;

private:
    pf::Ref<pf::Image> image_;
    pf::Weak<TracemontAppDelegate> appDelegate_;
    bool isFirstResponder_ = false;
};
