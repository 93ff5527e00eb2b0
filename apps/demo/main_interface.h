#pragma once
// The Demo's interface built in code: the delegate with the window, the main view filling it, and
// the menu panel over the main view with New, Save and Load and the expand button in its lower left
// corner, which stays visible in the top right corner while the menu is folded away.

#include "apps/demo/app_delegate.h"
#include "platform/ui/application.h"

// Becomes the application's delegate.
pf::Ref<DemoAppDelegate> loadDemoMainInterface(pf::Application& app);
