/*
 * Starts the tool on a hand-set clock with an 800 by 480 window, then turns calls such as press
 * and drag into touches handed to the application. Each touch first moves the clock on by 0.05
 * seconds, so its time is later than the one before. A separate helper draws a small PNG for tests
 * that open pictures.
 */
#include "tests/tracemont/support.h"

#include "platform/graphics/canvas.h"
#include "platform/layers/animation.h"
#include "platform/runtime/kvc.h"

namespace tracemont::test {

std::string writeTwoColourPng(const TempFolder& folder, const std::string& name, int width, int height) {
    pf::Ref<pf::Image> image = pf::Image::create(width, height);
    {
        auto canvas = pf::make<pf::Canvas>(*image);
        float half = static_cast<float>(width) / 2, h = static_cast<float>(height);
        canvas->setFillColor(*pf::Color::rgba(1, 0, 0));
        canvas->fillRect({{0, 0}, {half, h}});
        canvas->setFillColor(*pf::Color::rgba(0, 0, 1));
        canvas->fillRect({{half, 0}, {half, h}});
    }
    std::string error;
    EXPECT_TRUE(image->writePNG(folder.path(name), error)) << error;
    return folder.path(name);
}

TracingTest::TracingTest() {
    pf::RunLoop::main().setClock(&clock);
    pf::WindowOptions options;
    options.width = 800;
    options.height = 480;
    app = pf::Application::create(options);
    delegate = loadMainInterface(*app);
    delegate->setOutput(&printed);
    pf::perform(delegate, "applicationDidFinishLaunching:", {app.get()});
}

TracingTest::~TracingTest() {
    pf::layers::tick(1e9);
    // The clock is a member of this fixture and dies after this body, so the run loop must let go
    // of it here.
    pf::RunLoop::main().setClock(nullptr);
}

void TracingTest::press(pf::Point p, int taps) {
    clock.advance(0.05);
    app->touch({pf::TouchPhase::Began, p, taps, clock.now()});
}

void TracingTest::move(pf::Point p) {
    clock.advance(0.05);
    app->touch({pf::TouchPhase::Moved, p, 1, clock.now()});
}

void TracingTest::release(pf::Point p) {
    clock.advance(0.05);
    app->touch({pf::TouchPhase::Ended, p, 1, clock.now()});
}

void TracingTest::drag(pf::Point from, pf::Point to) {
    press(from);
    for (int i = 1; i <= 4; ++i) {
        float t = static_cast<float>(i) / 4;
        // From (100, 100) to (110, 110) the moves land on 102.5, 105, 107.5 and 110, so the
        // release comes where the last move already was.
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(to);
}

}  // namespace tracemont::test
