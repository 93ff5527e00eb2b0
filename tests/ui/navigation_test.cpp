// Navigation: a stack of view controllers under a bar, pushed and popped with slides over fake time.

#include <gtest/gtest.h>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/table_view_controller.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// A list as the load screens show it: rows of texts, its bar item filled in on first use.
class ListController : public TableViewController {
    PF_OBJECT(ListController, TableViewController)
public:
    ListController() = default;
    std::string title;
    // Weak, so the list does not keep its target alive; if the target is gone when the item is
    // filled in, there is no Cancel button.
    Weak<Object> cancelTarget;
    std::vector<std::string> texts = numbered(3);
    std::vector<int> selected;

    int tableViewNumberOfRowsInSection(TableView*, int) override { return static_cast<int>(texts.size()); }
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView* table, IndexPath* path) override {
        Ref<TableViewCell> cell = table->dequeueReusableCell("Cell");
        if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, "Cell");
        // Set for reused cells too, which still carry the text of the row they showed before.
        cell->textLabel()->setText(texts.at(static_cast<std::size_t>(path->row())));
        return cell;
    }
    NavigationItem* navigationItem() override {
        NavigationItem* item = TableViewController::navigationItem();
        // An empty title means the item has not been filled in yet. Once it has one, later calls
        // skip this block, so a title changed by a test is not overwritten.
        if (item->title().empty()) {
            item->setTitle(title);
            if (Object* target = cancelTarget.get())
                item->setLeftBarButtonItem(BarButtonItem::withTitle("Cancel", target, sel("tapped:")));
        }
        return item;
    }
    void didSelect(TableView*, IndexPath* path) { selected.push_back(path->row()); }

private:
    static void describe(ClassBuilder<ListController>& c) {
        // didSelect overrides nothing; the table finds it by this name, so the registration is
        // what makes selection work.
        c.op("tableView:didSelectRowAtIndexPath:", &ListController::didSelect);
    }
};
PF_DEFINE_CLASS(ListController)

Ref<ListController> list(std::string title, Object* cancelTarget = nullptr) {
    auto l = make<ListController>();
    l->title = std::move(title);
    l->cancelTarget = cancelTarget;
    return l;
}

// The members are initialised in this order and each needs the one before: the root list takes the
// target, and the navigation controller takes the root.
struct NavigationTest : AppTest {
    Ref<ActionRecorder> target = make<ActionRecorder>();
    Ref<ListController> root = list("Select a game", target);
    Ref<NavigationController> nav = NavigationController::withRootViewController(root);
    NavigationTest() {
        nav->view()->setFrame({{0, 0}, {480, 320}});
        window().addSubview(nav->view());
        // Lays the bar and the root view out now, so tests can read frames and tap buttons at
        // once.
        window().layoutIfNeeded();
    }
    NavigationBar& bar() { return *nav->navigationBar(); }
    // Taps the middle of a bar button.
    void tapButton(Button& b) {
        // Touches are given in window points, so the button's middle is converted from its own
        // coordinates first.
        Point c = b.convertPointToView({b.bounds().midX(), b.bounds().midY()}, &window());
        tap(c.x, c.y);
    }
    // The layer's position as it looks at the given time, so a slide can be sampled at several
    // moments without moving the clock. A view 480 wide rests with its centre at 240.
    float shownX(ViewController& c, double at) { return c.view()->layer()->presentation(at).position.x; }
};

