// Decoding of hand-made subpicture packets: cropping, colours, recolouring and
// hostile packets.
#include "foundation/dbglog/testsupport/LogCapture.h"
#include "material/vobsubimg/VobSubImageFast.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>
#include <string>

using NmMtrlInfoCommon::CVobSubImageFast;
using namespace NmVobSubTest;
using NmTest::CaptureLog;

namespace {

const uint32_t kPalette[16] = {0x000000, 0xFFFFFF, 0x808080, 0x102030, 0xFF0000, 0x00FF00,
                               0x0000FF, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456,
                               0x654321, 0xABCDEF, 0xFEDCBA, 0x0F0F0F};
const uint32_t kNoCustom[4] = {0, 0, 0, 0};

// Pixel (x, y) of an image as 0xAARRGGBB, read from its B, G, R, A bytes.
uint32_t PixelAt(const uint8_t* px, int width, int x, int y) {
  const uint8_t* p = px + (static_cast<size_t>(y) * width + x) * 4;
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

struct SDecoder {
  CVobSubImageFast dec;
  SDecoder(bool useCustom = false, const uint32_t* custom = kNoCustom) {
    dec.SetPalette(kPalette, useCustom, custom);
  }
  int Decode(const SSubPacket& p) { return dec.Decode(p.bytes.data(), p.Len(), p.param); }
  uint32_t At(int x, int y) const { return PixelAt(dec.GetPixels(), dec.GetWidth(), x, y); }
};

// A 720 x 80 subtitle: a text block at columns 100..399, rows 30..49, whose runs
// take every length class of the run-length code (1 to 4 nibbles), with holes of
// background inside.
SSubPicture TextPicture() {
  SSubPicture pic(720, 80, 0);
  const int lengths[] = {1, 3, 4, 15, 16, 63, 64, 200, 2};
  for (int y = 30; y < 50; ++y) {
    int x = 100, i = y;
    while (x < 400) {
      const int run = lengths[i % 9];
      for (int k = 0; k < run && x < 400; ++k, ++x) pic.At(x, y) = static_cast<uint8_t>(i % 4);
      ++i;
    }
    pic.At(100, y) = 1;
    pic.At(399, y) = 3;
  }
  return pic;
}

}  // namespace

TEST(VobSubImageFast, DecodesCropsWithBorderAndMapsColours) {
  const SSubPicture pic = TextPicture();
  // Entry 0: palette 1, alpha 0; entry 1: palette 3, alpha 255; entry 2:
  // palette 10, alpha 8 * 17; entry 3: palette 5, contrast 0 (transparent).
  SSubPacketOptions opt;
  opt.x1 = 8;
  opt.y1 = 400;
  opt.colorIdx = 0x5A31;
  opt.contrast = 0x08F0;
  for (bool controlFirst : {false, true}) {
    opt.controlFirst = controlFirst;
    SDecoder d;
    ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic, opt)));
    ASSERT_EQ(300 + 2, d.dec.GetWidth());
    ASSERT_EQ(20 + 2, d.dec.GetHeight());
    const uint32_t expect[4] = {0, 0xFF102030, 0x88D0E0F0, 0};
    int mismatches = 0;
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 302; ++x) {
        const bool border = x == 0 || y == 0 || x == 301 || y == 21;
        const uint32_t want = border ? 0 : expect[pic.entries[(29 + y) * 720 + 99 + x]];
        mismatches += d.At(x, y) != want;
      }
    }
    EXPECT_EQ(0, mismatches) << "controlFirst " << controlFirst;
  }
}

