// How the handlers answer the context's dispatch (the first that accepts an event ends it), the
// modal handler, and the cells of the tables that no event can reach.

#include <vector>

#include "tests/handlers/handlers_support.h"
#include "zuvalo/presentation/modal_input_handler.h"

namespace {

using Events = std::vector<std::string>;

class HandlerDispatchTest : public SceneTest {};

TEST_F(HandlerDispatchTest, WhileModalNeitherTheInventoryNorTheRoomSeesAnyEvent) {
    auto* modal = pf::as<ZuModalInputHandler>(context->modalInputHandler());
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->isBlocking());
    context->setIsModal(true);
    click(kBox);
    click(kClosedBag);
    drag(kKey);
    drop(kDoor);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_FALSE(inventoryHandler()->isOpen());
    // The same click dispatches as soon as the mode is lifted, which shows that the silence above
    // came from the mode and not from the scene.
    context->setIsModal(false);
    click(kBox);
    EXPECT_EQ(takeEvents(), Events{"UseItemBeforeApproach box -"});
}

TEST_F(HandlerDispatchTest, TheHandlersAnswerWhetherTheyTookTheEvent) {
    // Each handler is asked directly, without the context's rule that the first taker ends the
    // dispatch. That is why a click on the closed panel counts for both the inventory and the
    // room.
    struct Case {
        const char* what;
        pf::Ref<ZuInputEvent> event;
        bool modal, inventory, room;
    };
    auto clickAt = [&](pf::Point at) { return ZuClickEvent::eventWithContextPointClickCount(context, at, 1); };
    auto dropAt = [&](pf::Point at) {
        auto event = pf::make<ZuDragEvent>();
        event->initWithContextPreviousDragEventPointState(context, nullptr, at, ZuDragEvent::kEnded);
        return event;
    };
    auto* modal = pf::as<ZuModalInputHandler>(context->modalInputHandler());
    const Case cases[] = {
        {"a click on the room", clickAt(kFloor), false, false, true},
        {"a click on the closed panel", clickAt(kClosedBag), false, true, true},
        {"a drop that no drag began", dropAt(kClosedBag), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The context has seen no drag: it ignores drag events that do not start one.
        context->setDragUserdata(nullptr);
        // The operation is called by name, so it has to be the one that fits the event's class.
        const char* op = pf::as<ZuClickEvent>(c.event.get()) ? "clickEvent:" : "dragEvent:";
        auto answer = [&](pf::Object* handler) {
            pf::Ref<pf::Object> result = pf::perform(handler, op, {c.event.get()});
            auto* yes = pf::as<pf::Number>(result.get());
            // No result, or one that is not a number, counts as a refusal.
            return yes && yes->boolValue();
        };
        EXPECT_EQ(answer(modal), c.modal);
        EXPECT_EQ(answer(inventoryHandler()), c.inventory);
        EXPECT_EQ(answer(roomHandler()), c.room);
        // The click on the panel opens it. isOpen changes at once, so closing it here, without
        // waiting for the slide, is enough for the next case to begin with a closed panel.
        inventoryHandler()->changeIsOpen(false);
    }
}

TEST_F(HandlerDispatchTest, EveryCellOfTheTablesNamesAnOperationOfItsHandler) {
    auto check = [](const ZuInputStateTable& table, pf::Object* handler) {
        for (const auto& row : table)
            for (const char* action : row) {
                // An empty cell names no operation. The others hold selector names as plain text,
                // which the compiler cannot check, so a misspelt one shows up here and not at the
                // first event that reaches it.
                if (!action) continue;
                EXPECT_TRUE(pf::respondsToSelector(handler, pf::sel(action))) << action;
            }
    };
    check(ZuRoomInputHandler::stateTable(), roomHandler());
    check(ZuInventoryInputHandler::stateTable(), inventoryHandler());
}

TEST_F(HandlerDispatchTest, ReachingACellThatNoEventCanReachStopsTheProgram) {
    auto dict = pf::MutableDictionary::make();
    dict->setObjectForKey(box, kZuOldKey);
    auto event = ZuClickEvent::eventWithContextPointClickCount(context, kBox, 1);
    // The casts give the list one element type, which could not be deduced from pointers to two
    // different classes. Two handlers times three event types make six calls that must fail.
    for (ZuBaseInputHandler* handler : {static_cast<ZuBaseInputHandler*>(roomHandler()),
                                        static_cast<ZuBaseInputHandler*>(inventoryHandler())})
        for (int type : {kZuSingleClick, kZuDoubleClick, kZuDragStart})
            EXPECT_TRUE(failsWith([&] { handler->driveStateMachineWithEventTypeDictPointEvent(type, dict, {}, event); },
                                  "Abstract Method"))
                << handler->description() << " type " << type;
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(HandlerDispatchTest, TheBaseHandlerHasNoTableOfItsOwn) {
    auto base = pf::make<ZuBaseInputHandler>();
    base->initWithContext(context);
    // With a context and a container in place, what is left to stop the click is the missing
    // table.
    base->changeToContainer(zuContainer(*hall));
    EXPECT_TRUE(failsWith([&] { base->clickEvent(ZuClickEvent::eventWithContextPointClickCount(context, kBox, 1)); },
                          "Abstract Method"));
}

TEST_F(HandlerDispatchTest, AHandlerWithoutAContainerFindsNothing) {
    // Made with a context but without changeToContainer, so the calls below must cope with a null
    // container: no item is hit, a point comes back unconverted, the wrap layer stays empty, and a
    // click still walks, with neither target nor source.
    auto loose = pf::make<ZuRoomInputHandler>();
    loose->initWithContext(context);
    EXPECT_EQ(loose->topUsableChildItemAtPointInLayer(kBox, context->rootLayer()), nullptr);
    EXPECT_EQ(loose->convertPointToRoomLayer(kBox), kBox);
    loose->tick(game->currentTime());
    EXPECT_EQ(loose->superlayer()->wrappedLayer(), nullptr);
    loose->clickEvent(ZuClickEvent::eventWithContextPointClickCount(context, kBox, 1));
    EXPECT_EQ(takeEvents(), Events{"WalkTo - -"});
}

TEST_F(HandlerDispatchTest, AContainerItemThatShowsNothingIsNeverHit) {
    // The bag is no longer shown: no tap lands on it, open or closed.
    bag->didBecomeInactive();
    EXPECT_EQ(zuSpriteLayer(*bag), nullptr);
    auto tap = ZuClickEvent::eventWithContextPointClickCount(context, kClosedBag, 1);
    // Asked directly, since through the context the room would get the tap next and hide the
    // inventory's refusal.
    EXPECT_FALSE(inventoryHandler()->clickEvent(tap));
    EXPECT_EQ(inventoryHandler()->topUsableChildItemAtPointInLayer(kClosedBag, context->rootLayer()), nullptr);
}

}  // namespace
