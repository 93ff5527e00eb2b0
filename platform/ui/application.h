#pragma once
// The application: it owns the window and turns the screen's events into touches of views. A touch
// goes to the topmost view under the finger when it begins and stays with that view until it ends
// or is cancelled. The delegate hears "applicationDidFinishLaunching:" and
// "applicationWillTerminate:", each with the application.

#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "platform/ui/window.h"

namespace pf {

class SdlWindow;
class ViewTouch;

class Application final : public Object, public EventHandler {
    PF_OBJECT(Application, Object)
public:
    Application() = default;
    // An application whose window has the size of the screen the options describe.
    static Ref<Application> create(const WindowOptions& options);

    Window* window() const { return window_; }
    // Retained.
    Object* delegate() const { return delegate_; }
    void setDelegate(Object* delegate) { delegate_ = delegate; }

    // Opens the screen, tells the delegate the application has launched and runs the main run loop
    // until quit; then tells the delegate it terminates. Answers the program's exit status.
    int run();

    // The screen's events. A touch that begins while another is in progress cancels that one.
    void touch(const Touch& touch) override;
    // Ends the run.
    void quit() override;

private:
    void send(const char* selector);
    void deliver(ViewTouch& touch);
    void refreshScreen();

    WindowOptions options_;
    Ref<Window> window_;
    Ref<Object> delegate_;
    Ref<ViewTouch> touch_;        // the touch in progress
    SdlWindow* screen_ = nullptr;  // while running

    static void describe(ClassBuilder<Application>& c);
};

}  // namespace pf
