/*
 * Turns the view tree into frames: views are laid out, their layers set to the scale, and the
 * layer tree painted by a compositor that is kept until the size or scale changes.
 */
#include "platform/ui/window.h"

#include <cmath>

#include "platform/layers/compositor.h"
#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(Window)

Window::Window() = default;
// Defined here because the unique_ptr needs the complete Compositor to delete it.
Window::~Window() = default;

void Window::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    setHidden(true);
}

namespace {

// Has the views draw their contents at the pixels per point they are shown at.
void drawAtScale(View& view, float scale) {
    Layer& layer = *view.layer();
    if (layer.contentsScale() != scale) {
        layer.setContentsScale(scale);
        if (layer.contents()) layer.setNeedsDisplay();
    }
    for (const Ref<View>& v : view.subviews()) drawAtScale(*v, scale);
}

}  // namespace

bool Window::prepare(float scale) {
    // Layout comes first, so views it adds also get the scale.
    layoutIfNeeded();
    drawAtScale(*this, scale);
    Size size = bounds().size;
    if (compositor_ && compositorSize_ == size && compositor_->scale() == scale) return false;
    // Carried over before the old compositor goes, so the total does not fall back.
    if (compositor_) framesOfEarlierCompositors_ += compositor_->framesComposed();
    // Rounded up so a fractional size is fully covered: 320.5 points become 321.
    compositor_ = std::make_unique<Compositor>(static_cast<int>(std::ceil(size.width)),
                                               static_cast<int>(std::ceil(size.height)), scale);
    compositorSize_ = size;
    return true;
}

const Image& Window::render(float scale) {
    prepare(scale);
    return compositor_->render(*layer());
}

const Image* Window::renderIfChanged(float scale) {
    // A new compositor always renders; wouldChange is asked only of one that was kept.
    if (!prepare(scale) && !compositor_->wouldChange(*layer())) return nullptr;
    return &compositor_->render(*layer());
}

int Window::framesComposed() const {
    return framesOfEarlierCompositors_ + (compositor_ ? compositor_->framesComposed() : 0);
}

}  // namespace pf
