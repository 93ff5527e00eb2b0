// Key-value coding and invocation by name against a direct C++ virtual call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/runtime/builder.h"
#include "platform/runtime/runtime.h"

namespace {

// Times reading, writing and calling by name through the runtime, next to a plain virtual call.
// The benchmarks that need an object get a new BenchSquare from shape(), held as its base type,
// and prepare what they don't want timed before the loop. The ones starting with Part time single
// steps on their own. The reporter gathers one time per benchmark while they run, and main then
// divides these by the time of VirtualCall.
class BenchShape : public pf::Object {
    PF_OBJECT(BenchShape, pf::Object)
public:
    BenchShape() = default;
    virtual int sides() const { return sides_; }
    void grow() { ++sides_; }
    int sides_ = 3;

private:
    static void describe(pf::ClassBuilder<BenchShape>& c) {
        // "corners" reaches the field itself and "sides" the virtual method, so on a new
        // BenchSquare the first reads 3 and the second 4.
        c.field("corners", &BenchShape::sides_).op("sides", &BenchShape::sides).op("grow", &BenchShape::grow);
    }
};

class BenchSquare final : public BenchShape {
    PF_OBJECT(BenchSquare, BenchShape)
public:
    BenchSquare() = default;
    int sides() const override { return 4 + sides_ * 0; }
};

PF_DEFINE_CLASS(BenchShape)
PF_DEFINE_CLASS(BenchSquare)

pf::Ref<BenchShape> shape() {
    // Only BenchShape describes the names used below, so on this object they have to be found
    // through the base class.
    pf::Ref<BenchShape> s = pf::make<BenchSquare>();
    return s;
}

void VirtualCall(benchmark::State& state) {
    auto s = shape();
    BenchShape* p = s.get();
    benchmark::DoNotOptimize(p);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);  // the compiler cannot see the dynamic type
        benchmark::DoNotOptimize(p->sides());
    }
}
BENCHMARK(VirtualCall);

void PerformInternedSelector(benchmark::State& state) {
    auto s = shape();
    // Made before the loop, so the cost of turning the name into a selector stays out of the time.
    const pf::Sel grow = pf::sel("grow");
    for (auto _ : state) benchmark::DoNotOptimize(pf::perform(s, grow));
}
BENCHMARK(PerformInternedSelector);

void PerformSelectorByName(benchmark::State& state) {
    auto s = shape();
    // The text is passed on every call, so any work on the name counts here.
    for (auto _ : state) benchmark::DoNotOptimize(pf::perform(s, "grow"));
}
BENCHMARK(PerformSelectorByName);

void PerformBoxingTheResult(benchmark::State& state) {
    auto s = shape();
    const pf::Sel sides = pf::sel("sides");
    // Unlike grow, sides answers an int, so the time includes wrapping it in an object.
    for (auto _ : state) benchmark::DoNotOptimize(pf::perform(s, sides));
}
BENCHMARK(PerformBoxingTheResult);

void KvcReadField(benchmark::State& state) {
    auto s = shape();
    for (auto _ : state) benchmark::DoNotOptimize(pf::valueForKey(s, "corners"));
}
BENCHMARK(KvcReadField);

void KvcReadAccessor(benchmark::State& state) {
    auto s = shape();
    for (auto _ : state) benchmark::DoNotOptimize(pf::valueForKey(s, "sides"));
}
BENCHMARK(KvcReadAccessor);

void KvcWriteField(benchmark::State& state) {
    auto s = shape();
    // One number serves every write, so making it isn't timed.
    pf::Ref<pf::Number> five = pf::Number::withInt(5);
    for (auto _ : state) pf::setValueForKey(s, five, "corners");
    benchmark::DoNotOptimize(s->sides_);
}
BENCHMARK(KvcWriteField);

// The parts of a KVC read and a perform, to show where their time goes.
void PartBoxAnInteger(benchmark::State& state) {
    int i = 0;
    // The value changes on each pass, so no single number is asked for again and again.
    for (auto _ : state) benchmark::DoNotOptimize(pf::Number::withInt(++i));
}
BENCHMARK(PartBoxAnInteger);

void PartKeyLookup(benchmark::State& state) {
    auto s = shape();
    const pf::Class& cls = s->objClass();
    const std::string key = "corners";
    // Taking the address keeps the lookup's result in use without copying the entry.
    for (auto _ : state) benchmark::DoNotOptimize(&cls.keyAccess(key));
}
BENCHMARK(PartKeyLookup);

void PartMethodLookup(benchmark::State& state) {
    auto s = shape();
    const pf::Sel grow = pf::sel("grow");
    for (auto _ : state) benchmark::DoNotOptimize(pf::methodFor(s, grow));
}
BENCHMARK(PartMethodLookup);

void PartInterning(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pf::sel("grow"));
}
BENCHMARK(PartInterning);

// Prints each benchmark's time as a multiple of the virtual call's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions, the median stands for the benchmark.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            // The multipliers are units per second: 2 µs becomes 2 * 1e9 / 1e6 = 2000 ns. Single
            // runs are stored too, but the library reports aggregates after them, so the median
            // overwrites their value.
            nanoseconds[r.run_name.function_name] = r.GetAdjustedRealTime() *
                                                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                                    benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto base = reporter.nanoseconds.find("VirtualCall");
    // A filter on the command line can leave VirtualCall out, and then there is nothing to divide
    // by.
    if (base != reporter.nanoseconds.end() && base->second > 0) {
        std::printf("\nTimes against a direct virtual call (target: within 20x for an interned perform and a KVC read)\n");
        // Lines come out in order of name, as the map keeps them. With a base of 2 ns, a benchmark
        // of 30 ns prints 15.0x.
        for (const auto& [name, ns] : reporter.nanoseconds)
            if (name != base->first) std::printf("  %-26s %8.1fx\n", name.c_str(), ns / base->second);
    }
    benchmark::Shutdown();
}
