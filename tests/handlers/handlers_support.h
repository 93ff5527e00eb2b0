#pragma once
// A headless game for the input-handler, dialog-panel and skip-overlay tests: the program's classes
// registered, a started game whose view lies in a 480 × 320 window, a context made as the
// application makes one (with a camera following the player and, when asked, an inventory), small
// rooms and items with rectangular sprites, rounds driven by hand, a hand-moved wall clock, and a
// rule on the game that notes every engine event the handlers dispatch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "tests/support/failures.h"
#include "tests/support/hand_driven_rounds.h"
#include "tests/support/logs.h"
#include "platform/ui/application.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/room_input_handler.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

// Handles every input event and notes it as "<name without kZu and Event> <target> <source>", "-"
// for none, with " quick" when the input event asks to be performed quickly.
class EventLog final : public ZuRule {
    PF_OBJECT(EventLog, ZuRule)
public:
    EventLog() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;
    std::vector<std::string> events;
    std::vector<pf::Ref<ZuNotification>> notifications;

private:
    pf::Ref<pf::Array> names_;
};

enum class Use { None, Usable, Draggable };

class HandlersTest : public ::testing::Test, protected HandDrivenRounds {
protected:
    HandlersTest();
    ~HandlersTest() override;

    ZuItem* makeItem(const std::string& name);
    // A room whose sprite is a rectangle of the size at (0, 0).
    ZuItem* makeRoom(const std::string& name, pf::Size size = {480, 320});
    // An item in the container item whose sprite is a rectangle of the size with its top-left corner
    // at the point.
    ZuItem* makeThing(const std::string& name, ZuItem* in, pf::Point at, pf::Size size, Use use);
    // An inventory panel item of the size, open at `open` and closed at `closed`, whose items stand
    // on 40-point squares from (50, 50), two to a column.
    ZuItem* makeInventory(const std::string& name, pf::Size size, pf::Point open, pf::Point closed);
    void giveSprite(ZuItem* item, pf::Size size);

    // The player's context, shown by the game view, its camera following the player in the room,
    // with the inventory when one is given; after two rounds everything shown has its layer, and the
    // inventory panel has slid to its closed position.
    void showContext(ZuItem* room, ZuItem* inventory = nullptr);
    ZuRoomInputHandler* roomHandler() const;
    ZuInventoryInputHandler* inventoryHandler() const;

    // Input events, queued with the game as the game view queues them and delivered in the next round.
    void click(pf::Point at, int taps = 1);
    // The next step of the current drag (the first one starts it), moving, ended or cancelled.
    void drag(pf::Point at);
    void drop(pf::Point at);
    void cancelDrag(pf::Point at);
    // The events noted since the last call.
    std::vector<std::string> takeEvents();

    pf::Ref<pf::Application> app;
    pf::Ref<ZuGame> game;
    pf::Ref<ZuGameUIView> view;
    pf::Ref<ZuItem> player;
    pf::Ref<ZuCamera> camera;
    pf::Ref<ZuContext> context;
    pf::Ref<EventLog> log = pf::make<EventLog>();

private:
    void queue(ZuInputEvent* event);
    void dragStep(pf::Point at, int state);
    pf::Ref<ZuDragEvent> lastDrag_;
};

// A hall with a box (usable), a key (draggable), a door (usable) and a statue (not usable), and a bag
// whose panel is closed in the bottom right corner and holds a coin (draggable) and a shell (usable).
class SceneTest : public HandlersTest {
protected:
    SceneTest();

    // Centres of the items in the root layer; the bag's items with the panel open.
    static constexpr pf::Point kBox{170, 170}, kKey{270, 170}, kDoor{370, 170}, kStatue{170, 260};
    static constexpr pf::Point kFloor{300, 260}, kOtherFloor{320, 280};
    static constexpr pf::Point kCoin{85, 85}, kShell{85, 125}, kOpenBag{40, 110};
    // The corner of the closed panel that shows, where no item of the bag lies; and another point of it.
    static constexpr pf::Point kClosedBag{460, 300}, kOtherClosedBag{465, 305};
    static constexpr pf::Point kBagOpen{20, 20}, kBagClosed{440, 280};

    ZuItem* hall;
    ZuItem* box;
    ZuItem* key;
    ZuItem* door;
    ZuItem* statue;
    ZuItem* bag;
    ZuItem* coin;
    ZuItem* shell;
};
