// Usable items and the picture the player drags of them.

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/drag_target_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

// Fixture with one draggable that already carries a bitmap. The bitmap is made with init alone and
// has no image path, since these tests only ask whether it is attached, not what it shows.
class DraggableTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        bitmap = pf::make<ZuBitmap>();
        bitmap->init();
        draggable = pf::make<ZuDraggable>();
        draggable->init();
        draggable->setBitmap(bitmap);
    }
    pf::Ref<ZuBitmap> bitmap;
    pf::Ref<ZuDraggable> draggable;
};

TEST_F(DraggableTest, ADragShowsTheBitmapAtHalfOpacityOnOneLayer) {
    pf::Layer* layer = draggable->startDrag();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->delegate(), bitmap.get());
    EXPECT_EQ(layer->opacity(), 0.5f);
    EXPECT_EQ(draggable->layer(), layer);
    // Clearing the delegate by hand leaves a mark: if the second startDrag set the layer up
    // afresh, the bitmap would be back as its delegate.
    layer->setDelegate(nullptr);  // a second start must not attach the bitmap again
    EXPECT_EQ(draggable->startDrag(), layer);
    EXPECT_EQ(layer->delegate(), nullptr);
}

TEST_F(DraggableTest, EndingADragTakesTheLayerAwayAndTheNextDragGetsANewOne) {
    auto root = pf::make<pf::Layer>();
    // The Ref keeps the first layer alive after endDrag. Its delegate can then still be read, and
    // its address cannot be reused by the second layer, which would spoil the comparison below.
    pf::Ref<pf::Layer> first(draggable->startDrag());
    root->addSublayer(first);
    draggable->endDrag();
    EXPECT_TRUE(root->sublayers().empty());
    EXPECT_EQ(first->delegate(), nullptr);
    EXPECT_EQ(draggable->layer(), nullptr);
    draggable->endDrag();  // no drag: nothing to do
    // Set between two drags, so the new value has to be picked up when the next layer is made: 0.8
    // in place of the 0.5 seen without a setting.
    draggable->setOpacity(0.8f);
    pf::Layer* second = draggable->startDrag();
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->opacity(), 0.8f);
}

TEST_F(DraggableTest, ADraggableWithoutABitmapDragsAnEmptyLayer) {
    draggable->setBitmap(nullptr);
    pf::Layer* layer = draggable->startDrag();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->delegate(), nullptr);
    draggable->endDrag();
    EXPECT_EQ(draggable->layer(), nullptr);
}

TEST_F(DraggableTest, ASavedDraggableKeepsItsPictureButNotItsDrag) {
    draggable->setOpacity(0.25f);
    // The drag is running while the draggable is encoded; without it the null layer of the copy
    // would prove nothing.
    draggable->startDrag();
    pf::Ref<pf::Object> loaded = ZuDecode(ZuEncode(draggable));
    auto* copy = pf::as<ZuDraggable>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->opacity(), 0.25f);
    EXPECT_NE(copy->bitmap(), nullptr);
    EXPECT_EQ(copy->layer(), nullptr);
}

TEST_F(AspectsTest, AnItemIsUsableWithAUsableAspectAndDraggableWithADraggable) {
    ZuItem* key = makeItem("key");
    ZuItem* door = makeItem("door");
    // Asks by selector name through pf::perform, which hands back a boxed value, hence the unbox.
    auto isSo = [](ZuItem* item, const char* question) { return pf::unbox<bool>(pf::perform(item, question)); };
    EXPECT_FALSE(isSo(key, "isUsable"));
    EXPECT_FALSE(isSo(key, "isDraggable"));
    EXPECT_EQ(pf::perform(key, "usable"), nullptr);
    // The aspect alone makes the item usable; it becomes draggable only once the aspect holds a
    // draggable.
    auto* usable = aspectOf<ZuUsableAspect>(key);
    EXPECT_TRUE(isSo(key, "isUsable"));
    EXPECT_FALSE(isSo(key, "isDraggable"));
    auto draggable = pf::make<ZuDraggable>();
    draggable->init();
    usable->setDraggable(draggable);
    EXPECT_TRUE(isSo(key, "isDraggable"));
    EXPECT_EQ(pf::perform(key, "usable"), usable);

    EXPECT_EQ(pf::perform(door, "dragTarget"), nullptr);
    auto* target = aspectOf<ZuDragTargetAspect>(door);
    EXPECT_EQ(pf::perform(door, "dragTarget"), target);
}

TEST_F(AspectsTest, ADescriptionFileGivesAUsableItemItsDraggablePicture) {
    // The key names a bitmap but no opacity and the coin an opacity but no bitmap, so the key also
    // shows the default of 0.5.
    loadText("hall.zu",
             "Item hall {\n"
             "  Item .key { @Usable { draggable = Draggable { Bitmap: \"key.png\" } } }\n"
             "  Item .coin { @Usable { draggable = Draggable { opacity = 0.9 } } }\n"
             "  Item .door { @DragTarget { } }\n"
             "}\n");
    auto draggableOf = [&](const char* name) {
        auto* usable = game->itemWithName(name)->aspect<ZuUsableAspect>();
        return usable ? usable->draggable() : nullptr;
    };
    ZuDraggable* key = draggableOf("hall.key");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->bitmap(), nullptr);
    EXPECT_EQ(key->bitmap()->imagePath()->str(), "key.png");
    EXPECT_EQ(key->opacity(), 0.5f);
    ASSERT_NE(draggableOf("hall.coin"), nullptr);
    // 0.9 has no exact binary form, so this comparison allows for rounding, while 0.5 above is
    // exact.
    EXPECT_FLOAT_EQ(draggableOf("hall.coin")->opacity(), 0.9f);
    EXPECT_NE(game->itemWithName("hall.door")->aspect<ZuDragTargetAspect>(), nullptr);
}

}  // namespace
