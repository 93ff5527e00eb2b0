// The tool on a window of SDL's dummy video driver: a picture dropped on the window resizes it and
// shows on the screen, and the screen's mouse traces over it.

#include <gtest/gtest.h>

#include "apps/tracemont/launch.h"
#include "tests/tracemont/support.h"

namespace tracemont::test {
namespace {

TEST(TracemontWindow, ADroppedPictureResizesTheScreensWindowAndShowsInIt) {
    TempFolder folder;
    const std::string picture = writeTwoColourPng(folder, "room.png", 40, 30);
    std::ostringstream printed;
    Tracemont tool = launchTracemont(true, &printed);
    pf::SdlWindow& screen = tool.screen->sdlWindow();
    tool.screen->refreshScreen();
    EXPECT_EQ(screen.size(), (pf::Size{800, 480}));

    tool.screen->drop({picture});
    tool.screen->refreshScreen();
    EXPECT_EQ(screen.size(), (pf::Size{360, 140}));
    EXPECT_EQ(screen.readPixel(5, 5), 0xffff0000u);
    EXPECT_EQ(screen.readPixel(35, 25), 0xff0000ffu);
    pf::Pixel panel = tool.app->window()->render().pixel(45, 2);
    EXPECT_TRUE(panel.r > 200 && panel.r == panel.g && panel.g == panel.b) << "the panel's light grey";
    EXPECT_EQ(screen.readPixel(45, 2), 0xff000000u | uint32_t(panel.r) << 16 | uint32_t(panel.g) << 8 | panel.b);

    tool.screen->touch({pf::TouchPhase::Began, {20, 15}, 1, 1.0});
    tool.screen->touch({pf::TouchPhase::Ended, {20, 15}, 1, 1.1});
    tool.screen->hover({{30, 10}, 1.2});
    EXPECT_EQ(printed.str(), "( 20,  15)\n");
    EXPECT_EQ(tool.delegate->currentPointLabel()->text(), "( 30,  10)");
}

}  // namespace
}  // namespace tracemont::test
