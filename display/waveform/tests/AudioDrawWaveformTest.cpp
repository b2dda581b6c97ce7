// Column peaks and bars of a strip, from a provider of known PCM: tables of
// signals and windows, the end of the audio, the first channel only, column
// bounds that split frames, and the peak cache against a direct read in 8 and
// 16 bits, mono and stereo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/waveform/CAudioDrawWaveform.h"
#include "display/waveform/tests/MemProvider.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using NmDisplayAudio::NmComm::CWavePeakCache;
using NmWaveTest::CMemProvider;

// A waveform object over the provider (kept by the caller).
std::unique_ptr<CAudioDrawWaveform> Open(CMemProvider& p, int width) {
  auto w = std::make_unique<CAudioDrawWaveform>([&p] { return &p; });
  EXPECT_EQ(w->OpenAudio("mem"), 0);
  w->SetColumnCount(width);
  return w;
}

// Samples at 1000 Hz (one frame a ms) given per 10-frame column as {min, max}: the
// column's first frame is min, its second max, the rest 0.
std::vector<int> Columns(const std::vector<std::pair<int, int>>& peaks) {
  std::vector<int> s;
  for (auto [lo, hi] : peaks) {
    s.insert(s.end(), {lo, hi});
    s.insert(s.end(), 8, 0);
  }
  return s;
}

