/*
 * Gives the material tests whole-file reads and writes, UTF-16 text for the byte builder, and two
 * writers that make a small material through CMtrlInfoFixedCreateV2: a text one from the caller's
 * dialogues and paragraphs, and a fixed bitmap one with two dialogues. Both writers follow the
 * same order. CreateMtrl takes the paragraph count, dialogue count and type, then the audio
 * duration and per-entry setters are applied, then SaveToMtrlFixedFile runs. The first nonzero
 * code is returned. Packet encodes the subtitle pictures that the bitmap writer stores.
 */
#include "material/tests/MtrlTestUtil.h"

#include <QFile>

#include "material/MtrlInfoFixedV2.h"

namespace NmMtrlTest {

// A missing or unreadable file gives an empty string, so a caller cannot tell it from an empty
// file.
std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::string();
  return f.readAll().toStdString();
}

// A failed open is silent; Truncate makes sure shorter contents leave no tail of an older file.
void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Each QChar goes out as one 16-bit unit through U16, so a character outside the basic plane is
// written as the two surrogate units the QString already holds.
CBytes& CBytes::Txt(const QString& s) {
  for (QChar c : s) U16(c.unicode());
  return *this;
}

// The dialogue count given to CreateMtrl sizes the manager, so every index 0 to dilgs.size() - 1
// set below is in range.
int MakeTxtMtrl(const QString& path, const std::vector<SDilg>& dilgs,
                const std::vector<std::pair<int, int>>& prgps, int audioDurMs) {
  NmMtrlInfoV2::CMtrlInfoFixedCreateV2 fixed;
  int ret = fixed.CreateMtrl(path, static_cast<int>(prgps.size()), static_cast<int>(dilgs.size()), "ogg",
                             NmMtrlInfoV2::kDilgType_Txt);
  if (ret != 0) return ret;
  // The duration is what the paragraph tests expect an open (-1) end to become after loading.
  fixed.SetAudioDurMs(audioDurMs);
  // Begin and end values are passed unchanged, including -1 or 0 ends, so the loader's handling of
  // them can be tested.
  for (size_t p = 0; p < prgps.size(); ++p)
    fixed.setPrgpTimeRange(static_cast<int>(p), prgps[p].first, prgps[p].second);
  auto& mgr = fixed.GetDilgMgrCreate();
  for (size_t i = 0; i < dilgs.size(); ++i) {
    const int n = static_cast<int>(i);
    mgr.setDilgBeginMs(n, dilgs[i].beginMs);
    mgr.setDilgEndMs(n, dilgs[i].endMs);
    mgr.setDilgOrigTxt(n, dilgs[i].orig);
    mgr.setDilgTranTxt(n, dilgs[i].tran);
  }
  return fixed.SaveToMtrlFixedFile();
}

// Sixteen palette entries and four custom colours, exported so tests can compare what a loaded
// material reports.
const uint32_t kPalette[16] = {0x000000, 0xFFFFFF, 0x808080, 0x102030, 0xFF0000, 0x00FF00,
                               0x0000FF, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456,
                               0x654321, 0xABCDEF, 0xFEDCBA, 0x0F0F0F};
const uint32_t kCustom[4] = {0x111111, 0x222222, 0x333333, 0x444444};

// The picture is textWidth + 20 wide and 5 high, on background 0 with one filled rectangle of
// colour 1.
NmVobSubTest::SSubPacket Packet(int textWidth) {
  NmVobSubTest::SSubPicture pic(textWidth + 20, 5, 0);
  pic.FillRect(1, 1, textWidth, 3, 1);
  return NmVobSubTest::EncodeSubPacket(pic);
}

int SBitmapMtrl::Write(const QString& path) const {
  NmMtrlInfoV2::CMtrlInfoFixedCreateV2 fixed;
  int ret = fixed.CreateMtrl(path, 1, 2, "ogg", NmMtrlInfoV2::kDilgType_VobSub);
  if (ret != 0) return ret;
  fixed.SetAudioDurMs(60000);
  auto& mgr = fixed.GetDilgMgrCreate();
  // The fourth name is longer than fifteen characters, for tests of how a long stream name is
  // stored.
  mgr.SetStreamNames("en", "English", "zh", "Chinese, a name over fifteen");
  mgr.SetPalette(kPalette, true, kCustom);
  mgr.setDilgBeginMs(0, 500);
  mgr.setDilgEndMs(0, 1500);
  mgr.setDilgBeginMs(1, 2000);
  mgr.setDilgEndMs(1, 2600);
  mgr.AddOrigBitmap(0, orig0.bytes.data(), orig0.Len(), orig0.param);
  mgr.AddTranBitmap(0, tran0.bytes.data(), tran0.Len(), tran0.param);
  mgr.AddTranBitmap(1, tran1.bytes.data(), tran1.Len(), tran1.param);
  return fixed.SaveToMtrlFixedFile();
}

}  // namespace NmMtrlTest
