/*
 * Adds ZuPathFinder's class object to the registry it is handed.
 */
#include "zuvalo/pathfinding/register_pathfinding.h"

#include "zuvalo/pathfinding/path_finder.h"

void zuRegisterPathFindingClasses(pf::ClassRegistry& registry) { registry.add(ZuPathFinder::staticClass(), false); }
