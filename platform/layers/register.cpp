/*
 * Enters the layer and animation classes in a registry, flagged true and false respectively.
 */
#include "platform/layers/register.h"

#include "platform/layers/animation.h"
#include "platform/layers/layer.h"

namespace pf {

void registerLayerClasses(ClassRegistry& registry) {
    registry.add(Layer::staticClass(), true);
    registry.add(BasicAnimation::staticClass(), false);
}

}  // namespace pf
