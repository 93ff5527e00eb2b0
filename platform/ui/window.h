#pragma once
// The window: the root of the view tree, filling the screen from its top-left corner, so window
// coordinates are screen points. It stays hidden, showing black, until made key and visible.

#include <memory>

#include "platform/graphics/image.h"
#include "platform/ui/view.h"

namespace pf {

class Compositor;

class Window : public View {
    PF_OBJECT(Window, View)
public:
    Window();
    ~Window() override;
    void initWithFrame(Rect frame) override;

    void makeKeyAndVisible() { setHidden(false); }

    // Lays the views out and paints the window's layer tree into a frame of its size at `scale`
    // pixels per point, the image the screen shows. It stays valid until the next render.
    const Image& render(float scale = 1);
    // The same, but only when the frame would show something new since the last render; otherwise
    // none, and nothing is composed.
    const Image* renderIfChanged(float scale = 1);
    int framesComposed() const;

private:
    // Lays out and makes sure the compositor paints at the size and scale; answers whether it is new.
    bool prepare(float scale);

    std::unique_ptr<Compositor> compositor_;
    int framesOfEarlierCompositors_ = 0;
    Size compositorSize_;
};

}  // namespace pf
