// The window's refresh source drives the display links of its run loop at the display's rate.

#include <gtest/gtest.h>

#include "platform/foundation/clock.h"
#include "platform/sdl/refresh_source.h"
#include "tests/sdl/argb_image.h"
#include "tests/sdl/ticker.h"

using namespace pf;

namespace {

// The size matches the 2 by 2 frame that one of the tests shows.
WindowOptions headlessWindow() {
    WindowOptions o;
    o.width = 2;
    o.height = 2;
    o.headless = true;
    return o;
}

class RefreshSourceTest : public testing::Test {
protected:
    void SetUp() override {
        loop.setClock(&clock);
        ticker->link = DisplayLink::create(ticker.get(), sel("tick"));
        ticker->link->addToRunLoop(loop);
    }
    // The ticker holds the link and the link calls the ticker, so the link is invalidated while
    // both and the loop still exist.
    void TearDown() override { ticker->link->invalidate(); }
    void runAt(double t) {
        clock.set(t);
        loop.runOnce();
    }

    ManualClock clock{10};
    RunLoop loop;
    SdlWindow window{headlessWindow()};
    Ref<test::Ticker> ticker = make<test::Ticker>();
};

TEST_F(RefreshSourceTest, RefreshesTheLinksAtTheDisplayRateWithTheLoopsTime) {
    // With vsync the pacing would follow other rules; the expected times below hold for pacing by
    // the clock alone.
    ASSERT_FALSE(window.hasVsync());
    const double period = 1 / window.refreshRate();
    SdlRefreshSource source(window, loop);
    runAt(10);
    runAt(10 + period / 2);
    runAt(10 + period);
    runAt(10 + period * 1.5);
    runAt(10 + period * 2.01);
    // The polls at 0.5 and 1.5 periods fall between refreshes. The last one is a little late, and
    // its stamp is the loop's time and not the moment the refresh was due.
    EXPECT_EQ(ticker->stamps, (std::vector<double>{10, 10 + period, 10 + period * 2.01}));
}

TEST_F(RefreshSourceTest, WhatALinkShowsIsInTheWindowAfterItsRefresh) {
    SdlRefreshSource source(window, loop);
    uint32_t colour = 0xff102030;
    // `colour` is captured by reference, so changing it between the runs changes the next frame.
    ticker->onTick = [&] {
        test::ArgbImage frame(2, 2, 0, colour);
        window.show(frame.pixels());
    };
    runAt(10);
    EXPECT_EQ(window.readPixel(1, 1), 0xff102030u);
    colour = 0xff405060;
    // A whole second later the next refresh is surely due, so the link draws again in the new
    // colour.
    runAt(11);
    EXPECT_EQ(window.readPixel(0, 0), 0xff405060u);
}

TEST_F(RefreshSourceTest, LeavesTheRunLoopWhenDestroyed) {
    {
        SdlRefreshSource source(window, loop);
        runAt(10);
    }
    // The link is still in the loop, but with the source gone nothing drives it: the only stamp is
    // the one from 10.
    runAt(11);
    runAt(12);
    EXPECT_EQ(ticker->stamps, (std::vector<double>{10}));
}

}  // namespace
