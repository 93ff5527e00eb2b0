#pragma once
// A view controller: the owner of one view, built in code by loadView on first use, and of the
// item the navigation bar shows while the controller is on top of a navigation controller.

#include "platform/ui/navigation_item.h"
#include "platform/ui/view.h"

namespace pf {

class NavigationController;

class ViewController : public Object {
    PF_OBJECT(ViewController, Object)
public:
    ViewController() = default;

    // Loads the view on first use: loadView, then viewDidLoad.
    View* view();
    bool isViewLoaded() const { return view_.get() != nullptr; }
    void setView(View* view) { view_ = view; }
    // Builds the view and sets it; by default a plain view with an empty frame.
    virtual void loadView();
    virtual void viewDidLoad() {}

    // Made on first use.
    virtual NavigationItem* navigationItem();
    // The navigation controller whose stack holds this controller, if any.
    NavigationController* navigationController() const;

private:
    friend class NavigationController;
    Ref<View> view_;
    Ref<NavigationItem> navigationItem_;
    Weak<NavigationController> navigationController_;

    static void describe(ClassBuilder<ViewController>& c);
};

}  // namespace pf
