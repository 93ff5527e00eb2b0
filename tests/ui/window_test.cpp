// The window's frames, as the screen shows them, and a run of the application on a headless screen.

#include <gtest/gtest.h>

#include <functional>

#include "platform/layers/animation.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/builder.h"
#include "platform/ui/label.h"
#include "platform/ui/view_controller.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// Renders small view trees in a window of 120 by 80 points and reads pixels back, then runs a
// whole application headless. The window tests share one fixture window, which shows black until
// makeKeyAndVisible is called, so the pixel tests call that before they look for colours. Views
// made with coloured are plain rectangles, placed in the coordinates of their parent. The later
// tests stop looking at pixels and count composed frames instead, taking the difference of a
// running total around a change. The application test stands apart: its delegate records what it
// is told and ends the run through a delayed call.
struct WindowTest : UiTest {
    Ref<Window> window = makeView<Window>({{0, 0}, {120, 80}});
    Ref<View> coloured(View& parent, Rect frame, float r, float g, float b) {
        Ref<View> v = makeView(frame);
        v->setBackgroundColor(Color::rgba(r, g, b));
        parent.addSubview(v);
        return v;
    }
};

TEST_F(WindowTest, TheFrameShowsTheViewTreeOnceTheWindowIsVisible) {
    window->setBackgroundColor(Color::rgba(1, 1, 1));
    Ref<View> red = coloured(*window, {{10, 10}, {50, 40}}, 1, 0, 0);
    Ref<View> blue = coloured(*window, {{40, 30}, {50, 40}}, 0, 0, 1);
    // A child of red, so its frame counts from red's corner: (10, 10) plus (5, 5) puts it at 15 to
    // 25 on both axes of the window.
    Ref<View> green = coloured(*red, {{5, 5}, {10, 10}}, 0, 1, 0);
    EXPECT_EQ(window->render().pixel(20, 20), (Pixel{0, 0, 0, 255})) << "hidden until made visible";
    window->makeKeyAndVisible();
    struct Case {
        int x, y;
        Pixel expected;
    };
    const Pixel white{255, 255, 255, 255}, redP{255, 0, 0, 255}, blueP{0, 0, 255, 255}, greenP{0, 255, 0, 255};
    // Red covers x 10 to 60 and y 10 to 50, blue x 40 to 90 and y 30 to 70. Both hold (45, 35),
    // which shows blue because the view added later lies in front. (85, 65) is just inside blue's
    // far corner and (95, 75) just outside it.
    const Case cases[] = {{5, 5, white}, {12, 12, redP}, {17, 17, greenP}, {45, 35, blueP}, {85, 65, blueP}, {95, 75, white}};
    const Image& frame = window->render();
    EXPECT_EQ(frame.width(), 120);
    for (const Case& c : cases) EXPECT_EQ(frame.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    // Reordering alone must alter the picture: the shared point (45, 35) turns from blue to red
    // while both frames stay as they were.
    window->bringSubviewToFront(red);
    EXPECT_EQ(window->render().pixel(45, 35), redP);
    green->setHidden(true);
    EXPECT_EQ(window->render().pixel(17, 17), redP);
    // At two pixels a point, positions double. Pixel (34, 34) is point (17, 17), where the hidden
    // green was; (22, 22) is point (11, 11), just inside red's corner; (170, 130) is point (85,
    // 65) in blue.
    const Image& doubled = window->render(2);
    EXPECT_EQ(doubled.width(), 240);
    EXPECT_EQ(doubled.pixel(34, 34), redP);
    EXPECT_EQ(doubled.pixel(22, 22), redP);
    EXPECT_EQ(doubled.pixel(170, 130), blueP);
}

TEST_F(WindowTest, ALabelDrawsItsTextInItsColourAndAlignment) {
    window->makeKeyAndVisible();
    Ref<Label> label = makeView<Label>({{0, 0}, {120, 40}});
    label->setBackgroundColor(Color::rgba(0, 0, 0));
    label->setTextColor(Color::rgba(1, 1, 0));
    label->setText("IIII");
    window->addSubview(label);
    // Draws a new frame and returns the first and last column that hold ink. The label's
    // background is black, so a red value above 128 can come from the text alone. The scan leaves
    // a column at its first such pixel. Without any ink both results are -1.
    auto inkColumns = [&] {
        const Image& frame = window->render();
        int first = -1, last = -1;
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 40; ++y)
                if (frame.pixel(x, y).r > 128) {
                    EXPECT_GT(frame.pixel(x, y).g, 128) << "yellow text";
                    EXPECT_LT(frame.pixel(x, y).b, 100) << "yellow text";
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair(first, last);
    };
    auto [left0, left1] = inkColumns();
    // Stops the test when there is no ink, because a left0 of -1 would pass the next check and
    // make the width compared later meaningless.
    ASSERT_GE(left0, 0) << "some text shows";
    EXPECT_LT(left0, 10);
    label->setTextAlignment(TextAlignment::Right);
    auto [right0, right1] = inkColumns();
    EXPECT_GT(right1, 110);
    // Alignment moves the text but must keep its width; two columns of slack allow for edges that
    // fall differently on the pixel grid.
    EXPECT_NEAR(right1 - right0, left1 - left0, 2);
    label->setFrame({{0, 0}, {60, 40}});  // resized: drawn again at the new size
    auto [narrow0, narrow1] = inkColumns();
    // Right alignment still holds, so the last ink must lie in columns 51 to 59, close to the new
    // right edge at 60.
    EXPECT_LT(narrow1, 60);
    EXPECT_GT(narrow1, 50);
    window->render(3);
    // The contents are checked for null before they are read. A label 60 points wide, rendered at
    // three pixels a point, needs contents 180 pixels wide.
    ASSERT_TRUE(label->layer()->contents());
    EXPECT_EQ(label->layer()->contents()->width(), 180) << "drawn afresh at the screen's pixels";
}

// Builds its view in code, as a controller that loaded an interface file would have got it.
class MenuController : public ViewController {
    PF_OBJECT(MenuController, ViewController)
public:
    MenuController() = default;
    int loads = 0;
    bool loadedBeforeDidLoad = false;
    // Counting the calls lets the test tell a view that is kept from one that is built again at
    // each request.
    void loadView() override {
        ++loads;
        Ref<View> v = makeView({{0, 0}, {480, 320}});
        v->setBackgroundColor(Color::rgba(0, 0.5f, 0));
        setView(v);
    }
    // Records the loaded state at this very moment: the view must already be set when this runs,
    // so that an override can use it.
    void viewDidLoad() override { loadedBeforeDidLoad = isViewLoaded(); }
};
PF_DEFINE_CLASS(MenuController)

TEST_F(WindowTest, AViewControllerBuildsItsViewOnceOnFirstUse) {
    auto c = make<MenuController>();
    // Asking whether the view is loaded must not load it. The first call of view() does that, and
    // the second returns the same object, which leaves loads at 1.
    EXPECT_FALSE(c->isViewLoaded());
    View* v = c->view();
    EXPECT_EQ(c->view(), v);
    EXPECT_EQ(c->loads, 1);
    EXPECT_TRUE(c->loadedBeforeDidLoad);
    EXPECT_EQ(v->frame().size, (Size{480, 320}));
}

// The delegate of a short run: it shows a view that counts its drawings and ends the run after a
// while; it records what it was told.
class ShortRun : public Object {
    PF_OBJECT(ShortRun, Object)
public:
    ShortRun() = default;
    std::vector<std::string> told;
    Ref<Label> label;
    Ref<Application> app;
    void didFinishLaunching(Application* a) {
        told.push_back("launched");
        app = a;
        label = makeView<Label>({{0, 0}, {100, 20}});
        label->setText("Zuvalo");
        a->window()->addSubview(label);
        a->window()->makeKeyAndVisible();
        // Calls finish by its registered name after a tenth of a second, which leaves the run loop
        // time to draw the label first.
        RunLoop::main().performAfterDelay(this, sel("finish"), nullptr, 0.1);
    }
    void finish() {
        // A layer gets its contents by being drawn, so their presence shows that frames were
        // really composed during the run.
        told.push_back(label->layer()->contents() ? "drawn" : "never drawn");
        app->quit();
    }
    void willTerminate(Application*) { told.push_back("terminates"); }

private:
    // The application and the run loop reach these methods by the strings, so each must match the
    // name that is sent, colon included.
    static void describe(ClassBuilder<ShortRun>& c) {
        c.op("applicationDidFinishLaunching:", &ShortRun::didFinishLaunching)
            .op("finish", &ShortRun::finish)
            .op("applicationWillTerminate:", &ShortRun::willTerminate);
    }
};
PF_DEFINE_CLASS(ShortRun)

TEST(ApplicationRun, LaunchesShowsFramesOnTheScreenAndTerminates) {
    WindowOptions o;
    o.width = 160;
    o.height = 120;
    o.headless = true;
    Ref<Application> app = Application::create(o);
    auto delegate = make<ShortRun>();
    app->setDelegate(delegate);
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(delegate->told, (std::vector<std::string>{"launched", "drawn", "terminates"}));
    // Drops the delegate's counted reference, so that the delegate cannot keep the application
    // alive beyond this test.
    delegate->app = nullptr;
}

// Frames composed over some refreshes of the screen.
int framesOver(Window& window, int refreshes) {
    int before = window.framesComposed();
    for (int i = 0; i < refreshes; ++i) window.renderIfChanged();
    return window.framesComposed() - before;
}

TEST_F(WindowTest, AnIdleWindowComposesNoFrameAndEachChangeOfWhatItShowsExactlyOne) {
    window->makeKeyAndVisible();
    Ref<View> red = coloured(*window, {{10, 10}, {50, 40}}, 1, 0, 0);
    EXPECT_EQ(framesOver(*window, 1), 1) << "the first frame";
    // Confirms a quiet starting point; otherwise a frame left over from the setup could pass for
    // the effect of the first case.
    EXPECT_EQ(framesOver(*window, 10), 0);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The order matters, since the cases work on the same view and build on each other: it is
    // hidden before it is shown again, and the child that is added is the one taken away two cases
    // later.
    const Case cases[] = {
        {"a colour", [&] { red->setBackgroundColor(Color::rgba(0, 1, 0)); }},
        {"a frame", [&] { red->setFrame({{12, 10}, {50, 40}}); }},
        {"a turn", [&] { red->layer()->setTransform(makeRotation(0.2f, 0, 0, 1)); }},
        {"a view hidden", [&] { red->setHidden(true); }},
        {"a view shown again", [&] { red->setHidden(false); }},
        {"a view added", [&] { coloured(*red, {{2, 2}, {5, 5}}, 0, 0, 1); }},
        {"a view taken away", [&] { red->subviews().front()->removeFromSuperview(); }},
        {"contents to draw again", [&] { red->layer()->setNeedsDisplay(); }},
        {"an order of siblings", [&] { red->layer()->setZPosition(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With actions disabled the new value applies at once. Otherwise a changed layer property
        // could start an implicit animation and compose frames at several of the ten refreshes.
        Transaction::begin();
        Transaction::setDisableActions(true);
        c.change();
        Transaction::commit();
        EXPECT_EQ(framesOver(*window, 10), 1);
    }
    // Values set to what they are change nothing.
    red->setBackgroundColor(Color::rgba(0, 1, 0));
    // The values repeat what the cases left behind: green, the frame at (12, 10), visible, z
    // position 3. An edit to one of those cases needs the same edit here.
    red->setFrame({{12, 10}, {50, 40}});
    red->setHidden(false);
    red->layer()->setZPosition(3);
    red->layer()->setContents(red->layer()->contents());
    EXPECT_EQ(framesOver(*window, 10), 0);
}

TEST_F(WindowTest, AnAnimationInFlightComposesAFrameAtEachRefreshUntilItHasEnded) {
    window->makeKeyAndVisible();
    Ref<View> red = coloured(*window, {{10, 10}, {50, 40}}, 1, 0, 0);
    // Uses up the window's first frame, so that the count below holds the animation's frames
    // alone.
    framesOver(*window, 1);
    auto fade = BasicAnimation::withKeyPath("opacity");
    fade->setFromValue(Number::withDouble(0));
    fade->setDuration(0.5);
    red->layer()->addAnimation(fade, "fade");
    int frames = 0;
    // Each refresh comes before the clock moves, so they fall at 0, 0.1, 0.2, 0.3 and 0.4 seconds
    // while the fade runs, and at 0.5 for its end. The remaining four compose nothing, which makes
    // 5 + 1 = 6.
    for (int i = 0; i < 10; ++i) {  // a tenth of a second apart
        frames += framesOver(*window, 1);
        advance(0.1);
    }
    EXPECT_EQ(frames, 6) << "five while it runs, one showing its end";
    EXPECT_EQ(framesOver(*window, 10), 0);
}

}  // namespace
}  // namespace pf::test
