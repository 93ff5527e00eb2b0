/*
 * Puts the view controller's view on screen at launch and then lets the controller carry on;
 * window_ and viewController_ must both be set before the launch arrives.
 */
#include "apps/corvenna01/app_delegate.h"

#include <cstdlib>
#include <ctime>

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(Corvenna01AppDelegate)

void Corvenna01AppDelegate::applicationDidFinishLaunching(pf::Object* application) {
    srandom(static_cast<unsigned>(std::time(nullptr)));
    window_->addSubview(viewController_->view());
    window_->makeKeyAndVisible();
    // Comes last, so the self-tests the controller starts run over a view already in the window.
    viewController_->applicationDidFinishLaunching(application);
}

void Corvenna01AppDelegate::describe(pf::ClassBuilder<Corvenna01AppDelegate>& c) {
    c.field("window", &Corvenna01AppDelegate::window_)
        .field("viewController", &Corvenna01AppDelegate::viewController_)
        .op("applicationDidFinishLaunching:", &Corvenna01AppDelegate::applicationDidFinishLaunching);
}
