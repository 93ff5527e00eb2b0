#pragma once
// The application's delegate: at launch it seeds the random numbers, shows the view controller's
// view in the window and hands the launch on to the view controller.

#include "apps/corvenna01/view_controller.h"
#include "platform/ui/window.h"

class Corvenna01AppDelegate final : public pf::Object {
    PF_OBJECT(Corvenna01AppDelegate, pf::Object)
public:
    Corvenna01AppDelegate() = default;

    void applicationDidFinishLaunching(pf::Object* application);

    pf::Window* window() const { return window_.get(); }
    void setWindow(pf::Window* window) { window_ = window; }
    Corvenna01ViewController* viewController() const { return viewController_.get(); }
    void setViewController(Corvenna01ViewController* controller) { viewController_ = controller; }

private:
    pf::Ref<pf::Window> window_;
    pf::Ref<Corvenna01ViewController> viewController_;
    static void describe(pf::ClassBuilder<Corvenna01AppDelegate>& c);
};
