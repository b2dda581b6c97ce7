// The subpicture reader's two walks over the control sequences: what each reads,
// where each stops, and what fails a unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "medialibs/common/SpuParse.h"

namespace {

using NmLibSpu::kDecoderWalk;
using NmLibSpu::kUnitCheckWalk;
using NmLibSpu::ReadSpuControl;
using NmLibSpu::SSpuControl;

// A unit of 4 header bytes and 12 bytes of field data, then the control
// sequences given, each as its commands; each sequence points to the next one
// and the last to itself (or to `lastNext` when it is set).
std::vector<uint8_t> Unit(const std::vector<std::vector<uint8_t>>& sequences, int lastNext = -1) {
  std::vector<uint8_t> u(16, 0x11);
  int pos = static_cast<int>(u.size());
  for (size_t k = 0; k < sequences.size(); ++k) {
    const int next = pos + 4 + static_cast<int>(sequences[k].size());
    const int link = k + 1 < sequences.size() ? next : (lastNext >= 0 ? lastNext : pos);
    const int delay = static_cast<int>(k) * 10 + 5;
    u.insert(u.end(), {uint8_t(delay >> 8), uint8_t(delay), uint8_t(link >> 8), uint8_t(link)});
    u.insert(u.end(), sequences[k].begin(), sequences[k].end());
    pos = next;
  }
  u[0] = uint8_t(u.size() >> 8);
  u[1] = uint8_t(u.size());
  u[2] = 0;
  u[3] = 16;
  return u;
}

// Area x 8..27, y 100..119; fields at 4 and 10.
const std::vector<uint8_t> kArea = {0x05, 0x00, 0x80, 0x1B, 0x06, 0x40, 0x77};
const std::vector<uint8_t> kFields = {0x06, 0x00, 0x04, 0x00, 0x0A};

std::vector<uint8_t> Cat(std::vector<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct SWalkCase {
  const char* label;
  std::vector<uint8_t> unit;
  bool decoderOk, decoderArea;
  bool unitOk, unitArea;
};

TEST(SpuParse, DecodersEndASequenceAtAColourChangeTheUnitCheckSkipsIt) {
  const SWalkCase cases[] = {
      {"colour change before the area",
       Unit({Cat({{0x01, 0x07, 0x00, 0x05, 0xAA, 0xBB, 0xCC}, kArea, kFields, {0xFF}})}), true, false, true,
       true},
      {"colour change with a length below 2", Unit({Cat({{0x01, 0x07, 0x00, 0x01}, kArea, kFields, {0xFF}})}),
       true, false, false, false},
      {"colour change running past the end", Unit({{0x01, 0x07, 0x00, 0x40}}), true, false, false, false},
      {"area argument cut by the end", Unit({{0x01, 0x05, 0x00, 0x80}}), false, false, false, false},
      {"plain sequence", Unit({Cat({{0x01, 0x03, 0x32, 0x10, 0x04, 0xFF, 0xF0}, kArea, kFields, {0xFF}})}),
       true, true, true, true},
  };
  for (const SWalkCase& c : cases) {
    SCOPED_TRACE(c.label);
    const int end = static_cast<int>(c.unit.size());
    SSpuControl d, u;
    EXPECT_EQ(ReadSpuControl(c.unit.data(), end, 16, kDecoderWalk, &d), c.decoderOk);
    EXPECT_EQ(ReadSpuControl(c.unit.data(), end, 16, kUnitCheckWalk, &u), c.unitOk);
    if (c.decoderOk) {
      EXPECT_EQ(d.hasArea && d.hasFields, c.decoderArea);
    }
    if (c.unitOk) {
      EXPECT_EQ(u.hasArea && u.hasFields, c.unitArea);
    }
  }
}

TEST(SpuParse, ReadsLastValuesFirstDelaysAndStopsAtBadLinks) {
  // Two sequences: start with colours and an all-zero contrast, then stop with a
  // new contrast and area; a second start and stop change no delay.
  const std::vector<uint8_t> unit = Unit({Cat({{0x01, 0x03, 0x32, 0x10, 0x04, 0x00, 0x00}, kFields, {0xFF}}),
                                          Cat({{0x02, 0x01, 0x04, 0x0F, 0xF0}, kArea, {0x02, 0xFF}})});
  SSpuControl c;
  ASSERT_TRUE(ReadSpuControl(unit.data(), static_cast<int>(unit.size()), 16, kDecoderWalk, &c));
  EXPECT_EQ(c.startDelay, 5);
  EXPECT_EQ(c.stopDelay, 15);
  EXPECT_EQ(c.colorIdx, 0x3210);
  EXPECT_EQ(c.contrast, 0x0FF0);
  EXPECT_FALSE(NmLibSpu::IsAllClear(c));
  EXPECT_EQ(c.x1, 8);
  EXPECT_EQ(c.x2, 27);
  EXPECT_EQ(c.y1, 100);
  EXPECT_EQ(c.y2, 119);
  EXPECT_EQ(c.fieldOffset[0], 4);
  EXPECT_EQ(c.fieldOffset[1], 10);
  EXPECT_FALSE(c.badLink);

  // Read only up to the first sequence's end mark: all clear, no area.
  ASSERT_TRUE(ReadSpuControl(unit.data(), 16 + 4 + 12, 16, kDecoderWalk, &c));
  EXPECT_TRUE(NmLibSpu::IsAllClear(c));
  EXPECT_TRUE(c.badLink);  // the next sequence lies past that end
  EXPECT_FALSE(c.hasArea);

  // A link back before the first sequence stops the walk and is reported; one
  // back inside the walked sequences stops it quietly.
  for (int link : {4, 16}) {
    const std::vector<uint8_t> back = Unit({Cat({kFields, {0xFF}}), Cat({kArea, {0xFF}})}, link);
    ASSERT_TRUE(ReadSpuControl(back.data(), static_cast<int>(back.size()), 16, kDecoderWalk, &c));
    EXPECT_EQ(c.badLink, link < 16) << link;
    EXPECT_TRUE(c.hasArea && c.hasFields) << link;
  }
}

TEST(SpuParse, TheUnitCheckReadsAtMost256Sequences) {
  std::vector<std::vector<uint8_t>> sequences(256, std::vector<uint8_t>{0xFF});
  sequences.push_back(Cat({kArea, kFields, {0xFF}}));
  const std::vector<uint8_t> unit = Unit(sequences);
  SSpuControl c;
  ASSERT_TRUE(ReadSpuControl(unit.data(), static_cast<int>(unit.size()), 16, kDecoderWalk, &c));
  EXPECT_TRUE(c.hasArea && c.hasFields);
  ASSERT_TRUE(ReadSpuControl(unit.data(), static_cast<int>(unit.size()), 16, kUnitCheckWalk, &c));
  EXPECT_FALSE(c.hasArea);
}

}  // namespace
