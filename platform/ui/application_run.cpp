// The run with a real screen: the SDL window shows the window's frames, its event pump brings the
// touches and its refresh source paces the display links.

#include "platform/foundation/display_link.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/refresh_source.h"
#include "platform/ui/application.h"

namespace pf {
namespace {

// Connects the application to the screen for the length of a run, also when a failure ends it.
class Screen {
public:
    Screen(Application& app, const WindowOptions& options, SdlWindow*& screen)
        : window_(options), pump_(window_), refresh_(window_), screen_(screen) {
        pump_.setHandler(&app);
        screen_ = &window_;
        link_ = DisplayLink::create(&app, sel("refreshScreen"));
        link_->addToRunLoop(RunLoop::main());
    }
    ~Screen() {
        link_->invalidate();
        screen_ = nullptr;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    SdlWindow window_;
    SdlEventPump pump_;
    SdlRefreshSource refresh_;
    SdlWindow*& screen_;
    Ref<DisplayLink> link_;
};

}  // namespace

int Application::run() {
    Ref<Application> keep(this);
    Screen screen(*this, options_, screen_);
    send("applicationDidFinishLaunching:");
    RunLoop::main().run();
    send("applicationWillTerminate:");
    return 0;
}

// A screen refresh shows the window anew when something shown has changed; an idle window draws nothing.
void Application::refreshScreen() {
    if (!screen_) return;
    if (const Image* frame = window_->renderIfChanged(static_cast<float>(screen_->scale()))) screen_->show(*frame);
}

}  // namespace pf
