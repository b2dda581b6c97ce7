/*
 * Builds bitmap materials on disk for the script view's tests. Picture draws rows of word-like
 * blocks into a 480 x 60 picture and encodes it as a subtitle packet. MakeMtrl creates the
 * material, sets a palette matching the picture's entries, stores the dialogue times and both
 * languages' bitmaps, splits the time into paragraphs and writes the file. The two public
 * functions only choose which packets MakeMtrl cycles through.
 */
#include "display/script/tests/ScriptFixture.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

namespace NmTestScript {

namespace {

// Words of a dark outline (entry 2) around a white body (entry 1); holes of
// holeEntry in each body unless it is 1.
NmVobSubTest::SSubPacket Picture(int seed, uint8_t holeEntry = 1, uint16_t contrast = 0xFFF0) {
  NmVobSubTest::SSubPicture pic(480, 60, 0);
  int x = 10;
  for (int word = 0; x < 440; ++word) {
    // Block widths run from 30 to 79 and vary by seed and word, e.g. seed 1, word 0 gives 30 + 7 =
    // 37, so each seed gives a different picture.
    const int w = 30 + (seed * 7 + word * 13) % 50;
    pic.FillRect(x, 12, std::min(w, 470 - x), 36, 2);                       // outline
    pic.FillRect(x + 2, 14, std::max(std::min(w, 470 - x) - 4, 1), 32, 1);  // body
    if (w >= 30 && x + 22 < 470) pic.FillRect(x + 8, 20, 12, 16, holeEntry);
    x += w + 12;
  }
  NmVobSubTest::SSubPacketOptions opt;
  opt.contrast = contrast;
  return NmVobSubTest::EncodeSubPacket(pic, opt);
}

QString MakeMtrl(const QString& dir, const QString& name, int count, int prgpCount,
                 const std::vector<int>& badOrig, const std::vector<NmVobSubTest::SSubPacket>& packets) {
  const QString path = dir + QLatin1Char('/') + name;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), prgpCount, count, QStringLiteral("ogg"), QByteArray(),
                         NmMtrlInfo::kDilgType_Bmp) != 0)
    return QString();
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  uint32_t palette[16];
  // Entry 1 is the white body and entry 2 the dark outline that Picture draws, and every other
  // entry is black.
  for (int k = 0; k < 16; ++k) palette[k] = k == 1 ? 0xFFFFFF : k == 2 ? 0x202020 : 0x000000;
  const uint32_t custom[4] = {0, 0, 0, 0};
  fixed->SetPalette(palette, false, custom);
  // A packet whose control area points past its end.
  std::vector<unsigned char> bad(64, 0xFF);
  bad[0] = 0;
  bad[1] = 64;
  bad[2] = 0;
  bad[3] = 60;
  for (int i = 0; i < count; ++i) {
    fixed->setDilgBeginMs(i, 1000 + 1000 * i);
    fixed->setDilgEndMs(i, 1600 + 1000 * i);
    // Packets are reused in turn by index, and the translation takes the next packet so the two
    // languages differ. With 3 packets, dialogue 2 gets packet 2 as target and packet 0 as
    // translation.
    const NmVobSubTest::SSubPacket& p = packets[i % packets.size()];
    if (std::find(badOrig.begin(), badOrig.end(), i) != badOrig.end()) {
      fixed->AddOrigBitmap(i, bad.data(), static_cast<int>(bad.size()), 60);
    } else {
      fixed->AddOrigBitmap(i, p.bytes.data(), p.Len(), p.param);
    }
    const NmVobSubTest::SSubPacket& q = packets[(i + 1) % packets.size()];
    fixed->AddTranBitmap(i, q.bytes.data(), q.Len(), q.param);
  }
  const int audioMs = 1000 + 1000 * count;
  for (int p = 0; p < prgpCount; ++p) {
    // Each inner boundary lies 200 ms before the begin of dialogue count x p / prgpCount. With 12
    // dialogues in 4 paragraphs, paragraph 1 starts 200 ms before dialogue 3 (at 4000), that is at
    // 3800, where paragraph 0 ends. The first paragraph starts at 0 and the last one ends at the
    // audio end.
    const int begin = p == 0 ? 0 : 1000 + 1000 * (count * p / prgpCount) - 200;
    const int end = p == prgpCount - 1 ? audioMs : 1000 + 1000 * (count * (p + 1) / prgpCount) - 200;
    fixed->setPrgpTimeRange(p, begin, end);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

}  // namespace

QString MakeBitmapMtrl(const QString& dir, const QString& name, int count, int prgpCount,
                       const std::vector<int>& badOrig) {
  return MakeMtrl(dir, name, count, prgpCount, badOrig, {Picture(1), Picture(2), Picture(3)});
}

QString MakeHoledBitmapMtrl(const QString& dir, const QString& name, int count, bool holesAsBackground) {
  // Entry 3 is transparent under contrast 0x0FF0, just like background entry 0.
  const uint8_t hole = holesAsBackground ? 0 : 3;
  return MakeMtrl(dir, name, count, 0, {}, {Picture(1, hole, 0x0FF0), Picture(2, hole, 0x0FF0)});
}

}  // namespace NmTestScript
