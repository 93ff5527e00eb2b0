// Writes the fuzz seeds of the saves from real games: plays Corvenna01 headless, saves episodes at a
// few moments (just after New, with the warm-up still queued; while the intro waits; after a load)
// and copies each episode's archives into the archive and episode corpora. The game is read from the
// game folder the build fills.
//
//   save_seeds <repository folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/corvenna01/main_interface.h"
#include "apps/corvenna01/program.h"
#include "platform/audio/recording_sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/display_link.h"
#include "platform/foundation/files.h"
#include "platform/runtime/log.h"
#include "zuvalo/saves/save_store.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repository folder>\n", argv[0]);
        return 2;
    }
    const fs::path repository = argv[1];
    pf::setLogSink([](const std::string&) {});
    pf::RecordingSoundEngine sound;
    pf::SoundEngine::install(&sound);
    pf::ManualRefreshSource refreshes;
    installCorvennaClasses();
    char folder[] = "/tmp/zu_save_seeds_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    pf::files::setDocumentsPathForTesting(folder);
    pf::Bundle::main().setResourcePath(ZU_CORVENNA_GAME_DIR);
    pf::WindowOptions options;
    options.headless = true;
    pf::Ref<pf::Application> app = pf::Application::create(options);
    pf::Ref<Corvenna01AppDelegate> delegate = loadMainInterface(*app);
    pf::perform(delegate, "applicationDidFinishLaunching:", {app.get()});
    Corvenna01ViewController& controller = *delegate->viewController();

    double time = 0;
    auto rounds = [&](int n) {
        for (int i = 0; i < 2 * n; ++i) refreshes.tick(time += 1.0 / 60);
    };
    controller.newGame(nullptr);
    controller.saveGame(nullptr);  // the warm-up notification still counts its rounds
    rounds(10);
    controller.saveGame(nullptr);  // the intro runs and waits
    rounds(90);
    controller.saveGame(nullptr);

    int n = 0;
    for (const pf::Ref<ZuSavedSeries>& series : ZuSaveManager::defaultManager()->loadSaveSeries())
        for (const pf::Ref<ZuSavedEpisode>& episode : series->episodes()) {
            const fs::path from = episode->episodePath();
            const std::string name = "saved-" + std::to_string(++n);
            fs::create_directories(repository / "tests/fuzz/archive/corpus");
            fs::create_directories(repository / "tests/fuzz/episode/corpus");
            fs::copy_file(from / "Game", repository / "tests/fuzz/archive/corpus" / (name + "-game"),
                          fs::copy_options::overwrite_existing);
            fs::copy_file(from / "SeriesInfo", repository / "tests/fuzz/archive/corpus" / (name + "-series"),
                          fs::copy_options::overwrite_existing);
            std::ofstream(repository / "tests/fuzz/episode/corpus" / name, std::ios::binary)
                << read(from / "SeriesInfo") << "\n--8<--\n" << read(from / "EpisodeInfo");
        }
    controller.clearExistingGame();
    fs::remove_all(folder);
    std::printf("%d episodes written\n", n);
    return n > 0 ? 0 : 1;
}
