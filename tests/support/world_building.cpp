/*
 * Builds items, sprites and rooms directly in code. Each item, room or not, is entered in the
 * game's itemsByName as it is made, and a room is such an item with a room aspect and a rectangle
 * look added, so the game must exist before an item or room is requested.
 */
#include "tests/support/world_building.h"

#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/sprites/polygon.h"
#include "zuvalo/sprites/shape.h"

ZuItem* makeRegisteredItem(ZuGame& game, const std::string& name) {
    auto item = pf::make<ZuItem>();
    item->initWithName(name);
    game.itemsByName()->setObjectForKey(item, name);
    return item;
}

pf::Ref<ZuSprite> rectSprite(const std::string& name, pf::Rect rect) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    shape->polygon()->setRect(rect);
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str(name));
    sprite->setShape(shape);
    return sprite;
}

void giveRectSprite(ZuItem& item, pf::Size size) {
    auto shape = pf::make<ZuShape>();
    shape->init();
    shape->setPolygon(ZuPolygon::polygonWithRect({{0, 0}, size}));
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str(item.nameText() + ".look"));
    sprite->setShape(shape);
    ZuSpriteAspect* aspect = ZuSpriteAspect::of(item);
    aspect->addSprite(sprite);
    // The sprite is chosen by its name, so it has to be added to the aspect first.
    aspect->changeToSpriteWithNameScaleFactor(sprite->name(), 1);
}

ZuItem* makeRectRoom(ZuGame& game, const std::string& name, pf::Size size) {
    ZuItem* room = makeRegisteredItem(game, name);
    room->addOrCreateAspectOfClass(ZuRoomAspect::staticClass());
    giveRectSprite(*room, size);
    return room;
}
