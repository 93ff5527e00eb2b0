#pragma once
// The interface of the game built in code: the delegate with the application's window, the view
// controller with a view filling the window, and the main menu over it with its buttons.

#include "apps/corvenna01/app_delegate.h"
#include "platform/ui/application.h"

// Becomes the application's delegate.
pf::Ref<Corvenna01AppDelegate> loadMainInterface(pf::Application& app);
