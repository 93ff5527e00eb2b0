// Building a room's path finder and solving copies of it: across the room, and towards a goal
// that cannot be reached, for which the search visits the whole room before it settles for the
// nearest point. Each beside the earlier way, the plain build and the search over node records,
// printed side by side with the ratio after the table.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/side_by_side.h"
#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/reference_grid.h"
#include "tests/pathfinding/sorted_array_search.h"

namespace {

// 480 x 320 as given, and stretched to 1920 x 1080.
BenchRoom roomOfSize(int wide) { return wide ? BenchRoom(4, 3.375f) : BenchRoom(); }
const char* const kRoomNames[] = {"480x320", "1920x1080"};
constexpr float kResolution = 5;

void BM_BuildPlain(benchmark::State& state) {
    const BenchRoom room = roomOfSize(static_cast<int>(state.range(0)));
    state.SetLabel(kRoomNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(referenceGrid(room.size, kResolution, room.walkable, room.holes));
}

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

// The grid search alone, across the room and towards the goal on the island (copy and solve),
// the finder's own on a fresh copy and the earlier ways.
struct Search {
    explicit Search(const benchmark::State& state) : room(roomOfSize(static_cast<int>(state.range(0)))) {
        const bool unreachable = state.range(1) != 0;
        walkable = room.walkable;
        walkable.push_back(room.island);
        base = buildFinder(room.size, kResolution, walkable, room.holes);
        start = base->closestWalkableGridPoint(room.start);
        end = base->closestWalkableGridPoint(unreachable ? room.goalOnIsland : room.goal);
        label = std::string(kRoomNames[state.range(0)]) + (unreachable ? ", unreachable goal" : ", across");
    }
    BenchRoom room;
    std::vector<pf::Ref<ZuPolygon>> walkable;  // with the island
    pf::Ref<ZuPathFinder> base;
    int start, end;
    std::string label;
};

// The same on the node records the finder kept before: a copy of them all and the heap search
// over them. (At resolution 5 the finder counts its costs in whole units.)
void BM_GridSearchOnNodeRecords(benchmark::State& state) {
    const Search search(state);
    state.SetLabel(search.label);
    const ReferenceGrid reference = referenceGrid(search.room.size, kResolution, search.walkable, search.room.holes);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchNodeRecords<ZuOpenList>(reference.nodes, search.start, search.end));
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


BENCHMARK(BM_BuildPlain)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndSolve)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSearchOnNodeRecords)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSearch)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSearchSortedArray)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zu_bench::runSideBySide(argc, argv,
                                   {{"BM_BuildPlain/0", "BM_Build/0"},
                                    {"BM_BuildPlain/1", "BM_Build/1"},
                                    {"BM_GridSearchOnNodeRecords/0/1", "BM_GridSearch/0/1"},
                                    {"BM_GridSearchOnNodeRecords/1/1", "BM_GridSearch/1/1"},
                                    {"BM_GridSearchOnNodeRecords/0/0", "BM_GridSearch/0/0"},
                                    {"BM_GridSearchOnNodeRecords/1/0", "BM_GridSearch/1/0"}});
}
