// Cost of one LogFunc call on the caller's thread (median over many calls) and
// the writer thread's sustained lines per second under a flooding producer.
// The log file goes to a temporary folder. Prints "name: value unit" lines.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/dbglog/DbgLog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCalls = 200000;  // lines of the flooding producer

// One typical traced line; a full pool (the writer behind) is waited out and
// not counted.
int LogOne(NmDbg::CDbgLogMain& log, int i) {
  return log.LogFunc(2, NmDbg::kCat_Mtrl, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::Undo", "step %06d of %s\n",
                     i % 1000000, "C:/materials/film.mf2");
}

// The length of every line LogOne writes (fixed-width step number).
const long kLineLen = 1 + 40 + 37;

long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Calls in bursts of a full pool while the log keeps up (each burst waits
// until the previous one is written), as the program logs.
double MedianCallNs(NmDbg::CDbgLogMain& log, const std::string& path) {
  if (log.OpenLogFile(path.c_str()) != 0) return 0;
  constexpr int kBursts = 400;
  constexpr int kBurst = 100;
  std::vector<double> samples;
  samples.reserve(kBursts * kBurst);
  for (int b = 0; b < kBursts; ++b) {
    long expected = FileSize(path) + kBurst * kLineLen;
    for (int i = 0; i < kBurst;) {
      Clock::time_point t0 = Clock::now();
      int r = LogOne(log, i);
      Clock::time_point t1 = Clock::now();
      if (r == 0) {
        samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        ++i;
      } else {
        std::this_thread::yield();  // the last record of the previous burst is on its way back
      }
    }
    while (FileSize(path) < expected) std::this_thread::yield();
  }
  log.CloseLogFile();
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// A producer that keeps the pool exhausted: the lines per second the writer
// sustains, from the first call to the last line on disk.
double FloodLinesPerSecond(NmDbg::CDbgLogMain& log, const std::string& path) {
  if (log.OpenLogFile(path.c_str()) != 0) return 0;
  Clock::time_point t0 = Clock::now();
  for (int i = 0; i < kCalls; ++i) {
    while (LogOne(log, i) != 0) std::this_thread::yield();
  }
  log.CloseLogFile();  // returns once every queued line is written
  double sec = std::chrono::duration<double>(Clock::now() - t0).count();
  return kCalls / sec;
}

}  // namespace

int main() {
  char dir[] = "/tmp/vp_bench_debuglog_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::string path = std::string(dir) + "/appdbg.log";
  NmDbg::CDbgLogMain log;
  double ns = MedianCallNs(log, path);
  std::remove(path.c_str());
  double writer = FloodLinesPerSecond(log, path);
  std::remove(path.c_str());
  rmdir(dir);
  std::printf("debuglog_logfunc_median: %.1f ns\n", ns);
  std::printf("debuglog_writer_lines: %.0f lines_per_s\n", writer);
  return ns > 0 && writer > 0 ? 0 : 1;
}
