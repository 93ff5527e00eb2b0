#pragma once
// A benchmark main that prints, after the usual table, each pair of an earlier way and the current
// one side by side with their ratio. A pair is named by its two benchmarks' names; the medians of the
// repetitions stand for them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zu_bench {

struct Pair {
    std::string earlier, current;
};

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            microseconds_[r.run_name.str()] = r.GetAdjustedRealTime() *
                                              benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                              benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
    void printPairs(const std::vector<Pair>& pairs) const {
        std::printf("\n%-40s %12s %12s %8s\n", "benchmark", "earlier µs", "current µs", "ratio");
        for (const Pair& p : pairs) {
            auto a = microseconds_.find(p.earlier), b = microseconds_.find(p.current);
            if (a == microseconds_.end() || b == microseconds_.end() || b->second <= 0) continue;
            std::printf("%-40s %12.1f %12.1f %7.2fx\n", p.current.c_str(), a->second, b->second,
                        a->second / b->second);
        }
    }

private:
    std::map<std::string, double> microseconds_;
};

// Unless told otherwise on the command line, each benchmark runs five times, the runs of all of them
// interleaved, so that a machine busy with other work slows both ways of a pair alike.
inline int runSideBySide(int argc, char** argv, const std::vector<Pair>& pairs) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5", interleaved[] = "--benchmark_enable_random_interleaving=true",
         aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaved, aggregates});
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printPairs(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zu_bench
