#include "platform/foundation/foundation.h"

namespace pf {

void registerFoundationClasses(ClassRegistry& registry) {
    registry.add(Notification::staticClass(), false);
    registry.add(DisplayLink::staticClass(), false);
}

}  // namespace pf
