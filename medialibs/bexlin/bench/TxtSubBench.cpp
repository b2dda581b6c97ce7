// Loading the subtitles of a 2-hour film: 1,500 SRT cues in GBK, read from the
// file, detected, converted, parsed and handed out as UTF-16.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "medialibs/bexlin/CTxtSubLoader.h"

namespace {

constexpr int kCues = 1500;
// Two hours in milliseconds, 7,200,000; divided by kCues it gives each cue a 4,800 ms slot.
constexpr int kFilmMs = 2 * 3600 * 1000;

const char* const kLines[] = {"你好，世界。今天天气很好。", "我们一起去吃饭吧！",
                              "这部电影非常有意思。",       "你为什么不早点告诉我？",
                              "我不知道他在哪里。",         "别担心，一切都会好起来的。",
                              "明天早上八点在车站见面。",   "谢谢你，我的朋友。"};

// Formats ms as an SRT time in hours:minutes:seconds,milliseconds; for example 3723004 gives
// 01:02:03,004.
std::string Stamp(int ms) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                ms % 1000);
  return buf;
}

std::string Gbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  // GBK uses at most two bytes for a character that UTF-8 writes in one to three bytes, so twice
  // the input size is enough for these texts; the unused tail is cut off after conversion.
  std::string out(utf8.size() * 2, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t srcLeft = utf8.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

std::string FilmSrt() {
  std::string s;
  const int step = kFilmMs / kCues;
  for (int i = 0; i < kCues; ++i) {
    // Cue i starts 300 ms into its 4,800 ms slot and ends 800 ms before the slot's end, so the
    // last cue, i = 1499, runs from 7,195,500 to 7,199,500 ms, inside the film; every third cue
    // gets a second line.
    const int begin = i * step + 300;
    s += std::to_string(i + 1) + "\r\n" + Stamp(begin) + " --> " + Stamp(begin + step - 800) + "\r\n";
    s += kLines[i % 8];
    if (i % 3 == 0) s += std::string("\r\n") + kLines[(i * 5 + 1) % 8];
    s += "\r\n\r\n";
  }
  return Gbk(s);
}

void BM_LoadGbk1500(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("film.srt");
  // The file is written once, outside the timed loop, so each iteration measures only Load on the
  // same bytes.
  const std::string bytes = FilmSrt();
  FILE* f = std::fopen(path.toUtf8().constData(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const std::u16string wpath = path.toStdU16String();
  NmBexlin::CTxtSubLoader loader;
  for (auto _ : state) {
    // An empty charset names none, so each iteration runs detection as well as conversion and
    // parsing; a wrong count marks the run as failed.
    if (loader.Load(wpath.c_str(), u"") != 0 || loader.GetCount() != kCues)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loader.GetText(kCues - 1));
  }
}

}  // namespace

BENCHMARK(BM_LoadGbk1500)->Name("txtsub_load_gbk_1500")->Unit(benchmark::kMillisecond)->Repetitions(5);
