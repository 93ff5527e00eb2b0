// Building a room's path finder and solving copies of it, beside the same search over the open
// list kept as a sorted array: across the room, and towards a goal that cannot be reached, for
// which the search visits the whole room before it settles for the nearest point. The build is
// timed side by side with the plain build it replaced: old and new in turn in every iteration,
// reported as milliseconds each and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/reference_grid.h"
#include "tests/pathfinding/sorted_array_search.h"

namespace {

// 480 x 320 as given, and stretched to 1920 x 1080.
BenchRoom roomOfSize(int wide) { return wide ? BenchRoom(4, 3.375f) : BenchRoom(); }
const char* const kRoomNames[] = {"480x320", "1920x1080"};
constexpr float kResolution = 5;

// Runs the old and the new way in turn and reports each one's milliseconds and the ratio.
template <class Old, class New>
void sideBySide(benchmark::State& state, Old&& runOld, New&& runNew) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oldTime{}, newTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runOld();
        const auto t1 = Clock::now();
        runNew();
        oldTime += t1 - t0;
        newTime += Clock::now() - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oldMs = std::chrono::duration<double, std::milli>(oldTime).count() / iterations;
    const double newMs = std::chrono::duration<double, std::milli>(newTime).count() / iterations;
    state.counters["old_ms"] = oldMs;
    state.counters["new_ms"] = newMs;
    state.counters["ratio"] = oldMs / newMs;
}

void BM_Build(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    sideBySide(
        state, [&] { benchmark::DoNotOptimize(referenceGrid(room.size, kResolution, room.walkable, room.holes)); },
        [&] { benchmark::DoNotOptimize(buildFinder(room.size, kResolution, room.walkable, room.holes)); });
}

// What a room does for every walk: copy its finder and solve across the room.
void BM_CopyAndSolve(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    auto base = buildFinder(room.size, kResolution, room.walkable, room.holes);
    for (auto _ : state) benchmark::DoNotOptimize(copyOf(*base)->solvePathWithStartPointEndPoint(room.start, room.goal));
}

// The grid search alone, the finder's own, then with the sorted array; each on a fresh copy.
struct Search {
    explicit Search(const benchmark::State& state) : room(roomOfSize(static_cast<int>(state.range(0)))) {
        const bool unreachable = state.range(1) != 0;
        std::vector<pf::Ref<ZuPolygon>> walkable = room.walkable;
        walkable.push_back(room.island);
        base = buildFinder(room.size, kResolution, walkable, room.holes);
        start = base->closestWalkableGridPoint(room.start);
        end = base->closestWalkableGridPoint(unreachable ? room.goalOnIsland : room.goal);
        label = std::string(kRoomNames[state.range(0)]) + (unreachable ? ", unreachable goal" : ", across");
    }
    BenchRoom room;
    pf::Ref<ZuPathFinder> base;
    int start, end;
    std::string label;
};

// Copy and solve towards the goal on the island, against the same on the node records the finder
// kept before: a copy of them all and the heap search over them. At resolution 5 the finder
// counts its costs in whole units.
void BM_CopyAndSolveUnreachable(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    std::vector<pf::Ref<ZuPolygon>> walkable = room.walkable;
    walkable.push_back(room.island);
    const auto base = buildFinder(room.size, kResolution, walkable, room.holes);
    const ReferenceGrid reference = referenceGrid(room.size, kResolution, walkable, room.holes);
    const int start = base->closestWalkableGridPoint(room.start), end = base->closestWalkableGridPoint(room.goalOnIsland);
    sideBySide(
        state, [&] { benchmark::DoNotOptimize(searchNodeRecords<ZuOpenList>(reference.nodes, start, end)); },
        [&] { benchmark::DoNotOptimize(copyOf(*base)->solvePathFromGridToGrid(start, end)); });
}

void BM_GridSearch(benchmark::State& state) {
    const Search search(state);
    state.SetLabel(search.label);
    for (auto _ : state) benchmark::DoNotOptimize(copyOf(*search.base)->solvePathFromGridToGrid(search.start, search.end));
}

void BM_GridSearchSortedArray(benchmark::State& state) {
    const Search search(state);
    state.SetLabel(search.label);
    for (auto _ : state) benchmark::DoNotOptimize(sortedArraySearch(*search.base, search.start, search.end));
}

}  // namespace

BENCHMARK(BM_Build)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyAndSolve)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyAndSolveUnreachable)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridSearch)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridSearchSortedArray)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
