#pragma once
// The root of a layer tree as the tests paint it.

#include "platform/layers/layer.h"

// A layer of the given size with its top-left corner at its superlayer's origin.
pf::Ref<pf::Layer> screenLayer(float width, float height);
