/*
 * Adds the static class objects of the save store and of the load screens to the caller's registry
 * in one loop.
 */
#include "zuvalo/saves/register.h"

#include "zuvalo/saves/load_screens.h"

void zuRegisterSaveClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls : {&ZuSaveManager::staticClass(), &ZuSavedSeries::staticClass(), &ZuSavedEpisode::staticClass(),
                           &ZuLoadController::staticClass(), &ZuLoadSeriesController::staticClass(),
                           &ZuLoadEpisodeController::staticClass()})
        registry.add(*cls, false);
}
