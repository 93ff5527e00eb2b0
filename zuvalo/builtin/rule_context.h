#pragma once
// What the built-in rules ask of a notification's context, a ZuContext (another kind of context is a
// broken contract), and the pieces the rules share.

#include <initializer_list>
#include <string>

#include "zuvalo/scripts/script.h"
#include "zuvalo/world/item.h"

class ZuNotification;

// The rule's list of event names, made on the first call into `cache`.
pf::Array* zuEventNames(pf::Ref<pf::Array>& cache, std::initializer_list<const char*> names);

// The context's player; a context without one is a broken contract.
ZuItem* zuPlayerOf(pf::Object* context);
// Whether the item lies in the container aspect of the context's inventory item.
bool zuIsInInventory(const ZuItem& item, pf::Object* context);
// Without a context the ribbon calls do nothing.
void zuDisplayInRibbon(pf::Object* context, const std::string& text);
void zuClearRibbon(pf::Object* context);

// The item's localised moniker as a format argument; an empty text for no item.
pf::Ref<pf::String> zuMonikerOf(ZuItem* item);
// Whether the notification's input event asks to perform quickly (a double tap).
bool zuPerformsQuickly(const ZuNotification& notification);
// 2.0 for a quick event, else 1.0.
double zuSpeedScaleFactorFor(const ZuNotification& notification);

// A new script template that yields to a new walk.
pf::Ref<ZuScript> zuMakePoliteScript();
// Runs a copy of the script in the notification's context with the current game.
void zuExecuteScript(ZuScript* script, const ZuNotification& notification);