TEST_F(NavigationTest, TheRootListShowsBelowTheBarWithItsTitleAndCancel) {
    EXPECT_EQ(bar().frame(), (Rect{{0, 0}, {480, 44}}));
    EXPECT_EQ(root->view()->convertPointToView({0, 0}, &window()), (Point{0, 44}));
    // The list gets what the bar leaves of the window: 320 - 44 = 276.
    EXPECT_EQ(root->view()->bounds().size, (Size{480, 276}));
    EXPECT_EQ(bar().titleLabel()->text(), "Select a game");
    EXPECT_FALSE(bar().leftButton()->isHidden());
    EXPECT_EQ(bar().leftButton()->title(), "Cancel");
    EXPECT_TRUE(bar().rightButton()->isHidden());
    EXPECT_EQ(root->tableView()->dataSource(), root.get());

    // Past the bar's 44 points and the first row's 44, then 10 into the second row, which has
    // index 1.
    tap(100, 44 + 44 + 10);
    EXPECT_EQ(root->selected, (std::vector<int>{1}));
    tapButton(*bar().leftButton());
    ASSERT_EQ(target->senders.size(), 1u);
    // The sender is the bar button item, not the button that shows it in the bar.
    EXPECT_EQ(target->senders[0].get(), root->navigationItem()->leftBarButtonItem());
}

TEST_F(NavigationTest, AnAnimatedPushAndPopSlideOverFakeTime) {
    Ref<ListController> episodes = list("Select an episode");
    Weak<ListController> weak = episodes.get();
    nav->pushViewController(episodes, true);
    EXPECT_EQ(nav->topViewController(), episodes.get());
    EXPECT_EQ(episodes->navigationController(), nav.get());
    EXPECT_TRUE(nav->isSliding());
    double start = now();
    struct Case {
        double after;
        float entering, leaving;  // the centres' x
    };
    // Both views travel one width of 480 in 0.35 seconds. The new one starts a full width to the
    // right, at 240 + 480 = 720, while the old one goes from 240 to -240; halfway each has moved
    // 240.
    const Case pushing[] = {{0, 720, 240}, {0.175, 480, 0}, {0.35, 240, -240}};
    for (const Case& c : pushing) {
        EXPECT_NEAR(shownX(*episodes, start + c.after), c.entering, 1e-2) << c.after;
        EXPECT_NEAR(shownX(*root, start + c.after), c.leaving, 1e-2) << c.after;
    }
    EXPECT_EQ(bar().titleLabel()->text(), "Select an episode");
    EXPECT_EQ(bar().leftButton()->title(), "Select a game") << "the back button";
    // The tap would hit the first row if the slide were over; the same tap below does select it.
    tap(100, 44 + 10);
    EXPECT_TRUE(episodes->selected.empty()) << "nothing takes touches while the views slide";
    EXPECT_EQ(root->view()->superview() != nullptr, true);

    // The two steps add up to 0.34 and 0.36 seconds, one on each side of the slide's 0.35.
    advance(0.34);
    EXPECT_TRUE(nav->isSliding());
    advance(0.02);
    EXPECT_FALSE(nav->isSliding());
    EXPECT_EQ(root->view()->superview(), nullptr) << "the covered view left the screen";
    EXPECT_EQ(episodes->view()->frame(), (Rect{{0, 0}, {480, 276}}));
    tap(100, 44 + 10);
    EXPECT_EQ(episodes->selected, (std::vector<int>{0}));

    // Drops the test's own reference, so from here the navigation controller decides how long the
    // list lives.
    episodes = nullptr;
    tapButton(*bar().leftButton());
    ASSERT_TRUE(weak) << "kept until it has slid away";
    EXPECT_EQ(nav->topViewController(), root.get());
    // The pop takes effect at once in the stack, the bar and the back link; only the view and its
    // controller stay until the slide is over.
    EXPECT_EQ(weak->navigationController(), nullptr);
    start = now();
    // The pop runs the push backwards: root goes from -240 to 240 and the popped view from 240 to
    // 720, so halfway they are at 0 and 480.
    EXPECT_NEAR(shownX(*root, start + 0.175), 0, 1e-2);
    EXPECT_NEAR(shownX(*weak, start + 0.175), 480, 1e-2);
    EXPECT_EQ(bar().titleLabel()->text(), "Select a game");
    EXPECT_EQ(bar().leftButton()->title(), "Cancel");
    advance(0.36);
    EXPECT_FALSE(weak);
    EXPECT_EQ(root->view()->frame(), (Rect{{0, 0}, {480, 276}}));
    EXPECT_NEAR(shownX(*root, now()), 240, 1e-3);
    tap(100, 44 + 10);
    EXPECT_EQ(root->selected, (std::vector<int>{0}));
}

