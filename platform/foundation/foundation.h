#pragma once
// The platform's foundation services in one include.

#include "platform/foundation/bundle.h"
#include "platform/foundation/clock.h"
#include "platform/foundation/display_link.h"
#include "platform/foundation/files.h"
#include "platform/foundation/keyed_archiver.h"
#include "platform/foundation/notification_center.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/log.h"

namespace pf {

// Registers Notification and DisplayLink, so operations can be found by class name (not codable).
void registerFoundationClasses(ClassRegistry& registry);

}  // namespace pf
