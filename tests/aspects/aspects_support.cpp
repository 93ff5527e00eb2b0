/*
 * Builds small worlds for the aspect tests on top of a started game. Rooms and walkable areas are
 * shown items with further aspects added, and showRect gives an item its shape. loadText takes the
 * other way in and builds items from description text.
 */
#include "tests/aspects/aspects_support.h"

#include "tests/support/aspect_classes.h"
#include "tests/support/world_building.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/walkable_area_aspect.h"

void AspectsTest::SetUp() {
    WorldTest::SetUp();
    // The aspect classes are added before the game starts, so no test's game runs without them.
    addAspectClassesOnce();
    startGame();
}

void AspectsTest::TearDown() {
    WorldTest::TearDown();
}

ZuItem* AspectsTest::makeShownItem(const std::string& name) {
    ZuItem* shown = makeItem(name);
    ZuSpriteAspect::of(*shown);  // there before the item becomes active, so it gets a layer
    context->visible->addObject(shown);
    return shown;
}

ZuItem* AspectsTest::makeRoom(const std::string& name) {
    ZuItem* room = makeShownItem(name);
    aspectOf<ZuRoomAspect>(room);
    return room;
}

void AspectsTest::showRect(ZuItem* item, pf::Rect rect, float depthOffset) {
    pf::Ref<ZuSprite> sprite = rectSprite("look", rect);
    sprite->setZOrderingYOffset(depthOffset);
    ZuSpriteAspect* sprites = ZuSpriteAspect::of(*item);
    sprites->addSprite(sprite);
    // The sprite is picked by its name, so it has to be added first.
    sprites->changeToSpriteWithNameScaleFactor(pf::str("look"), 1);
}

ZuItem* AspectsTest::makeWalkableArea(const std::string& name, ZuItem* room, pf::Rect rect, float backScale,
                                      float frontScale) {
    ZuItem* area = makeShownItem(name);
    auto* walkable = aspectOf<ZuWalkableAreaAspect>(area);
    walkable->setBackScale(backScale);
    walkable->setFrontScale(frontScale);
    positionOf(area)->setPoint(rect.origin);
    // The item's position already carries the rectangle's origin, so the sprite starts at (0, 0).
    // With the origin in both, an area at (10, 20) would show at (20, 40).
    showRect(area, {{0, 0}, rect.size});
    area->setNestedIn(room);
    return area;
}

std::string AspectsTest::namesIn(const ZuContainerAspect* container) {
    std::string names;
    // The cast is unchecked and relies on the list holding items only. An empty container gives an
    // empty string.
    for (const pf::Ref<pf::Object>& entry : *container->containedItems())
        names += (names.empty() ? "" : " ") + static_cast<ZuItem*>(entry.get())->nameText();
    return names;
}

void AspectsTest::loadText(const std::string& fileName, const std::string& text) {
    descriptions.load(*game, fileName, text);
}
