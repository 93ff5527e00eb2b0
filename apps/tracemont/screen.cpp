/*
 * Ties the application to an SDL window through three parts: an event pump that calls this object
 * back with touches, hovers, drops and quit, a refresh source, and a display link on the main run
 * loop that sends refreshScreen. Each refresh renders the application's window and shows the
 * result. open() creates the SDL window first because the pump and the refresh source are built on
 * it, and the destructor takes things down in the opposite order.
 */
#include "apps/tracemont/screen.h"

#include <cmath>

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(TracemontScreen)

void TracemontScreen::describe(pf::ClassBuilder<TracemontScreen>& c) {
    c.op("refreshScreen", &TracemontScreen::refreshScreen);
}

pf::Ref<TracemontScreen> TracemontScreen::open(pf::Application& app, TracemontImageView& imageView,
                                               const pf::WindowOptions& options) {
    auto screen = pf::make<TracemontScreen>();
    screen->app_ = &app;
    screen->imageView_ = &imageView;
    screen->window_ = std::make_unique<pf::SdlWindow>(options);
    screen->pump_ = std::make_unique<pf::SdlEventPump>(*screen->window_);
    screen->pump_->setHandler(screen.get());
    screen->refresh_ = std::make_unique<pf::SdlRefreshSource>(*screen->window_);
    screen->link_ = pf::DisplayLink::create(screen, pf::sel("refreshScreen"));
    screen->link_->addToRunLoop(pf::RunLoop::main());
    return screen;
}

TracemontScreen::~TracemontScreen() {
    // The link is still null when open() failed earlier, for instance because no window could be
    // opened.
    if (link_) link_->invalidate();
    // The sources leave the run loop before the window they read goes.
    refresh_.reset();
    pump_.reset();
}

void TracemontScreen::refreshScreen() {
    pf::Window& window = *app_->window();
    pf::Size size = window.bounds().size;
    // Rounded up so that a fractional size is covered whole: 480.5 wide becomes 481.
    int width = static_cast<int>(std::ceil(size.width)), height = static_cast<int>(std::ceil(size.height));
    if (width < 1 || height < 1) return;
    if (window_->size() != pf::Size{float(width), float(height)}) window_->setSize(width, height);
    window_->show(window.render(static_cast<float>(window_->scale())));
}

void TracemontScreen::touch(const pf::Touch& touch) { app_->touch(touch); }

void TracemontScreen::hover(const pf::HoverEvent& hover) {
    // The image view is held weakly, so a pointer move that comes after it has gone is ignored.
    if (pf::Ref<TracemontImageView> v = imageView_.lock()) v->pointerMoved(hover.location);
}

void TracemontScreen::drop(const pf::DropEvent& drop) {
    if (pf::Ref<TracemontImageView> v = imageView_.lock()) v->openImageFile(drop.path);
}

void TracemontScreen::quit() { pf::RunLoop::main().stop(); }
