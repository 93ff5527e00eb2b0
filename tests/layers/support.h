#pragma once
// Delegates, a hand-driven animation clock and pixel probes for the layer tests.

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/run_loop.h"
#include "platform/graphics/canvas.h"
#include "platform/layers/animation.h"
#include "platform/layers/animation_clock.h"
#include "platform/layers/layer.h"
#include "tests/support/screen_layer.h"
#include "tests/graphics/pixels.h"

// Fills the layer's bounds in its colour and counts how often it was asked to.
class FillingDelegate : public pf::Object {
    PF_OBJECT(FillingDelegate, pf::Object)
public:
    FillingDelegate() = default;
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);
    int draws = 0;
    pf::Ref<pf::Color> colour = pf::Color::rgba(1, 0, 0);

private:
    static void describe(pf::ClassBuilder<FillingDelegate>& c);
};

// Draws one line of text the way a text layer does: bottom-up, vertically centred.
class BottomUpTextDelegate : public pf::Object {
    PF_OBJECT(BottomUpTextDelegate, pf::Object)
public:
    BottomUpTextDelegate() = default;
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);
    std::string text = "T";
    float size = 40;

private:
    static void describe(pf::ClassBuilder<BottomUpTextDelegate>& c);
};

// Records the animation ends it is told of.
class StopRecorder : public pf::Object {
    PF_OBJECT(StopRecorder, pf::Object)
public:
    StopRecorder() = default;
    struct Stop {
        pf::Ref<pf::BasicAnimation> animation;
        bool finished;
    };
    void animationDidStopFinished(pf::BasicAnimation* a, bool finished) { stops.push_back({a, finished}); }
    std::vector<Stop> stops;

private:
    static void describe(pf::ClassBuilder<StopRecorder>& c);
};

// Gives the main run loop, whose clock animations run on, a clock moved by hand for the length of
// a test; every queued animation end is delivered before the next test starts.
struct FakeClockTest : ::testing::Test {
    pf::ManualClock clock{100};
    FakeClockTest() { pf::RunLoop::main().setClock(&clock); }
    double now() const { return clock.now(); }
    void advance(double seconds) { clock.advance(seconds); }
    ~FakeClockTest() override {
        pf::layers::tick(1e9);
        pf::RunLoop::main().setClock(nullptr);
    }
};

// A layer with the given frame and colour.
pf::Ref<pf::Layer> colouredLayer(pf::Rect frame, float r, float g, float b);
