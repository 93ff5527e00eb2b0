/*
 * Adds the foundation's notification and display link classes to a class registry.
 */
#include "platform/foundation/foundation.h"

namespace pf {

void registerFoundationClasses(ClassRegistry& registry) {
    registry.add(Notification::staticClass(), true);
    registry.add(DisplayLink::staticClass(), false);
}

}  // namespace pf
