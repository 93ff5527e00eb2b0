#pragma once
// What a running behaviour works with: the description it was attached with, as its own passive
// class, and the item it acts on.

#include "zuvalo/behaviors/behavior.h"

template <class T>
T& zuConfigOf(const ZuActiveBehavior& active) {
    auto* config = pf::as<T>(active.config());
    ZU_ASSERT(config, "%s runs %@, not a %s", active.objClass().name(), active.config(), T::className());
    return *config;
}

// A behaviour that acts on no item is a broken contract.
ZuItem& zuItemOf(ZuActiveBehavior& active);