TEST(VobSubImageFast, ChoosesTheBackgroundEntry) {
  struct SCase {
    const char* name;
    std::function<void(SSubPicture&)> draw;  // on a 40 x 11 picture of entry 0
    int width, height;                       // expected, 0 x 0 when empty
  };
  const SCase cases[] = {
      {"background only", [](SSubPicture&) {}, 0, 0},
      // Seven rows filled by entry 2 against two of entry 0: entry 0 is text.
      {"most whole rows",
       [](SSubPicture& p) {
         p.FillRect(0, 0, 40, 7, 2);
         p.FillRect(5, 8, 3, 2, 2);
       },
       40 + 2, 4 + 2},
      // Five whole rows each of entries 1 and 2: the lower entry is the background.
      {"equal rows",
       [](SSubPicture& p) {
         p.FillRect(0, 0, 40, 5, 1);
         p.FillRect(0, 5, 40, 5, 2);
         p.FillRect(0, 10, 40, 1, 1);
         p.FillRect(10, 10, 3, 1, 3);
       },
       40 + 2, 6 + 2},
      // No row is one run: the entry with the most pixels is the background.
      {"most pixels",
       [](SSubPicture& p) {
         p.FillRect(0, 0, 40, 11, 1);
         for (int y = 0; y < 11; ++y) p.At(y, y) = 2;
       },
       11 + 2, 11 + 2},
  };
  for (const SCase& c : cases) {
    SSubPicture pic(40, 11, 0);
    c.draw(pic);
    SDecoder d;
    EXPECT_EQ(0, d.Decode(EncodeSubPacket(pic))) << c.name;
    EXPECT_EQ(c.width, d.dec.GetWidth()) << c.name;
    EXPECT_EQ(c.height, d.dec.GetHeight()) << c.name;
    if (c.width == 0) {
      EXPECT_EQ(nullptr, d.dec.GetPixels()) << c.name;
    }
  }
}

// Alpha comes from the contrast; only a packet whose contrast leaves every entry
// transparent shows its non-background entries opaque. Authoring tools write
// 0x0FF0 (entries 0 and 3 transparent) and use entry 3 inside the text.
TEST(VobSubImageFast, ContrastDecidesWhichEntriesShow) {
  // Background 0, grey outline 2, white body 1 with a hole of entry 3
  // (palette 0x102030) inside the text.
  SSubPicture pic(40, 12, 0);
  pic.FillRect(4, 2, 30, 8, 2);
  pic.FillRect(6, 3, 26, 6, 1);
  pic.FillRect(10, 4, 6, 3, 3);
  struct SCase {
    const char* name;
    bool withContrast;
    uint16_t contrast;
    uint32_t plain[3];  // entries 1, 2, 3 as 0xAARRGGBB
    uint32_t red[3];    // the same recoloured to 0xFF0000
  };
  // Recoloured: the darkest entry shown becomes red; grey 0x808080 against
  // 0x102030 (darkness 669) is 255 - 255 * 381 / 669 = 0x6E.
  const SCase cases[] = {
      {"no contrast command",
       false,
       0,
       {0xFFFFFFFF, 0xFF808080, 0xFF102030},
       {0xFFFFFFFF, 0xFFFF6E6E, 0xFFFF0000}},
      {"all zero", true, 0x0000, {0xFFFFFFFF, 0xFF808080, 0xFF102030}, {0xFFFFFFFF, 0xFFFF6E6E, 0xFFFF0000}},
      {"entries 0 and 3 transparent", true, 0x0FF0, {0xFFFFFFFF, 0xFF808080, 0}, {0xFFFFFFFF, 0xFFFF0000, 0}},
      {"every entry but 0 opaque",
       true,
       0xFFF0,
       {0xFFFFFFFF, 0xFF808080, 0xFF102030},
       {0xFFFFFFFF, 0xFFFF6E6E, 0xFFFF0000}},
      {"half-transparent outline", true, 0x08F0, {0xFFFFFFFF, 0x88808080, 0}, {0xFFFFFFFF, 0x88FF0000, 0}},
      // The background stays transparent whatever its contrast.
      {"background opaque in the packet",
       true,
       0x0FFF,
       {0xFFFFFFFF, 0xFF808080, 0},
       {0xFFFFFFFF, 0xFFFF0000, 0}},
  };
  for (const SCase& c : cases) {
    SSubPacketOptions opt;
    opt.withContrast = c.withContrast;
    opt.contrast = c.contrast;
    const SSubPacket p = EncodeSubPacket(pic, opt);
    SDecoder d;
    for (const bool recolor : {false, true}) {
      ASSERT_EQ(0, recolor ? d.dec.DecodeRecolored(p.bytes.data(), p.Len(), p.param, 0xFF0000) : d.Decode(p))
          << c.name;
      ASSERT_EQ(30 + 2, d.dec.GetWidth()) << c.name;  // the transparent entry still counts for the crop
      ASSERT_EQ(8 + 2, d.dec.GetHeight()) << c.name;
      const uint32_t* want = recolor ? c.red : c.plain;
      EXPECT_EQ(0u, d.At(0, 0)) << c.name;
      EXPECT_EQ(want[0], d.At(3, 2)) << c.name << " body, recolor " << recolor;
      EXPECT_EQ(want[1], d.At(1, 1)) << c.name << " outline, recolor " << recolor;
      EXPECT_EQ(want[2], d.At(7, 3)) << c.name << " hole, recolor " << recolor;
    }
  }
}

