#pragma once
// The room a moving item stands in.

#include "zuvalo/aspects/room_aspect.h"

// The room aspect of the container that holds the item; none outside any container. A container
// that is not a room is a broken contract ("Not a room").
ZuRoomAspect* zuRoomOf(const ZuItem& item);
