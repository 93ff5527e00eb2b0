#pragma once
// The whole object model in one include.

#include "platform/runtime/array.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/class.h"
#include "platform/runtime/coder.h"
#include "platform/runtime/color.h"
#include "platform/runtime/data.h"
#include "platform/runtime/date.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/format.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "platform/runtime/null.h"
#include "platform/runtime/number.h"
#include "platform/runtime/set.h"
#include "platform/runtime/string.h"
#include "platform/runtime/value.h"

namespace pf {

// Registers the runtime's value and collection classes (all codable).
void registerClasses(ClassRegistry& registry);

}  // namespace pf
