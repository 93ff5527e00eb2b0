#pragma once
// The tool's window on the screen, for as long as the object lives. The application's own run
// passes on only touches; the tool also needs the pointer's moves and dropped files, and a screen
// that follows its window's size. So this connects the application to the SDL window itself:
// touches go to the application, the pointer's moves over the window and dropped files to the
// image view, closing the window stops the main run loop, and every screen refresh shows the
// window at the size it has then.

#include <memory>

#include "apps/tracemont/image_view.h"
#include "platform/foundation/display_link.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/refresh_source.h"
#include "platform/ui/application.h"

class TracemontScreen final : public pf::Object, public pf::EventHandler {
    PF_OBJECT(TracemontScreen, pf::Object)
public:
    TracemontScreen() = default;
    ~TracemontScreen() override;

    // Fails (pf::Failure) when no window can be opened.
    static pf::Ref<TracemontScreen> open(pf::Application& app, TracemontImageView& imageView,
                                         const pf::WindowOptions& options);

    pf::SdlWindow& sdlWindow() const { return *window_; }
    // Shows the application's window as it is now, resizing the screen's window to it first.
    void refreshScreen();

    void touch(const pf::Touch& touch) override;
    void hover(const pf::HoverEvent& hover) override;
    void drop(const pf::DropEvent& drop) override;
    void quit() override;

private:
    pf::Ref<pf::Application> app_;
    pf::Weak<TracemontImageView> imageView_;
    std::unique_ptr<pf::SdlWindow> window_;
    std::unique_ptr<pf::SdlEventPump> pump_;
    std::unique_ptr<pf::SdlRefreshSource> refresh_;
    pf::Ref<pf::DisplayLink> link_;

    static void describe(pf::ClassBuilder<TracemontScreen>& c);
};
