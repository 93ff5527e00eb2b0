#include "platform/ui/window.h"

#include <cmath>

#include "platform/layers/compositor.h"
#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(Window)

Window::Window() = default;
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

const Image& Window::render(float scale) {
    layoutIfNeeded();
    drawAtScale(*this, scale);
    Size size = bounds().size;
    if (!compositor_ || compositorSize_ != size || compositor_->scale() != scale) {
        compositor_ = std::make_unique<Compositor>(static_cast<int>(std::ceil(size.width)),
                                                   static_cast<int>(std::ceil(size.height)), scale);
        compositorSize_ = size;
    }
    return compositor_->render(*layer());
}

}  // namespace pf
