// The save store's reading of episodes: the input is one episode folder's "SeriesInfo" and
// "EpisodeInfo" archives, separated by a line "--8<--". The store scans the folder, groups and sorts
// the series, and the load screens format every date it lists.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/corvenna01/program.h"
#include "platform/foundation/files.h"
#include "platform/runtime/log.h"
#include "zuvalo/saves/load_screens.h"

namespace {

const std::string kSeparator = "\n--8<--\n";

struct Harness {
    std::string saves;
    Harness() {
        pf::setLogSink([](const std::string&) {});
        installCorvennaClasses();
        char folder[] = "/tmp/zu_fuzz_episode_XXXXXX";
        if (mkdtemp(folder)) pf::files::setDocumentsPathForTesting(folder);
        saves = ZuSaveManager::defaultManager()->saveSeriesDirectory();
    }

    void write(const std::string& episode, const std::string& name, const std::string& bytes) {
        std::ofstream(std::filesystem::path(saves) / episode / name, std::ios::binary) << bytes;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness& harness = *new Harness;  // lives to the end: the platform tears down first
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find(kSeparator);
    const std::string series = input.substr(0, cut);
    const std::string episode = cut == std::string::npos ? std::string() : input.substr(cut + kSeparator.size());

    std::filesystem::remove_all(harness.saves);
    for (const char* folder : {"1000", "1001"}) std::filesystem::create_directories(std::filesystem::path(harness.saves) / folder);
    // Two episodes of the input and one whose episode information is the input's series information,
    // so that grouping compares what the input holds.
    harness.write("1000", "SeriesInfo", series);
    harness.write("1000", "EpisodeInfo", episode);
    harness.write("1001", "SeriesInfo", series);
    harness.write("1001", "EpisodeInfo", series);

    auto formatter = pf::make<ZuLoadController>();
    for (const pf::Ref<ZuSavedSeries>& s : ZuSaveManager::defaultManager()->loadSaveSeries()) {
        (void)s->seriesInfo()->description();
        for (const pf::Ref<ZuSavedEpisode>& e : s->episodes()) {
            (void)formatter->formatDate(e->date());
            (void)e->episodeInfo()->description();
        }
    }
    return 0;
}
