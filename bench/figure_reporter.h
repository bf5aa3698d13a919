#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console output, keeping each benchmark's processor and wall time
// (seconds per iteration) and counters, so that a program can print its
// figures against their goals when the runs are done. With repetitions, the
// medians are kept.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double cpu = 0;
    double real = 0;
    std::map<std::string, double> counters;
    bool median = false;
  };

  // Plain tabular output: the goal lines follow without colour codes.
  FigureReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
        continue;
      }
      Figures& figures = figures_[run.run_name.str()];
      if (median || !figures.median) {
        // The adjusted times are in the run's unit; the multiplier turns seconds into it.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        figures = {run.GetAdjustedCPUTime() / perSecond,
                   run.GetAdjustedRealTime() / perSecond,
                   {},
                   median};
        for (const auto& [name, counter] : run.counters) {
          figures.counters[name] = counter.value;
        }
      }
    }
  }

 protected:
  // The figures of a benchmark by its full name; none when it did not run.
  const Figures* Find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, Figures> figures_;
};

// The main of a benchmark program that reports through `reporter`.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
