/*
 * Keeps a stack of view controllers and shows the top one's view below a navigation bar. Push and
 * pop change the stack first and then, if the view is loaded, optionally start a slide and call
 * showTop to bring content and bar into line. While slide_ is set, the entering and leaving views
 * share the content. endSlide clears that state when the animation stops, or earlier when a push,
 * pop or layout cuts it short.
 */
#include "platform/ui/navigation_controller.h"

#include <algorithm>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"

namespace pf {

PF_DEFINE_CLASS(NavigationController)

void NavigationController::describe(ClassBuilder<NavigationController>& c) {
    c.op("topViewController", &NavigationController::topViewController)
        .op("pushViewController:animated:", &NavigationController::pushViewController)
        .op("popViewControllerAnimated:", &NavigationController::popViewController)
        .op("navigationBar", &NavigationController::navigationBar)
        .op("goBack:", &NavigationController::goBack)
        .op("animationDidStop:finished:", &NavigationController::animationDidStopFinished);
}

namespace {

const char* const kSlideKey = "slide";

// The controller's view: it has the bar and the top view placed again when its size changes.
class NavigationView final : public View {
    PF_OBJECT(NavigationView, View)
public:
    NavigationView() = default;
    // Weak because the controller holds this view; a strong reference back would keep both alive
    // for good.
    Weak<NavigationController> owner;
    void layoutSubviews() override {
        if (Ref<NavigationController> o = owner.lock()) o->layOut();
    }
};

}  // namespace

PF_DEFINE_CLASS(NavigationView)

void NavigationController::initWithRootViewController(ViewController* root) {
    ZU_ASSERT(root, "a navigation controller needs a root view controller");
    ZU_ASSERT(stack_.empty(), "%@ is initialised twice", this);
    // From here on the stack is never empty, as popViewController refuses to remove the last
    // entry.
    stack_.emplace_back(root);
    root->navigationController_ = this;
}

Ref<NavigationController> NavigationController::withRootViewController(ViewController* root) {
    auto n = make<NavigationController>();
    n->initWithRootViewController(root);
    return n;
}

void NavigationController::loadView() {
    Ref<NavigationView> v = makeView<NavigationView>({});
    v->owner = this;
    content_ = makeView({});
    bar_ = makeView<NavigationBar>({});
    bar_->setBackAction(this, sel("goBack:"));
    v->addSubview(content_);
    v->addSubview(bar_);
    // Content and bar exist before the view is installed, so a layout that follows can place them.
    setView(v);
    showTop();
}

NavigationBar* NavigationController::navigationBar() {
    // Called for its effect: it loads the view if need be, and loadView creates the bar.
    view();
    return bar_;
}

void NavigationController::layOut() {
    if (!bar_) return;
    // A running slide was measured for the old width, so it is finished before anything is
    // resized.
    endSlide();
    Rect b = view()->bounds();
    bar_->setFrame({b.origin, {b.size.width, NavigationBar::kHeight}});
    // A 320 by 480 view leaves content of 320 by 436 starting at y 44. In a view lower than the
    // bar the height stays at zero.
    content_->setFrame({{b.minX(), b.minY() + NavigationBar::kHeight},
                        {b.size.width, std::max(0.0f, b.size.height - NavigationBar::kHeight)}});
    if (ViewController* top = topViewController()) top->view()->setFrame(content_->bounds());
}

// The top view alone in the content (with the view leaving it while a slide runs), and the bar
// showing the top item.
void NavigationController::showTop() {
    ViewController* top = topViewController();
    // A copy of the list, because removing views changes the content's own.
    std::vector<Ref<View>> shown = content_->subviews();
    for (const Ref<View>& v : shown)
        if ((!top || v.get() != top->view()) && v != leaving_) v->removeFromSuperview();
    if (top) {
        top->view()->setFrame(content_->bounds());
        content_->addSubview(top->view());
    }
    // With A, B and C stacked, the bar gets C as top and B beneath; with A alone it gets none
    // beneath and so shows no back button.
    bar_->showItems(top ? top->navigationItem() : nullptr,
                    stack_.size() > 1 ? stack_[stack_.size() - 2]->navigationItem() : nullptr);
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    ZU_ASSERT(controller, "no view controller to push onto %@", this);
    // A controller has one view and one link to its navigation controller, so it cannot hold two
    // places on the stack.
    ZU_ASSERT(std::find(stack_.begin(), stack_.end(), Ref<ViewController>(controller)) == stack_.end(),
              "%@ is already on the stack of %@", controller, this);
    Ref<NavigationController> keep(this);
    // The slide fields describe a single slide, so the previous one is wound up before another can
    // start.
    endSlide();
    Ref<ViewController> from = topViewController();
    stack_.emplace_back(controller);
    controller->navigationController_ = this;
    // Nothing to show yet; loadView calls showTop, which then picks up the new top.
    if (!isViewLoaded()) return;
    if (animated && from) {
        View* entering = controller->view();
        entering->setFrame(content_->bounds());
        content_->addSubview(entering);
        // Must come before showTop: it sets leaving_, without which showTop would take the
        // outgoing view away at once.
        slide(*entering, *from->view(), 1);
    }
    showTop();
}

Ref<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) return nullptr;
    Ref<NavigationController> keep(this);
    endSlide();
    Ref<ViewController> popped = stack_.back();
    stack_.pop_back();
    popped->navigationController_ = nullptr;
    if (!isViewLoaded()) return popped;
    // A view that was never loaded is not loaded just to slide it out.
    if (animated && popped->isViewLoaded()) {
        View* entering = topViewController()->view();
        entering->setFrame(content_->bounds());
        content_->addSubview(entering);
        slide(*entering, *popped->view(), -1);
        // Holds the popped controller until endSlide, even if the caller drops the result as
        // goBack does. It is set after slide, since an earlier endSlide has cleared it.
        popped_ = popped;
    }
    showTop();
    return popped;
}

