/*
 * Anchors the layer at its corner, so its position places that corner.
 */
#include "tests/support/screen_layer.h"

pf::Ref<pf::Layer> screenLayer(float width, float height) {
    auto l = pf::make<pf::Layer>();
    l->setAnchorPoint({0, 0});
    l->setBounds({{0, 0}, {width, height}});
    return l;
}
