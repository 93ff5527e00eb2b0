// The context with the real handlers and skip handler in place of the stand-ins: the
// room's and the inventory's layers end up in the handlers' wrap layers, and the skip overlay's count.

#include "tests/context/context_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"

namespace {

// Shows a hero in a hall through a camera and then opens the pack as the inventory, so that both
// handlers have a layer to place.
class RealHandlersTest : public ContextTest {
protected:
    RealHandlersTest() {
        useRealHandlers();
        auto skip = pf::make<ZuSkippableHandler>();
        // The skip handler is given the view and the view is given the handler, so that each can
        // reach the other.
        skip->initWithGameUIView(view);
        view->setSkippableHandler(skip);
        hall = makeRoom("hall", {1000, 600});
        hero = makeThing("hero", hall, {200, 100});
        pack = makeItem("pack");
        // The aspect has to be there before changeToInventory looks it up below; the sprite gives
        // the pack the layer that the first test follows.
        pack->addOrCreateAspectOfClass(ZuInventoryAspect::staticClass());
        giveSprite(pack, {300, 60});
        camera = makeCamera("hallCam", hero);
        context = showContext(hero, camera);
        context->changeToInventory(pack->aspect<ZuInventoryAspect>());
    }

    ZuItem* hall = nullptr;
    ZuItem* hero = nullptr;
    ZuItem* pack = nullptr;
    pf::Ref<ZuCamera> camera;
    pf::Ref<ZuContext> context;
};

TEST_F(RealHandlersTest, TheRoomAndTheInventoryShowInTheHandlersWrapLayers) {
    runRounds(3);
    EXPECT_EQ(sublayerNames(context->rootLayer()), (std::vector<std::string>{"tiltLayer", "inventorySuperlayer"}));
    std::vector<std::string> inCamera = sublayerNames(camera->layer());
    // If the room's own layer were still a direct child of the camera's layer, it would be counted
    // here as a third.
    ASSERT_EQ(inCamera.size(), 2u) << "the room's layer left the camera layer for the room handler's";
    EXPECT_EQ(inCamera[0], "roomSuperlayer");
    EXPECT_EQ(camera->layer()->sublayers()[1].get(), context->pathFinderLayer());

    pf::Layer* room = hall->aspect<ZuSpriteAspect>()->layer();
    ASSERT_NE(room, nullptr);
    // Parents are compared by pointer, so a different layer that merely had the right name would
    // not pass.
    EXPECT_EQ(room->superlayer(), camera->layer()->sublayers()[0].get());
    pf::Layer* inventory = pack->aspect<ZuSpriteAspect>()->layer();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->superlayer(), context->rootLayer()->sublayers()[1].get());
}

TEST_F(RealHandlersTest, TheSkipOverlaysCountNeverFallsBelowZero) {
    pf::Object* skip = view->skippableHandler();
    ASSERT_NE(skip, nullptr);
    auto active = [&] { return pf::as<pf::Number>(pf::perform(skip, "isActive").get())->boolValue(); };
    // The count must stay at 0 here. Had it dropped to -1, the activation that follows would only
    // bring it back to 0 and the overlay would not be active.
    context->deactivateSkippable();
    context->activateSkippable();
    EXPECT_TRUE(active()) << "a deactivation without an activation counts for nothing";
    // From 1 the count goes to 2 and back to 1, which is still active; only the last deactivation
    // brings it to 0.
    context->activateSkippable();
    context->deactivateSkippable();
    EXPECT_TRUE(active()) << "nested blocks share one overlay";
    context->deactivateSkippable();
    EXPECT_FALSE(active());
}

}  // namespace
