// VobSub pairs: languages, palette and custom colours, times, pictures, packets,
// and damaged or missing files.
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <iterator>
#include <set>

#include "material/vobsubimg/VobSubImageFast.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"
#include "medialibs/tamrix/TxVobSubWriter.h"
#include "medialibs/tamrix/tests/TamrixTestLib.h"

namespace NmTamrixTest {
namespace {

using namespace NmDll::NmVobSubDll;

// The fixture pair's palette as 0xRRGGBB. GetPalette must return exactly these values, and the
// preview test hands them to the writer.
const uint32_t kPalette[16] = {0x000000, 0xffffff, 0x808080, 0xff0000, 0x00ff00, 0x0000ff,
                               0xffff00, 0x00ffff, 0xff00ff, 0x101010, 0x202020, 0x303030,
                               0x404040, 0x505050, 0x606060, 0x707070};

// Times as the .srt gave them; a stop command counts in steps of 11.4 ms.
void ExpectTimes(const std::vector<SSub>& got, const std::vector<SSub>& want) {
  // Begins must match exactly; ends may differ by 40 ms.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].begin, want[i].begin) << i;
    EXPECT_NEAR(got[i].end, want[i].end, 40) << i;
  }
}

// A copy of the fixture pair in a folder of its own, as name.idx/name.sub.
QString CopyPair(const QString& name = "pair") {
  // A folder of its own per copy, so damaging it reaches neither the fixtures nor other cases.
  const QString dir = NewTempDir();
  CopyFile(Fixtures() + "/pair.idx", dir + "/" + name + ".idx");
  CopyFile(Fixtures() + "/pair.sub", dir + "/" + name + ".sub");
  return dir + "/" + name;
}

// Offset of the subpicture unit in the .sub pack at pos.
size_t UnitOffset(const std::string& sub, size_t pos) {
  // Skips the pack header as MarkSectors does. The PES header has 9 fixed bytes plus the
  // header-data length in byte 8, then one substream id byte. For example, with no stuffing and a
  // length of 5: pos + 14 + 9 + 5 + 1 = pos + 29.
  const size_t pes = pos + 14 + (static_cast<uint8_t>(sub[pos + 13]) & 7);
  return pes + 9 + static_cast<uint8_t>(sub[pes + 8]) + 1;
}

TEST(TamrixVobSub, TwoLanguagesWithPaletteTimesPicturesAndPackets) {
  CLoader loader;
  ASSERT_EQ(loader.Load(Fixtures() + "/pair.idx"), 0);
  EXPECT_EQ(loader.Codes(), (std::vector<std::string>{"en", "fr"}));
  char16_t code[16], name[64];
  ASSERT_EQ(loader->GetLanguageInfo(1, code, 16, name, 64), 0);
  EXPECT_EQ(QString::fromUtf16(name), "French");
  // Index 2 is past the two languages and gives -1.
  EXPECT_EQ(loader->GetLanguageInfo(2, code, 16, name, 64), -1);
  uint32_t palette[16];
  loader->GetPalette(palette);
  EXPECT_TRUE(std::equal(palette, palette + 16, kPalette));
  bool custom = true;
  uint32_t colors[4];
  loader->GetCustomColors(&custom, colors);
  // custom starts true, so the call must set it to false.
  EXPECT_FALSE(custom);

  // Times in ms.
  ExpectTimes(loader.Subs(0), {{1000, 2500}, {4000, 5000}});
  ExpectTimes(loader.Subs(1), {{1200, 2000}, {3000, 4500}});

  // The English line, drawn near the bottom in palette colours.
  ASSERT_EQ(loader->SelectLanguage(0), 0);
  int x0, y0, x1, y1;
  const uint32_t* pixels = nullptr;
  ASSERT_EQ(loader->GetImage(0, &x0, &y0, &x1, &y1, &pixels), 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_GT(x1 - x0, 60);
  EXPECT_GT(y1 - y0, 10);
  // Inside a 720x480 frame, and y0 > 240 puts the line in the lower half.
  EXPECT_TRUE(x0 >= 0 && x1 <= 720 && y1 <= 480 && y0 > 240) << x0 << "," << y0 << " " << x1 << "," << y1;
  int opaque = 0;
  for (int i = 0; i < (x1 - x0) * (y1 - y0); ++i) {
    // Alpha is in the top byte. Transparent pixels are skipped, and every opaque colour must be a
    // palette entry.
    if ((pixels[i] >> 24) == 0) continue;
    ++opaque;
    EXPECT_NE(std::find(kPalette, kPalette + 16, pixels[i] & 0xFFFFFF), kPalette + 16)
        << std::hex << pixels[i];
  }
  EXPECT_GT(opaque, 100);
  // An index out of range gives -1 and sets pixels to null.
  EXPECT_EQ(loader->GetImage(2, &x0, &y0, &x1, &y1, &pixels), -1);
  EXPECT_EQ(pixels, nullptr);

  const uint8_t* packet = nullptr;
  int length = 0, param = 0;
  ASSERT_EQ(loader->GetPacket(1, &packet, &length, &param), 0);
  // The packet starts with its big-endian size, then the control offset, which param repeats and
  // which lies inside the packet.
  EXPECT_EQ(length, (packet[0] << 8) | packet[1]);
  EXPECT_EQ(param, (packet[2] << 8) | packet[3]);
  EXPECT_LT(param, length);

  // The path without suffix, as the language page passes it.
  CLoader bare;
  // The .idx is found from a base path with no suffix.
  ASSERT_EQ(bare.Load(Fixtures() + "/pair"), 0);
  EXPECT_EQ(bare.Subs(1).size(), 2u);
}

TEST(TamrixVobSub, CustomColoursReplaceThePalette) {
  // A name with blanks, a percent sign and characters beyond Latin-1.
  const QString base = CopyPair(QString::fromUtf8("film 50% ü 名"));
  std::string idx = ReadBytes(base + ".idx");
  const std::string off = "custom colors: OFF, tridx: 0000, colors: 000000, ffffff, 808080, 000000";
  // Turns custom colours on with four new colours in place of the fixture's.
  idx.replace(idx.find(off), off.size(),
              "custom colors: ON, tridx: 0000, colors: 112233, 445566, 778899, aabbcc");
  WriteBytes(base + ".idx", idx);
  CLoader loader;
  ASSERT_EQ(loader.Load(base + ".idx"), 0);
  bool custom = false;
  uint32_t colors[4];
  loader->GetCustomColors(&custom, colors);
  EXPECT_TRUE(custom);
  // Colours are read as hex.
  EXPECT_EQ(colors[3], 0xaabbccu);
  ASSERT_EQ(loader->SelectLanguage(1), 0);
  int x0, y0, x1, y1;
  const uint32_t* pixels = nullptr;
  ASSERT_EQ(loader->GetImage(0, &x0, &y0, &x1, &y1, &pixels), 0);
  // With custom colours on, every opaque pixel must be one of the four colours rather than a
  // palette entry.
  const std::set<uint32_t> allowed(colors, colors + 4);
  int opaque = 0;
  for (int i = 0; i < (x1 - x0) * (y1 - y0); ++i) {
    if ((pixels[i] >> 24) == 0) continue;
    ++opaque;
    ASSERT_TRUE(allowed.count(pixels[i] & 0xFFFFFF)) << std::hex << pixels[i];
  }
  EXPECT_GT(opaque, 100);
}

// What a damaged pair still gives: the load's result and the subtitles per language.
struct SBadCase {
  const char* label;
  void (*damage)(const QString& base);
  int rc;
  // Subtitles per language in language order; empty when the load fails.
  std::vector<size_t> counts;
};

void Replace(const QString& path, const std::string& from, const std::string& to) {
  std::string s = ReadBytes(path);
  const size_t at = s.find(from);
  // An ASSERT in a void helper returns only from Replace; the failure is recorded, and the case
  // goes on with undamaged files.
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  WriteBytes(path, s);
}

const SBadCase kBadCases[] = {
    {"timestamp that does not parse",
     [](const QString& b) { Replace(b + ".idx", "00:00:04:000", "00:0x:04:000"); },
     0,
     {1, 2}},
    {"timestamp past the .sub",
     [](const QString& b) { Replace(b + ".idx", "filepos: 000001800", "filepos: 0000ff800"); },
     0,
     {2, 1}},
    {"no palette", [](const QString& b) { Replace(b + ".idx", "palette:", "xpalette:"); }, 0, {2, 2}},
    {"unknown and broken language lines",
     [](const QString& b) {
       // Appends language zz with index 5, an id line with no fields, and a timestamp after them.
       // The pair loads as a third language with no lines, giving counts {2, 2, 0}.
       std::string s =
           ReadBytes(b + ".idx") + "\nid: zz, index: 5\nid: broken\ntimestamp: 00:00:09:000, filepos: 0\n";
       WriteBytes(b + ".idx", s);
     },
     0,
     {2, 2, 0}},
    {"timestamps before any language",
     [](const QString& b) {
       // A timestamp before the first id line belongs to no language and is dropped.
       Replace(b + ".idx", "id: en", "timestamp: 00:00:00:500, filepos: 000000000\nid: en");
     },
     0,
     {2, 2}},
    {".sub ends inside the last picture",
     [](const QString& b) {
       const std::string s = ReadBytes(b + ".sub");
       // The .sub now ends 40 bytes into its last 2048-byte pack, so the last picture is lost.
       WriteBytes(b + ".sub", s.substr(0, s.size() - 2048 + 40));
     },
     0,
     {2, 1}},
    {"control offset outside the unit",
     [](const QString& b) {
       std::string s = ReadBytes(b + ".sub");
       // Bytes 2 and 3 of the first unit hold its control offset; 0xFFF0 puts it outside the unit,
       // so that picture is dropped.
       const size_t u = UnitOffset(s, 0);
       s[u + 2] = '\xff';
       s[u + 3] = '\xf0';
       WriteBytes(b + ".sub", s);
     },
     0,
     {1, 2}},
    {"unit larger than its packets",
     [](const QString& b) {
       std::string s = ReadBytes(b + ".sub");
       // The first byte of the second pack's unit size becomes 0x7f, so the size exceeds what its
       // packets hold and that unit is dropped.
       s[UnitOffset(s, 2048)] = '\x7f';
       WriteBytes(b + ".sub", s);
     },
     0,
     {1, 2}},
    {"not an index",
     [](const QString& b) { WriteBytes(b + ".idx", "hello\nworld\n"); },
     kVobSubErrParseIdx,
     {}},
    {"empty .sub", [](const QString& b) { WriteBytes(b + ".sub", ""); }, 0, {0, 0}},
    {"no .sub", [](const QString& b) { QFile::remove(b + ".sub"); }, kVobSubErrOpenSub, {}},
    {"no .idx", [](const QString& b) { QFile::remove(b + ".idx"); }, kVobSubErrOpenIdx, {}},
};

TEST(TamrixVobSub, DamagedPairsKeepWhatCanBeRead) {
  for (const SBadCase& c : kBadCases) {
    SCOPED_TRACE(c.label);
    const QString base = CopyPair();
    c.damage(base);
    CLoader loader;
    ASSERT_EQ(loader.Load(base + ".idx"), c.rc);
    // After a refused load the language count must be zero, as the empty counts say.
    ASSERT_EQ(loader->GetLanguageCount(), static_cast<int>(c.counts.size()));
    for (size_t l = 0; l < c.counts.size(); ++l) {
      const std::vector<SSub> subs = loader.Subs(static_cast<int>(l));
      EXPECT_EQ(subs.size(), c.counts[l]) << "language " << l;
      // Every picture left decodes.
      for (int i = 0; i < static_cast<int>(subs.size()); ++i) {
        int x0, y0, x1, y1;
        const uint32_t* pixels;
        // Every picture still listed must decode.
        EXPECT_EQ(loader->GetImage(i, &x0, &y0, &x1, &y1, &pixels), 0)
            << "language " << l << " picture " << i;
      }
    }
  }
}

// The language page's preview shows each picture as the material will: a packet
// whose contrast leaves every entry transparent (no contrast command, or all
// zero) with every entry but the background opaque, a packet with a contrast as
// its contrast says. Each preview matches the material's decoder pixel by pixel.
TEST(TamrixVobSub, PreviewShowsEachPictureAsTheMaterialDoes) {
  struct SCase {
    const char* label;
    uint8_t background;
    bool withContrast;
    uint16_t contrast;
  };
  const SCase cases[] = {
      {"contrast given", 0, true, 0xFFF0},
      {"all-zero contrast", 0, true, 0x0000},
      {"no contrast command, background entry 2", 2, false, 0},
  };
  const QString base = NewTempDir() + "/made";
  NmTamrix::CVobSubWriter writer;
  // Writes a 720x576 pair with the test palette and one language, en.
  ASSERT_TRUE(writer.Open(base.toStdString(), 720, 576, kPalette, {"en"}));
  for (size_t k = 0; k < std::size(cases); ++k) {
    const SCase& c = cases[k];
    uint8_t other[3];
    // other gets the three entries that are not the background; for example, background 2 gives 0,
    // 1 and 3.
    for (int e = 0, n = 0; e < 4; ++e)
      if (e != c.background) other[n++] = static_cast<uint8_t>(e);
    // Letters with an outline and a mark below them, inside a wider background.
    NmVobSubTest::SSubPicture pic(97, 23, c.background);
    pic.FillRect(4, 3, 61, 9, other[0]);
    pic.FillRect(6, 5, 20, 4, other[1]);
    pic.FillRect(70, 15, 9, 5, other[2]);
    NmVobSubTest::SSubPacketOptions opt;
    opt.x1 = 101;
    opt.y1 = 433;
    opt.colorIdx = 0x1532;
    opt.withContrast = c.withContrast;
    opt.contrast = c.contrast;
    // Times are in 90 kHz ticks, so the units fall at 1 s, 2 s and 3 s.
    ASSERT_TRUE(writer.AddUnit(0, EncodeSubPacket(pic, opt).bytes, 90000 * (k + 1)));
  }
  ASSERT_TRUE(writer.Finish(0));

  CLoader loader;
  ASSERT_EQ(loader.Load(base + ".idx"), 0);
  ASSERT_EQ(loader->SelectLanguage(0), 0);
  ASSERT_EQ(loader->GetSubtitleCount(), static_cast<int>(std::size(cases)));
  uint32_t palette[16], custom[4];
  bool useCustom = true;
  loader->GetPalette(palette);
  loader->GetCustomColors(&useCustom, custom);
  NmMtrlInfoCommon::CVobSubImageFast material;
  // The material's decoder gets the same palette and custom colours that the loader reports.
  material.SetPalette(palette, useCustom, custom);
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].label);
    const uint8_t* packet = nullptr;
    int length = 0, param = 0;
    ASSERT_EQ(loader->GetPacket(static_cast<int>(k), &packet, &length, &param), 0);
    ASSERT_EQ(material.Decode(packet, length, param), 0);
    int x0, y0, x1, y1;
    const uint32_t* pixels = nullptr;
    if (loader->GetImage(static_cast<int>(k), &x0, &y0, &x1, &y1, &pixels) != 0) {
      ADD_FAILURE() << "no picture";
      continue;
    }
    EXPECT_EQ(x0, 105);
    EXPECT_EQ(y0, 436);
    const int w = x1 - x0, h = y1 - y0;
    // The material adds a one-pixel background border.
    ASSERT_EQ(w, material.GetWidth() - 2);
    ASSERT_EQ(h, material.GetHeight() - 2);
    int opaque = 0, differing = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t want;  // BGRA bytes: 0xAARRGGBB
        std::memcpy(&want,
                    material.GetPixels() + (static_cast<size_t>(y + 1) * material.GetWidth() + x + 1) * 4, 4);
        const uint32_t got = pixels[static_cast<size_t>(y) * w + x];
        // Alpha must agree everywhere, but colour is compared only where the material's pixel is
        // opaque.
        if ((got >> 24) != (want >> 24) || ((want >> 24) != 0 && got != want)) ++differing;
        if ((want >> 24) != 0) ++opaque;
      }
    }
    EXPECT_EQ(differing, 0);
    // More than 500 opaque pixels, so the match covers a real picture.
    EXPECT_GT(opaque, 500);
  }
}

TEST(TamrixVobSub, ArchivesAndMissingPathsAreRefused) {
  const QString base = CopyPair();
  // A file holding only the RAR signature bytes.
  WriteBytes(base + ".rar", "Rar!\x1a\x07");
  CLoader loader;
  EXPECT_EQ(loader.Load(base + ".rar"), kVobSubErrNoUnrar);
  EXPECT_EQ(loader.Load(""), kVobSubErrNoInput);
  // A missing path gives the .idx open error and leaves the loader empty: no languages, selection
  // fails, no subtitles.
  EXPECT_EQ(loader.Load(base + "-missing"), kVobSubErrOpenIdx);
  EXPECT_EQ(loader->GetLanguageCount(), 0);
  EXPECT_EQ(loader->SelectLanguage(0), -1);
  EXPECT_EQ(loader->GetSubtitleCount(), 0);
  // A failed load after a good one leaves nothing behind.
  ASSERT_EQ(loader.Load(base + ".idx"), 0);
  // A refused load also clears the languages of the good load before it.
  EXPECT_EQ(loader.Load(base + ".rar"), kVobSubErrNoUnrar);
  EXPECT_EQ(loader->GetLanguageCount(), 0);
}

}  // namespace
}  // namespace NmTamrixTest
