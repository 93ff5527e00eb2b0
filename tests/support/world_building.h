#pragma once
// Small worlds built in code: registered items, sprites whose shape is a rectangle, rooms that show one.

#include <string>

#include "platform/graphics/geometry.h"
#include "zuvalo/sprites/sprite.h"
#include "zuvalo/world/game.h"

// A named item, registered with the game under its name.
ZuItem* makeRegisteredItem(ZuGame& game, const std::string& name);
// A sprite of that name whose shape is the rectangle.
pf::Ref<ZuSprite> rectSprite(const std::string& name, pf::Rect rect);
// Gives the item a sprite "<item>.look": a rectangle of the size at (0, 0), shown at once.
void giveRectSprite(ZuItem& item, pf::Size size);
// A registered room whose sprite is a rectangle of the size at (0, 0).
ZuItem* makeRectRoom(ZuGame& game, const std::string& name, pf::Size size);
