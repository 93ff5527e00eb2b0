#pragma once
// A room described in the Demo's language, on show in a context of the Demo's 480 × 320 game view,
// with a rule on the game that notes every engine event the handlers dispatch. Taps and drags
// reach the context as input events, as the game view hands them on; or as touches on a view,
// delivered in the next round. Rounds and delayed performs run on hand-moved clocks.

#include <string>
#include <vector>

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/input/dialog_input_handler.h"
#include "apps/demo/engine/input/room_input_handler.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/rule.h"
#include "apps/demo/engine/game_view.h"
#include "platform/foundation/clock.h"
#include "tests/demo_language/support.h"

namespace demo_test {

// Notes every event it is offered as "<name> <target>" ("-" for none) and handles those it is told to.
class EventLog final : public demo::ZuRule {
    PF_OBJECT(EventLog, demo::ZuRule)
public:
    EventLog() = default;
    pf::Ref<pf::Array> notificationNames() override;
    bool executeWithNotification(demo::ZuNotification* notification) override;

    std::vector<std::string> names;
    bool handles = true;
    std::vector<std::string> events;
    std::vector<pf::Ref<demo::ZuNotification>> notifications;
    // Called as each event is noted.
    std::function<void(demo::ZuNotification&)> onEvent;

private:
    static void describe(pf::ClassBuilder<EventLog>& c);
};

class DemoRoom : public DemoLanguage {
protected:
    void SetUp() override;
    void TearDown() override;

    // Parses the text (failing the test when it does not parse), wakes what it declared and shows
    // the room at the view origin in a context for the player (none when empty).
    void show(const std::string& description, const std::string& room, const std::string& viewOrigin,
              const std::string& player = "");
    demo::ZuItem* item(const std::string& name) const;
    demo::ZuRoomInputHandler* roomHandler() const;
    demo::ZuDialogInputHandler* dialogHandler() const;

    // What the game view hands the context; each answers whether a handler took it.
    bool click(pf::Point at, int taps = 1);
    // The next step of the current drag (the first one starts it), moving, ended or cancelled.
    bool drag(pf::Point at);
    bool drop(pf::Point at);
    bool cancelDrag(pf::Point at);
    // The events noted since the last call.
    std::vector<std::string> takeEvents();
    // A touch that begins and lifts at the point of the view's window (the game view's coordinates).
    void tap(pf::View* on, pf::Point at);
    // One round, 1/30 s after the last.
    void round();

    pf::ManualClock clock{50};
    double now = 100;
    pf::Ref<demo::ZuGameUIView> view;
    pf::Ref<demo::ZuContext> context;
    pf::Ref<EventLog> log;

private:
    bool dragStep(pf::Point at, int state);
    pf::Ref<ZuDragEvent> lastDrag_;
};

// A hall (480 × 320, view origins "left" at (0, 0) and "right" at (100, 0)) holding a usable box of
// 40 × 40 at (150, 150), a draggable key of 40 × 40 at (250, 150) and a statue of 40 × 40 at
// (150, 240) that is not usable.
extern const char* const kHall;

}  // namespace demo_test
