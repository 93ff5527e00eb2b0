#pragma once
// What a game view of either engine generation saves: the fields its classes declare below
// pf::View, less the touch in progress ("beginPoint" and "dragEvent"). The frame, the layer and the
// subviews are not saved.

#include "platform/runtime/array.h"
#include "platform/runtime/class.h"

pf::Ref<pf::MutableArray> zuGameViewEncodeKeys(const pf::Class& viewClass);
