// Building a room's path finder and solving copies of it, beside the same search over the open
// list kept as a sorted array: across the room, and towards a goal that cannot be reached, for
// which the search visits the whole room before it settles for the nearest point.

#include <benchmark/benchmark.h>

#include <string>

#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/sorted_array_search.h"

namespace {

// 480 x 320 as given, and stretched to 1920 x 1080.
BenchRoom roomOfSize(int wide) { return wide ? BenchRoom(4, 3.375f) : BenchRoom(); }
const char* const kRoomNames[] = {"480x320", "1920x1080"};
constexpr float kResolution = 5;

void BM_Build(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(buildFinder(room.size, kResolution, room.walkable, room.holes));
}

// What a room does for every walk: copy its finder and solve across the room.
void BM_CopyAndSolve(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    auto base = buildFinder(room.size, kResolution, room.walkable, room.holes);
    for (auto _ : state) benchmark::DoNotOptimize(copyOf(*base)->solvePathWithStartPointEndPoint(room.start, room.goal));
}

// The grid search alone, with the heap, then with the sorted array; each on a fresh copy.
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

void BM_GridSearchHeap(benchmark::State& state) {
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

BENCHMARK(BM_Build)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyAndSolve)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridSearchHeap)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridSearchSortedArray)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
