// The small displays' column arithmetic and the time mapping, as tables.

#include <gtest/gtest.h>

#include "display/waveform/CAudioDrawColumns.h"
#include "display/waveform/CTimeToPixels.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawColumns;
using NmDisplayAudio::NmComm::CTimeToPixels;

// Each case's column count is the audio's bytes divided by the column bytes, truncated: 1000 ms at
// 22050 Hz mono 16-bit is 44100 bytes, and 44100 / 56 = 787.5 gives 787.
TEST(AudioDrawColumns, ColumnBytesAndCountFollowTheLengthFormatAndWidth) {
  struct {
    int lengthMs, rate, channels, bits, width;
    int frameBytes, columnBytes, columns;
  } cases[] = {
      {1000, 22050, 1, 16, 400, 2, 56, 787},    // 55 frames a column, rounded up to whole frames
      {1200, 22050, 1, 16, 600, 2, 44, 1202},   //
      {1000, 44100, 2, 16, 500, 4, 176, 1002},  // stereo
      {1000, 8000, 1, 8, 300, 1, 13, 615},      // 8-bit
      {0, 22050, 1, 16, 400, 2, 2, 1},          // nothing to show: one frame, one column
      {1000, 22050, 1, 16, 0, 2, 44100, 1},     // no width: every column at once
  };
  // The row with zero width expects a single column of 44100 bytes, the whole second of audio at
  // once.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lengthMs << " ms " << c.rate << " Hz " << c.width << " px");
    CAudioDrawColumns cols;
    cols.Setup(c.lengthMs, c.rate, c.channels, c.bits, c.width);
    EXPECT_EQ(cols.FrameBytes(), c.frameBytes);
    EXPECT_EQ(cols.ColumnBytes(), c.columnBytes);
    EXPECT_EQ(cols.ColumnCount(), c.columns);
    // Step is pixels per column, so it falls below one when there are more columns than pixels, as
    // with 400 / 787.
    EXPECT_DOUBLE_EQ(cols.Step(), static_cast<double>(c.width) / c.columns);
  }
}

TEST(AudioDrawColumns, SamplesRowsAndTheSliderScale) {
  const char s16[] = {'\xFE', '\xFF'};  // -2
  const char u8[] = {'\xC8'};           // 200
  EXPECT_EQ(CAudioDrawColumns::FirstSample(s16, 16), -2);
  EXPECT_EQ(CAudioDrawColumns::FirstSample(u8, 8), 200);
  // Only 8 and 16 bits are read; the 24-bit case expects 0.
  EXPECT_EQ(CAudioDrawColumns::FirstSample(s16, 24), 0);

  struct {
    int sample, height, scale, row;
  } rows[] = {{0, 100, 39, 50}, {32767, 100, 39, 177}, {-32768, 100, 39, -77}, {1000, 101, 10, 51}};
  // Rows are not clamped to the height: sample 0 lands on row 50 of 100, but 32767 at scale 39
  // lands on 177.
  for (const auto& r : rows)
    EXPECT_EQ(CAudioDrawColumns::Row(r.sample, r.height, r.scale), r.row) << r.sample;

  struct {
    int value, scale;
  } scales[] = {{20, 10}, {50, 39}, {60, 61}, {100, 256}};
  for (const auto& s : scales) EXPECT_EQ(CAudioDrawColumns::ScaleForSlider(s.value), s.scale) << s.value;
}

TEST(TimeToPixels, MapsARangeAndAScaledStrip) {
  const CTimeToPixels dialogue(0, 1000, 400);
  EXPECT_DOUBLE_EQ(dialogue.X(500), 200);
  EXPECT_DOUBLE_EQ(dialogue.Ms(100), 250);
  // FromScale spans width × scale from the begin: 500 × 20 = 10000 ms, so Ms(250) = 2000 + 250 ×
  // 20 = 7000.
  const CTimeToPixels strip = CTimeToPixels::FromScale(2000, 20, 500);  // 2 s to 12 s
  EXPECT_DOUBLE_EQ(strip.EndMs(), 12000);
  EXPECT_DOUBLE_EQ(strip.X(2020), 1);
  EXPECT_DOUBLE_EQ(strip.Ms(250), 7000);
  EXPECT_TRUE(CTimeToPixels(0, 0, 100).IsEmpty());
  // An empty range maps every pixel to 0 rather than dividing by its zero length.
  EXPECT_DOUBLE_EQ(CTimeToPixels(0, 0, 100).X(50), 0);
}

}  // namespace
