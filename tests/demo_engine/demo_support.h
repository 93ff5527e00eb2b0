#pragma once
// A headless Demo world for the tests: the Demo's registry, a started game driven round by round
// with its view, a sprite that is opaque over a rectangle and a rule that notes what it sees.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/game_view.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/rule.h"
#include "zuvalo/presentation/input_event.h"

namespace demo_test {

// The message of the failure the call raises, or "no failure".
std::string failureOf(const std::function<void()>& call);

// The program's registry with the platform's, the coding and the Demo's classes and the test classes.
void installDemoRegistry();

// Opaque over its rectangle (in its layer's coordinates, the layer at the item's origin).
class RectSprite final : public demo::ZuSprite {
    PF_OBJECT(RectSprite, demo::ZuSprite)
public:
    RectSprite() = default;
    static pf::Ref<RectSprite> make(const std::string& name, pf::Rect rect);
    pf::Layer* layer() override;
    bool containsOpaquePoint(pf::Point p) override;
    pf::Rect contentBounds() override { return rect_; }
    bool isAnimated() override { return frames_ > 1; }
    void animationTickAfterTimeElapsed(double t) override { ticks.push_back(t); }

    pf::Rect rect_;
    int frames_ = 1;
    std::vector<double> ticks;

private:
    static void describe(pf::ClassBuilder<RectSprite>& c);
};

// Notes every event it is offered and handles those it is told to.
class RecordingRule final : public demo::ZuRule {
    PF_OBJECT(RecordingRule, demo::ZuRule)
public:
    RecordingRule() = default;
    static pf::Ref<RecordingRule> answering(std::vector<std::string> names, bool handles = false);
    pf::Ref<pf::Array> notificationNames() override;
    bool executeWithNotification(demo::ZuNotification* n) override;

    struct Seen {
        std::string name;
        demo::ZuItem* target;
        demo::ZuItem* source;
        pf::Point oldPosition;
    };
    std::vector<Seen> seen;
    std::vector<std::string> names;
    bool handles = false;

private:
    static void describe(pf::ClassBuilder<RecordingRule>& c);
};

// Stands in for the room's input handler: notes the events it is offered and takes them all.
class ZuRoomInputHandler final : public ZuCodingReflective {
    PF_OBJECT(ZuRoomInputHandler, ZuCodingReflective)
public:
    ZuRoomInputHandler() = default;
    struct Seen {
        std::string kind;
        pf::Point point;
        int detail;
    };
    std::vector<Seen> seen;

private:
    static void describe(pf::ClassBuilder<ZuRoomInputHandler>& c);
};

// A named item with a "default" state whose idle behaviour shows the sprite "default" over the
// rectangle, at a position.
pf::Ref<demo::ZuItem> makeItem(const std::string& name, pf::Rect spriteRect = {{0, 0}, {10, 10}},
                               pf::Point position = {0, 0});

class DemoWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One round, `dt` seconds after the last.
    void round(double dt = 1.0 / 30);
    // A room of the size, awake and on show in a context whose player is `player` (when given).
    pf::Ref<demo::ZuItem> showRoom(pf::Size size, const std::vector<pf::Ref<demo::ZuItem>>& children,
                                   demo::ZuItem* player = nullptr);

    pf::Ref<demo::ZuGame> game;
    demo::ZuContext* context() const { return view()->context(); }
    demo::ZuGameUIView* view() const { return pf::as<demo::ZuGameUIView>(game->view()); }
    double now = 100;
};

}  // namespace demo_test
