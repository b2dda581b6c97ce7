// Runs the registered Google Benchmarks and prints each figure as one line
// "name: value unit": the median over repetitions when there are several, the
// time per iteration in the benchmark's own unit, and every user counter.
#include <benchmark/benchmark.h>

#ifdef VP_BENCH_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <cstdio>

namespace {

class CLineReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      if (!aggregate && run.repetitions > 1) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      std::printf("%s: %.3f %s\n", name.c_str(), run.GetAdjustedRealTime(),
                  benchmark::GetTimeUnitString(run.time_unit));
      for (const auto& [key, counter] : run.counters) {
        std::printf("%s_%s: %.3f %s\n", name.c_str(), key.c_str(), counter.value,
                    (counter.flags & benchmark::Counter::kIsRate) ? "per_s" : "");
      }
    }
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef VP_BENCH_GUI
  QApplication app(argc, argv);  // widget benchmarks
#else
  QCoreApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  CLineReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