TEST(VobSubImageFast, RecoloursTowardsTheRequestedColour) {
  // White letters (palette 1) in a black outline (palette 0) with grey edges
  // (palette 2) on a transparent background (palette 4).
  SSubPicture pic(30, 12, 0);
  pic.FillRect(2, 2, 26, 8, 2);
  pic.FillRect(3, 3, 24, 6, 3);
  pic.FillRect(5, 5, 20, 2, 1);
  SSubPacketOptions opt;
  opt.colorIdx = 0x0214;
  const SSubPacket packet = EncodeSubPacket(pic, opt);

  SDecoder d;
  ASSERT_EQ(0, d.dec.DecodeRecolored(packet.bytes.data(), packet.Len(), packet.param, 0xFF0000));
  ASSERT_EQ(28, d.dec.GetWidth());
  EXPECT_EQ(0u, d.At(0, 0));           // background
  EXPECT_EQ(0xFFFF0000u, d.At(2, 2));  // black outline: exactly red
  EXPECT_EQ(0xFFFFFFFFu, d.At(5, 5));  // white letters stay white
  EXPECT_EQ(0xFFFF8080u, d.At(1, 1));  // grey 0x80: 255 - 255 * 381 / 765
  ASSERT_EQ(0, d.dec.DecodeRecolored(packet.bytes.data(), packet.Len(), packet.param, 0x204060));
  EXPECT_EQ(0xFF204060u, d.At(2, 2));

  // The plain form keeps the palette colours.
  ASSERT_EQ(0, d.Decode(packet));
  EXPECT_EQ(0xFF000000u, d.At(2, 2));
  EXPECT_EQ(0xFF808080u, d.At(1, 1));
}

// Custom colours replace the palette colours; the alpha stays the packet's.
TEST(VobSubImageFast, CustomColoursReplaceTheColourTable) {
  SSubPicture pic(20, 6, 0);
  pic.FillRect(4, 2, 5, 2, 1);
  pic.FillRect(9, 2, 5, 2, 2);
  SSubPacketOptions opt;
  opt.contrast = 0x0070;  // entry 1 semi-transparent in the packet, entry 2 transparent
  const uint32_t custom[4] = {0x111111, 0x223344, 0x556677, 0x888888};
  SDecoder d(true, custom);
  ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic, opt)));
  ASSERT_EQ(12, d.dec.GetWidth());
  EXPECT_EQ(0u, d.At(0, 0));
  EXPECT_EQ(0x77223344u, d.At(1, 1));
  EXPECT_EQ(0u, d.At(6, 1));

  opt.contrast = 0;  // every entry transparent in the packet: shown opaque
  ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic, opt)));
  EXPECT_EQ(0xFF223344u, d.At(1, 1));
  EXPECT_EQ(0xFF556677u, d.At(6, 1));

  d.dec.SetPalette(kPalette, false, custom);
  opt.contrast = 0x7770;
  ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic, opt)));
  EXPECT_EQ(0x77FFFFFFu, d.At(1, 1));
}

TEST(VobSubImageFast, HostilePacketsGiveAnEmptyPicture) {
  SSubPicture pic(64, 16, 0);
  pic.FillRect(10, 4, 40, 8, 1);
  struct SCase {
    const char* name;
    bool controlFirst;
    std::function<int(SSubPacket&)> spoil;  // returns the length to decode
  };
  const SCase cases[] = {
      {"run-length data cut short", true, [](SSubPacket& p) { return p.Len() - 3; }},
      {"bottom field runs out", false,
       [](SSubPacket& p) {
         p.Put16(p.fieldPos + 2, p.Len() - 1);
         return p.Len();
       }},
      {"field offset at the end", false,
       [](SSubPacket& p) {
         p.Put16(p.fieldPos, p.Len());
         return p.Len();
       }},
      {"field offset far outside", false,
       [](SSubPacket& p) {
         p.Put16(p.fieldPos, 0xFFFF);
         return p.Len();
       }},
      {"control area outside", false, [](SSubPacket& p) { return p.param; }},
      {"command cut short", false, [](SSubPacket& p) { return p.fieldPos + 3; }},
      {"no display area", false,
       [](SSubPacket& p) {
         p.bytes[p.param + 11] = 0xFF;
         return p.Len();
       }},
      {"empty packet", false, [](SSubPacket&) { return 0; }},
  };
  for (const SCase& c : cases) {
    SSubPacketOptions opt;
    opt.controlFirst = c.controlFirst;
    SSubPacket p = EncodeSubPacket(pic, opt);
    const int len = c.spoil(p);
    // Decode from a copy of exactly len bytes so that any read beyond it is caught.
    std::vector<uint8_t> bytes(p.bytes.begin(), p.bytes.begin() + len);
    SDecoder d;
    ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic))) << c.name;  // leaves a picture behind
    EXPECT_EQ(-1, d.dec.Decode(bytes.data(), len, p.param)) << c.name;
    EXPECT_EQ(0, d.dec.GetWidth()) << c.name;
    EXPECT_EQ(0, d.dec.GetHeight()) << c.name;
  }
}

