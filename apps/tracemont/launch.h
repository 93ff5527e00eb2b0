#pragma once
// The running tool: its application with the interface loaded, launched on a window of the screen.

#include <ostream>

#include "apps/tracemont/main_interface.h"
#include "apps/tracemont/screen.h"

struct Tracemont {
    pf::Ref<pf::Application> app;
    pf::Ref<TracemontAppDelegate> delegate;
    pf::Ref<TracemontScreen> screen;  // released first: it uses the application
};

// Opens the window (on SDL's dummy driver when headless) and tells the delegate the application
// has launched. Printed text also goes to the output (borrowed; none for none).
Tracemont launchTracemont(bool headless, std::ostream* output);
