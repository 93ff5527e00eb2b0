/*
 * Puts a parsed room on show for tests and feeds it input by hand. Set-up installs a logging rule
 * and a view on the started game; show then parses a description, makes a context and moves it to
 * the room. The click, drag and handler helpers all go through that context, so show has to run
 * before them. Whatever the handlers dispatch under a listed name reaches the log, and a test
 * reads it back with takeEvents.
 */
#include "tests/demo_language/room_support.h"

#include "apps/demo/engine/event_names.h"
#include "platform/foundation/run_loop.h"

namespace demo_test {

PF_DEFINE_CLASS(EventLog)

const char* const kHall = R"(
Item hall {
    PolygonSprite default { setRect: Rect (0, 0, 480, 320); }
    ItemState default { ShowSpriteBehavior: default }
    RoomRole { viewOrigins = Dict { left = (0, 0) right = (100, 0) } }
    Item box {
        position = (150, 150)
        PolygonSprite default { setRect: Rect (0, 0, 40, 40); }
        ItemState default { ShowSpriteBehavior: default }
        UsableRole { canBeUsedAlone = YES }
    }
    Item key {
        position = (250, 150)
        PolygonSprite default { setRect: Rect (0, 0, 40, 40); }
        ItemState default { ShowSpriteBehavior: default }
        UsableRole { Draggable { opacity = 0.7 } }
    }
    Item statue {
        position = (150, 240)
        PolygonSprite default { setRect: Rect (0, 0, 40, 40); }
        ItemState default { ShowSpriteBehavior: default }
    }
}
)";

pf::Ref<pf::Array> EventLog::notificationNames() {
    std::vector<pf::Ref<pf::Object>> list;
    for (const std::string& n : names) list.emplace_back(pf::str(n));
    return pf::Array::withVector(list);
}

bool EventLog::executeWithNotification(demo::ZuNotification* n) {
    events.push_back(n->nameText() + " " + (n->target() ? n->target()->nameText() : "-"));
    // The reference keeps the notification alive past its dispatch, so a test can examine it
    // later.
    notifications.emplace_back(n);
    // Runs after the event is stored, so a callback that reads events finds this one at the end.
    if (onEvent) onEvent(*n);
    return handles;
}

void EventLog::describe(pf::ClassBuilder<EventLog>&) {}

void DemoRoom::SetUp() {
    DemoLanguage::SetUp();
    // The base set-up installs the same registry for each test, so the class is added to it once
    // per process, and only after that set-up has run.
    static bool added = [] {
        pf::ClassRegistry::current().add(EventLog::staticClass());
        return true;
    }();
    (void)added;
    pf::RunLoop::main().setClock(&clock);
    view = pf::makeView<demo::ZuGameUIView>({{0, 0}, {480, 320}});
    game->setView(view);
    log = pf::make<EventLog>();
    log->names = {kZuWalkToEvent,       demo::kZuWalkQuicklyToEvent, kZuLookAtItemEvent,
                  kZuUseItemBeforeApproachEvent, kZuStartDragEvent, kZuDraggingEvent,
                  kZuEndDragEvent,      kZuDescribeItemEvent,       kZuOffDescribeItemEvent,
                  kZuAboutToUseItemWithEvent, kZuOffUseItemWithEvent, kZuUseItemWithBeforeApproachEvent,
                  kZuPlaceItemEvent,    kZuDialogChoiceEvent};
    game->installRule(log);
}

void DemoRoom::TearDown() {
    // context is null when the test never called show. The room is left while the view still has
    // its context.
    if (context) context->changeToRoom(nullptr, nullptr);
    if (view) view->changeToContext(nullptr);
    context = nullptr;
    lastDrag_ = nullptr;
    DemoLanguage::TearDown();
    // Coming after the base tear-down, this also drops performs queued for the view while the game
    // stops.
    pf::RunLoop::main().cancelPerforms(view);
    // The clock is a member of the fixture, so the run loop must let go of it before the fixture
    // is destroyed.
    pf::RunLoop::main().setClock(nullptr);
}

void DemoRoom::show(const std::string& description, const std::string& room, const std::string& viewOrigin,
                    const std::string& player) {
    // A failed assertion returns from this function alone; the calling test goes on without the
    // new context.
    ASSERT_TRUE(demo::ZuParser::parser()->parseString(pf::str(description))) << error();
    game->awakeNewItemsFromZu();
    context = pf::make<demo::ZuContext>();
    context->initWithPlayer(player.empty() ? nullptr : item(player));
    view->changeToContext(context);
    context->changeToRoom(item(room), pf::str(viewOrigin));
}

demo::ZuItem* DemoRoom::item(const std::string& name) const { return game->itemWithName(name); }

demo::ZuRoomInputHandler* DemoRoom::roomHandler() const {
    return pf::as<demo::ZuRoomInputHandler>(context->roomInputHandler());
}

demo::ZuDialogInputHandler* DemoRoom::dialogHandler() const {
    return pf::as<demo::ZuDialogInputHandler>(context->dialogInputHandler());
}

bool DemoRoom::click(pf::Point at, int taps) {
    return context->clickEvent(ZuClickEvent::eventWithContextPointClickCount(context, at, taps));
}

bool DemoRoom::dragStep(pf::Point at, int state) {
    auto event = pf::make<ZuDragEvent>();
    event->initWithContextPreviousDragEventPointState(context, lastDrag_, at, state);
    // Moving steps form a chain: in drag, drag, drop the first has no previous event, the second
    // has the first, and the drop has the second. An end or a cancel clears the link, so the next
    // drag starts afresh.
    lastDrag_ = state == ZuDragEvent::kMoving ? event : nullptr;
    return context->dragEvent(event);
}

bool DemoRoom::drag(pf::Point at) { return dragStep(at, ZuDragEvent::kMoving); }
bool DemoRoom::drop(pf::Point at) { return dragStep(at, ZuDragEvent::kEnded); }
bool DemoRoom::cancelDrag(pf::Point at) { return dragStep(at, ZuDragEvent::kCancelled); }

// Empties the texts but not notifications, which keeps growing through the test.
std::vector<std::string> DemoRoom::takeEvents() { return std::exchange(log->events, {}); }

void DemoRoom::tap(pf::View* on, pf::Point at) {
    pf::Ref<pf::ViewTouch> touch = pf::ViewTouch::create({pf::TouchPhase::Began, at, 1, clock.now()}, on, view);
    on->touchesBegan(*touch);
    touch->update({pf::TouchPhase::Ended, at, 1, clock.now()});
    on->touchesEnded(*touch);
}

void DemoRoom::round() {
    // Moves the link's time alone; clock, which stamps touches and serves the run loop, stays put.
    now += 1.0 / 30;
    game->link()->refresh(now);
    game->link()->refresh(now);
}

}  // namespace demo_test
