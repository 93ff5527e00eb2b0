// A generated 1 MB description file (thousands of items with states and rules): scanned alone (the
// limit the parser can approach), scanned and parsed, and loaded into a game world.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/language/description_file.h"
#include "platform/foundation/foundation.h"
#include "tests/support/classes_up_to_world.h"
#include "zuvalo/language/language.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/scanner.h"
#include "zuvalo/world/game.h"

namespace {

constexpr std::size_t kFileBytes = 1 << 20;

// The first call writes the file and later calls reuse the folder. The stream is a temporary, so
// it is flushed and closed at the end of its statement, before the path is handed out.
const std::filesystem::path& benchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = std::filesystem::temp_directory_path() / "zu_language_bench";
        std::filesystem::create_directories(f);
        std::ofstream(f / "thing0.zu", std::ios::binary) << zuGeneratedDescription(kFileBytes);
        return f;
    }();
    return folder;
}

// Named after its first item, so that loading the item by name reads it.
std::string descriptionPath() { return (benchFolder() / "thing0.zu").string(); }

// Measured on disk instead of taken from kFileBytes, because the generator finishes its last block
// and can go over.
std::int64_t fileBytes() { return static_cast<std::int64_t>(std::filesystem::file_size(descriptionPath())); }

void BM_ScanOnly(benchmark::State& state) {
    for (auto _ : state) {
        // Opened afresh for each pass so that scanning starts at the first byte; opening and
        // closing are part of the measured time.
        std::FILE* file = std::fopen(descriptionPath().c_str(), "rb");
        ZuScanner scanner(file);
        ZuTokenValue value{};
        int tokens = 0;
        while (scanner.next(value) != 0) ++tokens;
        benchmark::DoNotOptimize(tokens);
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);

void BM_ScanAndParse(benchmark::State& state) {
    auto path = pf::str(descriptionPath());
    for (auto _ : state) {
        ZuParser::parser()->parseFile(path);
        // Reads the count from the parser that has just parsed, so both calls to parser() must
        // reach the same one.
        benchmark::DoNotOptimize(ZuParser::parser()->topLevel()->count());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}
BENCHMARK(BM_ScanAndParse)->Unit(benchmark::kMillisecond);

void installClasses() {
    // Static because install() is given its address, and the registry has to outlive this
    // function. It is filled once, though the benchmark function may be entered several times.
    static pf::ClassRegistry registry = [] {
        pf::ClassRegistry r;
        registerClassesUpToWorld(r);
        return r;
    }();
    pf::ClassRegistry::install(&registry);
    zuInstallDescriptionLanguage();
}

// Parsing and interpreting the whole file into a fresh, started game.
void BM_LoadIntoWorld(benchmark::State& state) {
    installClasses();
    pf::ManualRefreshSource refresh{pf::RunLoop::main()};
    std::size_t items = 0;
    for (auto _ : state) {
        // Creating and starting the game is kept out of the measured time. Each pass gets a new
        // game, so that the item is loaded from the file and not found from the pass before.
        state.PauseTiming();
        auto game = pf::make<ZuGame>();
        game->initWithUserData(nullptr);
        game->setLoadDirPath(benchFolder().string());
        game->start();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->getOrLoadItemWithName("thing0"));
        state.PauseTiming();
        // Has to be read before the game is released; the counter reports the value of the last
        // pass.
        items = game->itemsByName()->count();
        game->stop();
        // Dropped here, while the timer is paused. Left to the end of the scope, the release would
        // come after ResumeTiming and its cost would count as loading.
        game = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_LoadIntoWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
