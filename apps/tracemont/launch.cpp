/*
 * Assembles the tool step by step: the application, the interface with its delegate, then the
 * screen around the image view.
 */
#include "apps/tracemont/launch.h"

#include "platform/runtime/kvc.h"

Tracemont launchTracemont(bool headless, std::ostream* output) {
    pf::WindowOptions options;
    options.title = "Tracemont";
    options.width = 800;
    options.height = 480;
    options.scale = 1;  // a point of the window is a pixel of the image traced
    options.headless = headless;
    Tracemont tool;
    tool.app = pf::Application::create(options);
    tool.delegate = loadMainInterface(*tool.app);
    tool.delegate->setOutput(output);
    tool.screen = TracemontScreen::open(*tool.app, *tool.delegate->imageView(), options);
    // Sent after the screen is open, so the delegate records the sizes in force at that point.
    pf::perform(tool.delegate, "applicationDidFinishLaunching:", {tool.app.get()});
    return tool;
}
