// Saving and loading: what the handlers, the dialog panel and the skip handler code, and how they
// come back: the inventory panel closed, an open dialog panel and a shown skip overlay shown again.

#include <vector>

#include "tests/handlers/handlers_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/modal_input_handler.h"
#include "zuvalo/presentation/skip_overlay.h"

namespace {

// Vectors compare element by element, so a key that is added, dropped or moved in a class's list
// makes the expectations below fail.
std::vector<std::string> keysOf(const pf::Class& cls) {
    std::vector<std::string> keys;
    pf::Ref<pf::MutableArray> list = ZuCodingReflective::encodeKeysFor(cls);
    for (const pf::Ref<pf::Object>& key : list->items()) keys.push_back(key->description());
    return keys;
}

using Keys = std::vector<std::string>;

// The inventory handler lists its two positions ahead of the two keys the room handler has. No
// list holds isOpen, an item or a wrap layer, which is why the load tests below check that these
// are found or made again.
TEST(HandlerCodingKeys, EachClassCodesItsFieldsLessTheRebuiltViewsAndLayers) {
    EXPECT_EQ(keysOf(ZuRoomInputHandler::staticClass()), (Keys{"context", "container"}));
    EXPECT_EQ(keysOf(ZuInventoryInputHandler::staticClass()),
              (Keys{"closedPosition", "openPosition", "context", "container"}));
    EXPECT_EQ(keysOf(ZuModalInputHandler::staticClass()), (Keys{"context", "isBlocking"}));
    EXPECT_EQ(keysOf(ZuDialogController::staticClass()),
              (Keys{"delegate", "context", "choiceObjects", "localizedChoices"}));
    EXPECT_EQ(keysOf(ZuSkippableHandler::staticClass()), (Keys{"activeCounter", "view"}));
}

class HandlerCodingTest : public SceneTest {
protected:
    // Saves the game, stops it and wakes the loaded one, as the application does.
    pf::Ref<ZuGame> saveAndLoad() {
        pf::Ref<pf::Data> saved = ZuEncode(game);
        // A gtest ASSERT needs a void function, so these are EXPECTs and the caller must itself
        // assert that the returned game is not null.
        EXPECT_TRUE(saved);
        game->stop();
        pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
        EXPECT_TRUE(loaded);
        if (loaded) loaded->awakeFromCoder();
        return loaded;
    }
    // Reaches the context through the view that came with the loaded game, since the fixture's own
    // `view` and `context` still mean the old one. Gives null when the game's view is of another
    // class.
    static ZuContext* contextOf(ZuGame* loaded) {
        auto* shown = pf::as<ZuGameUIView>(loaded->view());
        return shown ? shown->context() : nullptr;
    }
};

TEST_F(HandlerCodingTest, ALoadedInventoryPanelIsClosedAtTheSavedPositions) {
    click(kClosedBag);
    // The slide lasts 0.2 seconds, so after 0.3 the panel is saved fully open, and being closed
    // after loading cannot be a copy of the saved state.
    advance(0.3);
    ASSERT_TRUE(inventoryHandler()->isOpen());
    pf::Ref<ZuGame> loaded = saveAndLoad();
    ASSERT_TRUE(loaded);
    ZuContext* woken = contextOf(loaded);
    ASSERT_NE(woken, nullptr);
    auto* handler = pf::as<ZuInventoryInputHandler>(woken->inventoryInputHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->context(), woken);
    EXPECT_EQ(handler->openPosition(), kBagOpen);
    EXPECT_EQ(handler->closedPosition(), kBagClosed);
    ASSERT_NE(handler->container(), nullptr);
    // Items are looked up in the loaded game, so a handler still holding an item of the old one
    // would fail here.
    EXPECT_EQ(handler->item(), loaded->itemWithName("bag"));
    EXPECT_FALSE(handler->isOpen());
    EXPECT_EQ(handler->superlayer()->position(), kBagClosed);
    EXPECT_NE(handler->superlayer(), inventoryHandler()->superlayer()) << "the wrap layer is made anew";
    EXPECT_EQ(handler->superlayer()->superlayer(), woken->rootLayer());
    auto* room = pf::as<ZuRoomInputHandler>(woken->roomInputHandler());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->item(), loaded->itemWithName("hall"));
    EXPECT_EQ(room->superlayer()->valueForKey("ZuName")->description(), "roomSuperlayer");
}

TEST_F(HandlerCodingTest, TheModalModeIsKept) {
    context->setIsModal(true);
    pf::Ref<ZuGame> loaded = saveAndLoad();
    ASSERT_TRUE(loaded);
    auto* modal = pf::as<ZuModalInputHandler>(contextOf(loaded)->modalInputHandler());
    ASSERT_NE(modal, nullptr);
    // The scene's modal handler starts out not blocking, so true here is the saved value and not a
    // default.
    EXPECT_TRUE(modal->isBlocking());
    EXPECT_EQ(modal->context(), contextOf(loaded));
}

TEST_F(HandlerCodingTest, AShownSkipOverlayIsShownAgain) {
    context->activateSkippable();
    // Activated twice so that the saved value is a count of 2, which a mere on or off flag could
    // not give back.
    context->activateSkippable();
    pf::Ref<ZuGame> loaded = saveAndLoad();
    ASSERT_TRUE(loaded);
    auto* shown = pf::as<ZuGameUIView>(loaded->view());
    auto* skip = pf::as<ZuSkippableHandler>(shown->skippableHandler());
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->activeCounter(), 2);
    EXPECT_EQ(skip->view(), shown);
    // The overlay is not among the coded keys, only the counter and the view are, so it has been
    // made again after loading.
    ASSERT_NE(skip->skippableView(), nullptr);
    EXPECT_EQ(skip->skippableView()->superview(), shown);
}

TEST_F(HandlerCodingTest, AnOpenDialogPanelIsShownAgainWhenTheLoadedViewGetsItsFrame) {
    auto dialog = pf::make<ZuDialog>();
    dialog->initWithName("greeting");
    for (const char* name : {"hello", "goodbye"}) {
        auto choice = pf::make<ZuChoice>();
        choice->initWithName(name);
        choice->setEnabled(true);
        dialog->addChoice(choice);
        // Registered in the game as well, so that a choice held by the loaded panel can be
        // compared with the one the loaded game finds by name.
        game->choicesByName()->setObjectForKey(choice, pf::str(name));
    }
    game->dialogsByName()->setObjectForKey(dialog, pf::str("greeting"));
    context->resumeDialog(dialog);

    pf::Ref<ZuGame> loaded = saveAndLoad();
    ASSERT_TRUE(loaded);
    auto* shown = pf::as<ZuGameUIView>(loaded->view());
    auto* panel = pf::as<ZuDialogController>(contextOf(loaded)->dialogController());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isOpen());
    auto* views = pf::as<ZuDefaultDialogInputHandlerDelegate>(panel->delegate());
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->nibName(), "ZuDialog");
    EXPECT_EQ(views->dialogView()->superview(), nullptr) << "not shown before the view has its frame";

    loaded->start();
    shown->setFrame({{0, 0}, {480, 320}});
    EXPECT_EQ(views->dialogView()->superview(), shown);
    // The panel spans the width and rests on the bottom edge: its top is 320 - 133 = 187, and 187
    // + 133 gives 320 again.
    EXPECT_EQ(views->dialogView()->frame(), (pf::Rect{{0, 320 - 133}, {480, 133}}));
    EXPECT_EQ(views->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(panel->choiceObjects()->objectAtIndex(1), loaded->choiceWithName("goodbye"));
}

}  // namespace
