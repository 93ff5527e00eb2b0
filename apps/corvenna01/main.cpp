// Corvenna01: a small adventure in the general assembly hall of Corvenna.

#include "apps/corvenna01/main_interface.h"
#include "apps/corvenna01/program.h"
#include "platform/audio/mixer_sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/content_folder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

int main(int, char** argv) {
    try {
        // The sound engine is installed by address, so this local must outlive the run; declared
        // first, it is destroyed after app.
        pf::MixerSoundEngine sound;
        pf::SoundEngine::install(&sound);
        installCorvennaClasses();
        // Set before the interface is built and the game runs, because room files are looked up in
        // the main bundle.
        pf::Bundle::main().setResourcePath(corvennaGameFolder(pf::runningExecutablePath(argv[0])));
        pf::WindowOptions options;
        options.title = "Corvenna";
        options.scale = 0;
        pf::Ref<pf::Application> app = pf::Application::create(options);
        loadMainInterface(*app);
        return app->run();
    } catch (const pf::Failure& failure) {
        // A failure during setup or the run ends here with exit code 1.
        pf::log("%s", failure.what());
        return 1;
    }
}