// The entering view comes from the side given by the direction (1: the right) while the leaving
// view goes to the other side; both move by the width of the content.
void NavigationController::slide(View& entering, View& leaving, float direction) {
    float width = content_->bounds().size.width;
    // The entering view already stands at its final place, and the animation only supplies where
    // it comes from. With a width of 320 and direction 1, a view centred at x 160 starts from 480;
    // with -1 it starts from -160.
    Point home = entering.center();
    auto in = BasicAnimation::withKeyPath("position");
    in->setFromValue(Value::withPoint({home.x + direction * width, home.y}));
    in->setDuration(kSlideDuration);
    // Only the entering animation reports its end, so one stop message finishes the slide for both
    // views.
    in->setDelegate(this);
    entering.layer()->addAnimation(in, kSlideKey);

    Point was = leaving.center();
    // The leaving view is moved to its destination first and then animated from where it was: for
    // direction 1 from x 160 to -160.
    leaving.setCenter({was.x - direction * width, was.y});
    auto out = BasicAnimation::withKeyPath("position");
    out->setFromValue(Value::withPoint(was));
    out->setDuration(kSlideDuration);
    leaving.layer()->addAnimation(out, kSlideKey);

    slide_ = in;
    entering_ = &entering;
    leaving_ = &leaving;
    // Touches are turned off so that a tap cannot push or pop in the middle of a slide; endSlide
    // turns them on again.
    view()->setUserInteractionEnabled(false);
}

void NavigationController::endSlide() {
    if (!slide_) return;
    // Cleared first, so that a stop message caused by removing the animations no longer matches
    // and does not enter here again.
    slide_ = nullptr;
    entering_->layer()->removeAnimationForKey(kSlideKey);
    leaving_->layer()->removeAnimationForKey(kSlideKey);
    leaving_->removeFromSuperview();
    entering_ = nullptr;
    leaving_ = nullptr;
    popped_ = nullptr;
    view()->setUserInteractionEnabled(true);
}

void NavigationController::animationDidStopFinished(BasicAnimation* animation, bool) {
    // A late message from an earlier slide does not match slide_ and so cannot end the current
    // one.
    if (animation && animation == slide_) endSlide();
}

// The bar passes itself as the argument, which is not needed here.
void NavigationController::goBack(Object*) { popViewController(true); }

}  // namespace pf
