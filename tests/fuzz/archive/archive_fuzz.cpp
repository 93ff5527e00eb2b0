// Keyed archives as saves hand them to the game: decoded with all of the game's codable classes as
// the load screens read them, a game from an episode's game file or else a dictionary from its
// series file; a decoded game is loaded the way the load screens hand it over (woken in the game's
// folder and started), plays a round and is dropped. Whatever the root, its description, equality
// and hash run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/corvenna01/main_interface.h"
#include "apps/corvenna01/program.h"
#include "platform/audio/recording_sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/display_link.h"
#include "platform/foundation/files.h"
#include "platform/runtime/log.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

struct Harness {
    pf::RecordingSoundEngine sound;
    pf::ManualRefreshSource refreshes;
    pf::Ref<pf::Application> app;
    pf::Ref<Corvenna01AppDelegate> delegate;
    double time = 0;

    Harness() {
        pf::setLogSink([](const std::string&) {});
        pf::SoundEngine::install(&sound);
        installCorvennaClasses();
        char folder[] = "/tmp/zu_fuzz_archive_XXXXXX";
        if (mkdtemp(folder)) pf::files::setDocumentsPathForTesting(folder);
        pf::Bundle::main().setResourcePath(ZU_CORVENNA_GAME_DIR);
        pf::WindowOptions options;
        options.headless = true;
        app = pf::Application::create(options);
        delegate = loadMainInterface(*app);
        pf::perform(delegate, "applicationDidFinishLaunching:", {app.get()});
    }

    Corvenna01ViewController& controller() { return *delegate->viewController(); }

    void round() {
        for (int i = 0; i < 2; ++i) {
            time += 1.0 / 60;
            refreshes.tick(time);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness& harness = *new Harness;  // lives to the end: the platform tears down first
    pf::Ref<pf::Data> bytes = pf::Data::withBytes(std::string(reinterpret_cast<const char*>(data), size));
    pf::Ref<pf::Object> root = ZuDecode(bytes, nullptr, &ZuGame::staticClass());
    if (!root) root = ZuDecodePlainData(bytes, pf::Dictionary::staticClass());
    if (!root) return 0;
    (void)root->description();
    (void)root->isEqual(root);
    (void)root->hash();
    if (pf::Ref<ZuGame> game{pf::as<ZuGame>(root.get())}) {
        root = nullptr;  // the controller alone holds the game
        harness.controller().playerDidSelectGame(game);
        game = nullptr;
        if (harness.controller().game()) harness.round();
        harness.controller().clearExistingGame();
        if (pf::View* panel = harness.controller().messagePanel()) panel->removeFromSuperview();
    }
    return 0;
}
