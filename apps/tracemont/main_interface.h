#pragma once
// The tool's interface, built as its main interface file would build it: the content view fills
// the application's window, the delegate's outlets and the buttons' actions are connected, and the
// window is shown. The application keeps the delegate.

#include "apps/tracemont/app_delegate.h"
#include "platform/ui/application.h"

pf::Ref<TracemontAppDelegate> loadMainInterface(pf::Application& app);
