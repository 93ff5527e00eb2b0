// Archive encode and decode of 10,000 small reflective objects, and the parts that make them up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace {

constexpr int kObjects = 10000;

// A small persistent object: a name, two numbers and a back link to the piece before it.
class BenchPiece : public ZuCodingReflective {
    PF_OBJECT(BenchPiece, ZuCodingReflective)
public:
    BenchPiece() = default;
    pf::Ref<pf::String> name_;
    int count_ = 0;
    float weight_ = 0;
    pf::Weak<BenchPiece> previous_;

private:
    static void describe(pf::ClassBuilder<BenchPiece>& c) {
        c.field("name", &BenchPiece::name_)
            .field("count", &BenchPiece::count_)
            .field("weight", &BenchPiece::weight_)
            .field("previous", &BenchPiece::previous_);
    }
};

// The same with a point, which the archive stores as a wrapper object of its own.
class BenchPlacedPiece final : public BenchPiece {
    PF_OBJECT(BenchPlacedPiece, BenchPiece)
public:
    BenchPlacedPiece() = default;
    pf::Point point_;

private:
    static void describe(pf::ClassBuilder<BenchPlacedPiece>& c) { c.field("point", &BenchPlacedPiece::point_); }
};

PF_DEFINE_CLASS(BenchPiece)
PF_DEFINE_CLASS(BenchPlacedPiece)

pf::ClassRegistry& installRegistry() {
    static pf::ClassRegistry* r = [] {
        auto* registry = new pf::ClassRegistry();
        pf::registerClasses(*registry);
        zuRegisterCodingClasses(*registry);
        registry->add(BenchPiece::staticClass());
        registry->add(BenchPlacedPiece::staticClass());
        return registry;
    }();
    pf::ClassRegistry::install(r);
    return *r;
}

// 10,000 pieces in a list, each linked back to the one before it.
template <class Piece>
pf::Ref<pf::MutableArray> pieces() {
    installRegistry();
    auto list = pf::MutableArray::make();
    BenchPiece* previous = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        auto p = pf::make<Piece>();
        p->name_ = pf::str("piece");
        p->count_ = i;
        p->weight_ = 0.25f * static_cast<float>(i % 8);
        p->previous_ = previous;
        if constexpr (std::is_same_v<Piece, BenchPlacedPiece>)
            p->point_ = {static_cast<float>(i % 640), static_cast<float>(i % 480)};
        previous = p.get();
        list->addObject(p);
    }
    return list;
}

void Encode(benchmark::State& state) {
    auto root = pieces<BenchPiece>();
    for (auto _ : state) benchmark::DoNotOptimize(ZuEncode(root));
}
BENCHMARK(Encode)->Unit(benchmark::kMillisecond);

void Decode(benchmark::State& state) {
    pf::Ref<pf::Data> data = ZuEncode(pieces<BenchPiece>());
    for (auto _ : state) benchmark::DoNotOptimize(ZuDecode(data));
    state.counters["bytes"] = static_cast<double>(data->length());
}
BENCHMARK(Decode)->Unit(benchmark::kMillisecond);

void RoundTrip(benchmark::State& state) {
    auto root = pieces<BenchPiece>();
    for (auto _ : state) benchmark::DoNotOptimize(ZuDecode(ZuEncode(root)));
}
BENCHMARK(RoundTrip)->Unit(benchmark::kMillisecond);

void RoundTripWithPoints(benchmark::State& state) {
    auto root = pieces<BenchPlacedPiece>();
    for (auto _ : state) benchmark::DoNotOptimize(ZuDecode(ZuEncode(root)));
}
BENCHMARK(RoundTripWithPoints)->Unit(benchmark::kMillisecond);

// Parts of the round trip: the key lists it builds, and the JSON text work alone.
void PartKeyLists(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kObjects; ++i)
            benchmark::DoNotOptimize(ZuCodingReflective::encodeKeysFor(BenchPiece::staticClass()));
}
BENCHMARK(PartKeyLists)->Unit(benchmark::kMillisecond);

// Reading parses with simdjson, a new parser for each archive; writing dumps with nlohmann-json.
void PartJsonParse(benchmark::State& state) {
    pf::Ref<pf::Data> data = ZuEncode(pieces<BenchPiece>());
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element archive;
        benchmark::DoNotOptimize(parser.parse(data->bytes()).get(archive));
    }
}
BENCHMARK(PartJsonParse)->Unit(benchmark::kMillisecond);

void PartJsonDump(benchmark::State& state) {
    auto json = nlohmann::ordered_json::parse(ZuEncode(pieces<BenchPiece>())->bytes());
    for (auto _ : state) benchmark::DoNotOptimize(json.dump());
}
BENCHMARK(PartJsonDump)->Unit(benchmark::kMillisecond);

class RoundTripReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            ms[r.run_name.function_name] = r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RoundTripReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto it = reporter.ms.find("RoundTrip"); it != reporter.ms.end())
        std::printf("RoundTrip of %d objects: %.1f ms (target: under 50 ms)\n", kObjects, it->second);
    if (auto it = reporter.ms.find("RoundTripWithPoints"); it != reporter.ms.end())
        std::printf("RoundTripWithPoints of %d objects (twice the archive objects): %.1f ms\n", kObjects, it->second);
    benchmark::Shutdown();
}
