// A real window on an X display (Xvfb when there is none): a frame is shown, presented and read back,
// and the refresh source paces presentation on the real video driver.

#include <gtest/gtest.h>

#include "platform/layers/compositor.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/refresh_source.h"
#include "tests/sdl/leak_check.h"
#include "tests/sdl/ticker.h"
#include "tests/sdl/virtual_display.h"

using namespace pf;

namespace {

constexpr uint32_t Blue = 0xff0000ff, Red = 0xffff0000, Yellow = 0xffffff00;

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << "no X display and none could be started: " << display.reason();
        WindowOptions o;
        o.title = "Zuvalo window test";
        o.width = 480;
        o.height = 320;
        o.scale = 2;
        window = std::make_unique<SdlWindow>(o);
        test::keepLoadedLibrariesLoaded();
    }

    test::VirtualDisplay display;
    std::unique_ptr<SdlWindow> window;
};

Ref<Layer> layer(Rect frame, float r, float g, float b) {
    auto l = make<Layer>();
    l->setFrame(frame);
    l->setBackgroundColor(Color::rgba(r, g, b).get());
    return l;
}

// The frame: a blue room with a red door and a yellow spot on the door, composed in points.
const Image& compose(Compositor& compositor) {
    Ref<Layer> room = layer({{0, 0}, {480, 320}}, 0, 0, 1);
    Ref<Layer> door = layer({{100, 50}, {100, 200}}, 1, 0, 0);
    room->addSublayer(door.get());
    room->addSublayer(layer({{140, 100}, {10, 10}}, 1, 1, 0).get());
    return compositor.render(*room);
}

TEST_F(RealWindow, ShowsTheComposedFrameAtTwiceItsSize) {
    EXPECT_EQ(window->size(), (Size{480, 320}));
    Compositor compositor(480, 320);
    window->show(compose(compositor));
    window->present();
    EXPECT_EQ(window->readPixel(10, 10), Blue);
    EXPECT_EQ(window->readPixel(959, 639), Blue);
    EXPECT_EQ(window->readPixel(200, 100), Red);
    EXPECT_EQ(window->readPixel(399, 499), Red);
    EXPECT_EQ(window->readPixel(400, 500), Blue);
    EXPECT_EQ(window->readPixel(280, 200), Yellow);
    EXPECT_EQ(window->readPixel(299, 219), Yellow);
    EXPECT_EQ(window->readPixel(300, 220), Red);
}

TEST_F(RealWindow, RefreshesArePacedByTheDisplay) {
    RunLoop loop;
    SdlEventPump pump(*window, loop);
    SdlRefreshSource source(*window, loop);
    auto ticker = make<test::Ticker>();
    ticker->link = DisplayLink::create(ticker.get(), sel("tick"));
    ticker->link->addToRunLoop(loop);
    Compositor compositor(480, 320);
    ticker->onTick = [&] {
        window->show(compose(compositor));
        if (ticker->stamps.size() == 5) loop.stop();
    };
    loop.run();
    ticker->link->invalidate();
    ASSERT_EQ(ticker->stamps.size(), 5u);
    // Paced, not as fast as the loop can spin: at least 90 % of a period between refreshes.
    EXPECT_GE(ticker->stamps[4] - ticker->stamps[0], 4 * 0.9 / window->refreshRate());
    EXPECT_EQ(window->readPixel(280, 200), Yellow);
}

}  // namespace
