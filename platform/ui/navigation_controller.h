#pragma once
// A navigation controller: a stack of view controllers under a navigation bar. The top one's view
// fills the space below the bar. An animated push slides the new view in from the right while the
// old one leaves to the left; an animated pop slides them back. While a slide runs nothing in the
// controller's view takes touches; a push or pop made meanwhile first ends it.

#include <vector>

#include "platform/layers/animation.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/view_controller.h"

namespace pf {

class NavigationController : public ViewController {
    PF_OBJECT(NavigationController, ViewController)
public:
    NavigationController() = default;
    void initWithRootViewController(ViewController* root);
    static Ref<NavigationController> withRootViewController(ViewController* root);

    static constexpr double kSlideDuration = 0.35;

    const std::vector<Ref<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // Fails for none and for a controller already on the stack.
    void pushViewController(ViewController* controller, bool animated);
    // Answers the controller taken off the top; none, changing nothing, at the root.
    Ref<ViewController> popViewController(bool animated);
    bool isSliding() const { return slide_ != nullptr; }

    NavigationBar* navigationBar();
    void loadView() override;
    // Places the bar and the top view in the controller's view.
    void layOut();

private:
    // The end of a slide.
    void animationDidStopFinished(BasicAnimation* animation, bool finished);
    void goBack(Object* sender);
    Rect contentFrame() const;
    void showTop();
    void slide(View& entering, View& leaving, float direction);
    void endSlide();

    std::vector<Ref<ViewController>> stack_;
    Ref<NavigationBar> bar_;
    Ref<View> content_;         // holds the views of the controllers
    Ref<BasicAnimation> slide_;  // the entering view's, while a slide runs
    Ref<View> entering_;
    Ref<View> leaving_;
    Ref<ViewController> popped_;  // kept until its view has slid away

    static void describe(ClassBuilder<NavigationController>& c);
};

}  // namespace pf
