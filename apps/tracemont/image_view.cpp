/*
 * Holds the picture and relays input to a delegate it refers to only weakly. Each relay locks that
 * reference first, which keeps the delegate alive for the call and drops the event when it is
 * gone. Drawing takes the same path, with the picture first and the delegate's shapes on top.
 */
#include "apps/tracemont/image_view.h"

#include "apps/tracemont/app_delegate.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "platform/ui/view_touch.h"

PF_DEFINE_CLASS(TracemontImageView)

void TracemontImageView::initWithFrame(pf::Rect frame) {
    View::initWithFrame(frame);
    setBackgroundColor(pf::Color::rgba(0.8f, 0.8f, 0.8f));
}

void TracemontImageView::setImage(pf::Image* image) {
    // Stored before the delegate is told, because the delegate reads the new size back through
    // image().
    image_ = image;
    setNeedsDisplay();
    if (pf::Ref<TracemontAppDelegate> d = appDelegate_.lock()) d->imageViewDidChangeImage(this);
}

bool TracemontImageView::openImageFile(const std::string& path) {
    std::string error;
    pf::Ref<pf::Image> image = pf::Image::readPNG(path, error);
    if (!image) {
        pf::log("%s", error);
        return false;
    }
    // Checked before setImage(), so a refused file disturbs neither the picture nor the window. A
    // side of exactly 4096 is accepted; 4097 is not.
    if (image->width() > kLargestImageSide || image->height() > kLargestImageSide) {
        pf::log("cannot show image '%s': %d x %d is larger than %d x %d", path, image->width(), image->height(),
                kLargestImageSide, kLargestImageSide);
        return false;
    }
    setImage(image);
    return true;
}

void TracemontImageView::setAppDelegate(TracemontAppDelegate* delegate) { appDelegate_ = delegate; }

void TracemontImageView::touchesBegan(pf::ViewTouch& touch) {
    isFirstResponder_ = true;
    // A null view asks for the location in window coordinates, which the delegate converts to this
    // view's own.
    if (pf::Ref<TracemontAppDelegate> d = appDelegate_.lock())
        d->mouseDown({touch.locationInView(nullptr), touch.tapCount()});
}

// The touch that began here made the view the first responder.
void TracemontImageView::touchesMoved(pf::ViewTouch& touch) {
    if (pf::Ref<TracemontAppDelegate> d = appDelegate_.lock())
        d->mouseDragged({touch.locationInView(nullptr), touch.tapCount()});
}

void TracemontImageView::touchesEnded(pf::ViewTouch& touch) {
    if (pf::Ref<TracemontAppDelegate> d = appDelegate_.lock())
        d->mouseUp({touch.locationInView(nullptr), touch.tapCount()});
}

void TracemontImageView::pointerMoved(pf::Point locationInWindow) {
    pf::Ref<TracemontAppDelegate> d = appDelegate_.lock();
    // The flag is set by the first press and not cleared here, so later moves keep reaching the
    // delegate. The click count of 1 is a filler that mouseMoved() does not read.
    if (d && isFirstResponder_) d->mouseMoved({locationInWindow, 1});
}

void TracemontImageView::draw(pf::Canvas& canvas) {
    if (image_)
        canvas.drawImage(*image_, {{0, 0}, {static_cast<float>(image_->width()), static_cast<float>(image_->height())}});
    if (pf::Ref<TracemontAppDelegate> d = appDelegate_.lock()) d->drawCurrentPolygon(canvas);
}
