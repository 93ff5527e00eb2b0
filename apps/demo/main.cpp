// Demo: a small demonstration game on the earlier engine generation.

#include "apps/demo/main_interface.h"
#include "apps/demo/program.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/content_folder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

// Starts the game in a fixed order: classes are registered, the resource folder is set, and then
// the application and its interface are created and run. A pf::Failure from any of these steps is
// logged and turned into exit code 1.
int main(int, char** argv) {
    try {
        installDemoClasses();
        pf::Bundle::main().setResourcePath(demoGameFolder(pf::runningExecutablePath(argv[0])));
        pf::WindowOptions options;
        options.title = "Demo";
        options.scale = 0;
        pf::Ref<pf::Application> app = pf::Application::create(options);
        loadDemoMainInterface(*app);
        return app->run();
    } catch (const pf::Failure& failure) {
        pf::log("%s", failure.what());
        return 1;
    }
}
