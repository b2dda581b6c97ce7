#include "material/tests/MtrlTestUtil.h"

#include <QFile>

#include "material/MtrlInfoFixedV2.h"

namespace NmMtrlTest {

std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::string();
  return f.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

CBytes& CBytes::Txt(const QString& s) {
  for (QChar c : s) U16(c.unicode());
  return *this;
}

int MakeTxtMtrl(const QString& path, const std::vector<SDilg>& dilgs,
                const std::vector<std::pair<int, int>>& prgps, int audioDurMs) {
  NmMtrlInfoV2::CMtrlInfoFixedCreateV2 fixed;
  int ret = fixed.CreateMtrl(path, static_cast<int>(prgps.size()), static_cast<int>(dilgs.size()), "ogg",
                             NmMtrlInfoV2::kDilgType_Txt);
  if (ret != 0) return ret;
  fixed.SetAudioDurMs(audioDurMs);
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

}  // namespace NmMtrlTest