TEST_F(NavigationTest, APushDuringASlideEndsItFirst) {
    Ref<ListController> a = list("A"), b = list("");
    nav->pushViewController(a, true);
    // Less than the 0.35 seconds of a slide, so the first push is still running when the second
    // comes.
    advance(0.1);
    nav->pushViewController(b, true);
    // Ending the first slide takes root's view off at once, and a, which had been arriving,
    // becomes the view that leaves.
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(a->view()->superview() != nullptr, true) << "a leaves now";
    advance(0.4);
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(bar().leftButton()->title(), "A");
    nav->pushViewController(list("C"), false);
    // The back button shows the title of the controller beneath the top one, with "Back" standing
    // in for an empty title.
    EXPECT_EQ(bar().leftButton()->title(), "Back") << "b has no title";
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_FALSE(nav->isSliding());
}

TEST_F(NavigationTest, PopsAndPushesThatCannotBeChangeNothing) {
    // The root cannot be popped: the call returns null and the stack keeps its one controller.
    EXPECT_EQ(nav->popViewController(true), nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // A controller already in the stack and a null one are both refused by throwing, before the
    // stack or the views change.
    EXPECT_THROW(nav->pushViewController(root, true), Failure);
    EXPECT_THROW(nav->pushViewController(nullptr, true), Failure);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(root->view()->superview() != nullptr, true);
    Ref<ListController> next = list("next");
    nav->pushViewController(next, false);
    EXPECT_FALSE(nav->isSliding());
    EXPECT_EQ(root->view()->superview(), nullptr);
    // The pop hands back the removed controller, and without animation its view is off the screen
    // when the call returns.
    EXPECT_EQ(nav->popViewController(false).get(), next.get());
    EXPECT_EQ(next->view()->superview(), nullptr);
    EXPECT_EQ(root->view()->superview() != nullptr, true);
}

TEST_F(NavigationTest, AControllerPushedBeforeTheViewLoadsShowsWhenItDoes) {
    Ref<ListController> first = list("first"), second = list("second");
    Ref<NavigationController> other = NavigationController::withRootViewController(first);
    other->pushViewController(second, true);
    EXPECT_FALSE(second->isViewLoaded());
    // This first call for the view loads it. Only the controller on top is shown, so first,
    // covered from the start, never loads its view, and the animated push made earlier leaves no
    // slide to play.
    other->view()->setFrame({{0, 0}, {320, 480}});
    EXPECT_FALSE(other->isSliding());
    EXPECT_EQ(second->view()->superview() != nullptr, true);
    // The list has 480 - 44 = 436 points of height below the bar.
    EXPECT_EQ(second->view()->frame(), (Rect{{0, 0}, {320, 436}}));
    EXPECT_EQ(other->navigationBar()->frame(), (Rect{{0, 0}, {320, 44}}));
    EXPECT_EQ(other->navigationBar()->leftButton()->title(), "first");
    EXPECT_FALSE(first->isViewLoaded());
}

TEST_F(NavigationTest, ATitleChangedLaterShowsAtTheNextLayout) {
    root->navigationItem()->setTitle("Renamed");
    root->navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle("Edit", target, sel("ping")));
    // Nothing tells the bar of the change; rendering lays the window out first, and the bar reads
    // the item then. The tap below needs this too, as it aims at the button's new place.
    window().render();
    EXPECT_EQ(bar().titleLabel()->text(), "Renamed");
    ASSERT_FALSE(bar().rightButton()->isHidden());
    EXPECT_GT(bar().rightButton()->frame().minX(), 400);
    tapButton(*bar().rightButton());
    EXPECT_EQ(target->pings, 1);
}

}  // namespace
}  // namespace pf::test
