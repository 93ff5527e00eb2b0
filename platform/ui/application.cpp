/*
 * Routes raw touches to views and life-cycle messages to the delegate. A touch that begins is
 * hit-tested once; the view found travels with the touch kept in touch_, so later phases reach
 * that view without another hit test. Phases that arrive while touch_ is empty are dropped.
 */
#include "platform/ui/application.h"

#include "platform/foundation/run_loop.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"
#include "platform/ui/view_touch.h"

namespace pf {

PF_DEFINE_CLASS(Application)

void Application::describe(ClassBuilder<Application>& c) {
    c.op("window", &Application::window)
        .op("delegate", &Application::delegate)
        .op("setDelegate:", &Application::setDelegate)
        .op("refreshScreen", &Application::refreshScreen);
}

Ref<Application> Application::create(const WindowOptions& options) {
    auto app = make<Application>();
    app->options_ = options;
    app->window_ = makeView<Window>({{0, 0}, {static_cast<float>(options.width), static_cast<float>(options.height)}});
    return app;
}

void Application::send(const char* selector) {
    // The local reference holds the delegate through the call, even if its method sets another
    // delegate.
    Ref<Object> d = delegate_;
    if (d && respondsToSelector(d, sel(selector))) perform(d, selector, {this});
}

void Application::deliver(ViewTouch& t) {
    Ref<ViewTouch> keep(&t);
    View& v = *t.view();
    switch (t.phase()) {
    case TouchPhase::Began: v.touchesBegan(t); break;
    case TouchPhase::Moved: v.touchesMoved(t); break;
    case TouchPhase::Ended: v.touchesEnded(t); break;
    case TouchPhase::Cancelled: v.touchesCancelled(t); break;
    }
}

void Application::touch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        if (Ref<ViewTouch> old = touch_) {
            // Cleared before the cancel is delivered, so a handler that looks again finds no touch
            // in progress.
            touch_ = nullptr;
            old->update({TouchPhase::Cancelled, old->locationInView(nullptr), old->tapCount(), touch.timestamp});
            deliver(*old);
        }
        // Layout still pending is done first, so the hit test sees current frames.
        window_->layoutIfNeeded();
        if (View* hit = window_->hitTest(touch.location)) {
            touch_ = ViewTouch::create(touch, hit, window_);
            deliver(*touch_);
        }
        return;
    }
    Ref<ViewTouch> t = touch_;
    if (!t) return;
    // A finished touch is forgotten before delivery; the local reference keeps it for the handler.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) touch_ = nullptr;
    t->update(touch);
    deliver(*t);
}

void Application::quit() { RunLoop::main().stop(); }

}  // namespace pf