TEST(AudioDrawWaveform, PeaksAndBarsOfKnownSignals) {
  struct {
    const char* name;
    std::vector<int> samples;
    int beginMs;
    std::vector<int> min, max, top, bottom;
  } cases[] = {
      {"alternating loud and soft columns",
       Columns({{-100, 100}, {-50, 50}, {-100, 100}, {-50, 50}}),
       0,
       {-100, -50, -100, -50},
       {100, 50, 100, 50},
       {33, 41, 33, 41},  // M = 0, R = 150: 50 + 100 x min / 600
       {66, 58, 66, 58}},
      {"the window begins later",
       Columns({{-9, 9}, {-9, 9}, {-100, 100}, {-50, 50}, {-100, 100}, {-50, 50}}),
       20,
       {-100, -50, -100, -50},
       {100, 50, 100, 50},
       {33, 41, 33, 41},
       {66, 58, 66, 58}},
      {"the audio ends in the third column: the fourth keeps 0 and 0, drawn around M",
       [] {
         std::vector<int> s = Columns({{0, 400}, {0, 400}});
         s.insert(s.end(), {0, 400, 0, 0, 0});
         return s;
       }(),
       0,
       {0, 0, 0, 0},
       {400, 400, 400, 0},
       {25, 25, 25, 25},  // M = 300, R = 300: 50 + 100 x (v - 300) / 1200
       {58, 58, 58, 25}},
      {"silence: every bar at row 0",
       std::vector<int>(40, 0),
       0,
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemProvider p(1000, 1, 16, c.samples);
    auto w = Open(p, 4);
    w->Compute(c.beginMs, 10, 100);
    EXPECT_EQ(w->Minimum(), c.min);
    EXPECT_EQ(w->Maximum(), c.max);
    EXPECT_EQ(w->Top(), c.top);
    EXPECT_EQ(w->Bottom(), c.bottom);
  }
}

TEST(AudioDrawWaveform, OnlyTheFirstChannelCountsAndEightBitIsUnsigned) {
  // Left silent, right loud: silence.
  std::vector<int> stereo;
  for (int i = 0; i < 40; ++i) stereo.insert(stereo.end(), {0, i % 2 ? 30000 : -30000});
  CMemProvider p2(1000, 2, 16, stereo);
  auto w2 = Open(p2, 4);
  w2->Compute(0, 10, 100);
  EXPECT_EQ(w2->Maximum(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(w2->Top(), (std::vector<int>{0, 0, 0, 0}));

  CMemProvider p8(1000, 1, 8, {128, 200, 128, 128, 128, 128, 128, 128, 128, 128, 10, 128});
  auto w8 = Open(p8, 2);
  w8->Compute(0, 10, 100);
  EXPECT_EQ(w8->Minimum(), (std::vector<int>{128, 10}));
  EXPECT_EQ(w8->Maximum(), (std::vector<int>{200, 128}));
}

TEST(AudioDrawWaveform, ColumnsThatEndInsideAFrameStayOnWholeSamples) {
  // 22050 Hz at 15 ms a column is 330.75 frames: the bounds fall between the
  // bytes of a sample unless they are kept to whole frames.
  CMemProvider p(22050, 1, 16, std::vector<int>(22050, 1000));
  auto w = Open(p, 60);
  w->Compute(0, 15, 100);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(w->Minimum()[i], 1000) << i;
    EXPECT_EQ(w->Maximum()[i], 1000) << i;
  }
}

// 20 s at 16000 Hz: 4 ms columns are 64 frames, a whole cache block.
std::vector<int> LongSignal() {
  std::vector<int> s(16000 * 20);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int>((i * 7919) % 20001) - 10000;
  return s;
}

TEST(AudioDrawWaveform, ThePeakCacheGivesTheDirectColumnsAndDecodesEachPartOnce) {
  const std::vector<int> signal = LongSignal();
  CMemProvider direct(16000, 1, 16, signal), cached(16000, 1, 16, signal);
  auto d = Open(direct, 200);
  auto c = Open(cached, 200);
  EXPECT_FALSE(c->UsesPeakCache());  // 20 s is not long
  c->SetPeakCache(true);
  for (int begin : {0, 5000, 0, 3600, 5000, 19600}) {
    SCOPED_TRACE(begin);
    d->Compute(begin, 4, 120);
    const int readsBefore = cached.reads;
    c->Compute(begin, 4, 120);
    EXPECT_EQ(c->Minimum(), d->Minimum());
    EXPECT_EQ(c->Maximum(), d->Maximum());
    EXPECT_EQ(c->Top(), d->Top());
    EXPECT_EQ(c->Bottom(), d->Bottom());
    if (begin == 0 && c->PeakCache().ChunksDecoded() > 1) {
      EXPECT_EQ(cached.reads, readsBefore);  // seen before
    }
  }
  // Windows of 0.8 s in chunks of 4 s: 0-4, 4-8 (5000, and 3600 reaching past 4 s), 16-20.
  EXPECT_EQ(c->PeakCache().ChunksDecoded(), 3);
  // Past the end of the audio the columns stay 0.
  c->Compute(19960, 4, 120);
  EXPECT_NE(c->Maximum()[9], 0);
  EXPECT_EQ(c->Maximum()[10], 0);
  EXPECT_EQ(c->Minimum()[199], 0);
}

TEST(AudioDrawWaveform, ThePeakCacheGivesTheDirectColumnsInEveryFormat) {
  // 8 s at 16000 Hz; the second channel is louder and must not count.
  const struct { int channels, bits; } formats[] = {{1, 8}, {2, 8}, {2, 16}};
  for (const auto& f : formats) {
    SCOPED_TRACE(testing::Message() << f.channels << " channels, " << f.bits << " bits");
    std::vector<int> signal;
    for (int i = 0; i < 16000 * 8; ++i) {
      const int first = static_cast<int>((i * 7919) % 20001) - 10000;
      signal.push_back(f.bits == 8 ? 128 + first / 100 : first);
      if (f.channels == 2) signal.push_back(f.bits == 8 ? (i % 2 ? 255 : 0) : (i % 2 ? 32767 : -32768));
    }
    CMemProvider direct(16000, f.channels, f.bits, signal), cached(16000, f.channels, f.bits, signal);
    auto d = Open(direct, 150);
    auto c = Open(cached, 150);
    c->SetPeakCache(true);
    for (int begin : {0, 3600, 7600}) {
      SCOPED_TRACE(begin);
      d->Compute(begin, 4, 80);
      c->Compute(begin, 4, 80);
      EXPECT_EQ(c->Minimum(), d->Minimum());
      EXPECT_EQ(c->Maximum(), d->Maximum());
      EXPECT_GT(*std::max_element(d->Maximum().begin(), d->Maximum().end()), 0);
    }
  }
}

TEST(AudioDrawWaveform, BothRenderingsGiveTheSamePicture) {
  CMemProvider p(1000, 1, 16, Columns({{-100, 100}, {-50, 50}, {-10, 90}, {0, 0}}));
  auto w = Open(p, 4);
  const int h = 60;
  w->Compute(0, 10, h);
  std::vector<uint32_t> filled(4 * h, 1), columns(4 * h, 2);
  w->RenderFilled(filled.data(), h, 0xFFA0A0A0, 0xFF36673B);
  w->RenderColumns(columns.data(), h, 0xFFA0A0A0, 0xFF36673B);
  EXPECT_EQ(filled, columns);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(filled[w->Top()[x] * 4 + x], 0xFF36673Bu) << x;
    if (w->Top()[x] > 0) {
      EXPECT_EQ(filled[(w->Top()[x] - 1) * 4 + x], 0xFFA0A0A0u) << x;
    }
  }
}

}  // namespace
