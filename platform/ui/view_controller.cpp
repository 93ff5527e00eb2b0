/*
 * Builds a controller's view and navigation item when they are first asked for and keeps them
 * afterwards.
 */
#include "platform/ui/view_controller.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/ui/navigation_controller.h"

namespace pf {

PF_DEFINE_CLASS(ViewController)

void ViewController::describe(ClassBuilder<ViewController>& c) {
    c.op("view", &ViewController::view)
        .op("navigationItem", &ViewController::navigationItem)
        .op("navigationController", &ViewController::navigationController);
}

View* ViewController::view() {
    if (!view_) {
        // The overridable calls below may release the last outside reference to the controller.
        Ref<ViewController> keep(this);
        // An override must set the view before anything asks for view(), which would otherwise
        // start loading again. By viewDidLoad the view is set, so asking there is fine.
        loadView();
        ZU_ASSERT(view_, "%s loaded no view", objClass().name());
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() { view_ = makeView({}); }

NavigationController* ViewController::navigationController() const { return navigationController_; }

NavigationItem* ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = make<NavigationItem>();
    return navigationItem_;
}

}  // namespace pf
