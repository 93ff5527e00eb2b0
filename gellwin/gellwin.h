#pragma once
// The utility library in one include. Its own free functions keep their names (GwMutableArrayForKey,
// _GwLog, …); the operations it adds to the runtime's classes are free functions in namespace gw,
// named like the operation's selector (keywords joined), with the receiver first.

#include "gellwin/arrays.h"
#include "gellwin/dictionaries.h"
#include "gellwin/extensions.h"
#include "gellwin/log.h"
#include "gellwin/objects.h"
#include "gellwin/predicate.h"
#include "gellwin/random.h"
#include "gellwin/reference.h"
#include "gellwin/regex.h"
#include "gellwin/sets.h"
#include "gellwin/strings.h"
#include "gellwin/utf8.h"