TEST(VobSubImageFast, GrowsForLargePictures) {
  // Beyond the 720 x 576 the buffers start with.
  SSubPicture pic(1920, 1080, 0);
  pic.FillRect(1800, 1000, 100, 70, 2);
  SDecoder d;
  ASSERT_EQ(0, d.Decode(EncodeSubPacket(pic)));
  EXPECT_EQ(102, d.dec.GetWidth());
  EXPECT_EQ(72, d.dec.GetHeight());
  EXPECT_EQ(0xFF808080u, d.At(101 - 1, 71 - 1));
}

TEST(VobSubImageFast, StopsAtBadNextSequenceOffsets) {
  SSubPicture pic(50, 8, 0);
  pic.FillRect(5, 2, 30, 4, 1);
  struct SCase {
    const char* name;
    std::function<void(SSubPacket&)> spoil;
    bool logged;
  };
  const SCase cases[] = {
      {"beyond the packet", [](SSubPacket& p) { p.Put16(p.nextPos, p.Len() + 1); }, true},
      {"before the control area", [](SSubPacket& p) { p.Put16(p.nextPos, p.param - 1); }, true},
      {"far beyond", [](SSubPacket& p) { p.Put16(p.nextPos, 0xFFFF); }, true},
      {"first points at itself", [](SSubPacket& p) { p.Put16(p.nextPos, p.param); }, false},
      {"second points back", [](SSubPacket& p) { p.Put16(p.param + 24 + 2, p.param); }, false},
  };
  for (const SCase& c : cases) {
    SSubPacket p = EncodeSubPacket(pic);
    c.spoil(p);
    SDecoder d;
    int ret = -2;
    const std::string log = CaptureLog([&] { ret = d.Decode(p); });
    // The first sequence holds the picture, which still decodes.
    EXPECT_EQ(0, ret) << c.name;
    EXPECT_EQ(32, d.dec.GetWidth()) << c.name;
    EXPECT_EQ(6, d.dec.GetHeight()) << c.name;
    const char* line =
        "Err: NmMtrlInfoCommon::CVobSubImageFast::GetPacketInfo:: nextctrlblk > packetsize || nextctrlblk < "
        "datasize\n";
    EXPECT_EQ(c.logged, log.find(line) != std::string::npos) << c.name << ": " << log;
  }
}

// The fuzz target's seeds are packets of these tests; VP_WRITE_FUZZ_SEEDS=1 writes them afresh.
TEST(VobSubImageFast, FuzzSeedsDecode) {
  const QString corpus = NmTest::SourceDir() + "/../fuzz/corpus";
  if (qEnvironmentVariableIsSet("VP_WRITE_FUZZ_SEEDS")) {
    SSubPicture small(64, 16, 0);
    small.FillRect(10, 4, 40, 8, 1);
    small.FillRect(12, 6, 10, 4, 2);
    SSubPacketOptions first;
    first.controlFirst = true;
    first.colorIdx = 0x5A31;
    first.contrast = 0x08F0;
    const std::pair<const char*, SSubPacket> seeds[] = {
        {"text_720x80", EncodeSubPacket(TextPicture())},
        {"small_control_first", EncodeSubPacket(small, first)},
        {"small", EncodeSubPacket(small)},
    };
    for (const auto& [name, packet] : seeds) {
      QFile file(corpus + "/" + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(packet.bytes.data()), packet.Len());
    }
  }
  const QStringList names = QDir(corpus).entryList(QDir::Files);
  EXPECT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    QFile file(corpus + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    SDecoder d;
    EXPECT_EQ(0, d.dec.Decode(data, bytes.size(), (data[2] << 8) | data[3])) << name.toStdString();
    EXPECT_GT(d.dec.GetWidth(), 0) << name.toStdString();
  }
}
