#pragma once
// The tool's interface on an application without a screen, driven by touches made by hand (the
// mouse is the finger), with what it prints collected; temporary files for pictures and
// description text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/tracemont/main_interface.h"
#include "platform/foundation/clock.h"
#include "platform/foundation/run_loop.h"
#include "tests/support/temp_folder.h"

namespace tracemont::test {

// Writes a PNG of the size whose left half is red and right half blue; answers its path.
std::string writeTwoColourPng(const TempFolder& folder, const std::string& name, int width, int height);

struct TracingTest : ::testing::Test {
    pf::ManualClock clock{10};
    pf::Ref<pf::Application> app;
    pf::Ref<TracemontAppDelegate> delegate;
    std::ostringstream printed;

    TracingTest();
    ~TracingTest() override;

    TracemontImageView& imageView() { return *delegate->imageView(); }
    // Window points; the image view sits at the window's top-left corner.
    void press(pf::Point p, int taps = 1);
    void move(pf::Point p);
    void release(pf::Point p);
    void click(pf::Point p) { press(p), release(p); }
    void doubleClick(pf::Point p) { click(p), press(p, 2), release(p); }
    void drag(pf::Point from, pf::Point to);
};

}  // namespace tracemont::test
