/*
 * Finds an item's room by viewing its container as one.
 */
#include "zuvalo/movement/item_room.h"

ZuRoomAspect* zuRoomOf(const ZuItem& item) { return zuAsRoom(zuContainerOf(item)); }
