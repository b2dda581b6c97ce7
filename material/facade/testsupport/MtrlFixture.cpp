#include "material/facade/testsupport/MtrlFixture.h"

#include <QFile>
#include <memory>

#include "material/facade/IMtrlInfo.h"

namespace NmTestMtrl {

QString MakeTextMtrl(const QString& dir, const QString& name, int count, int prgpCount,
                     const QByteArray& histExt) {
  const QString path = dir + QLatin1Char('/') + name;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), prgpCount, count, QStringLiteral("ogg"), histExt,
                         0) != 0)
    return QString();
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  for (int i = 0; i < count; ++i) {
    fixed->setDilgBeginMs(i, 1000 + 1000 * i);
    fixed->setDilgEndMs(i, 1600 + 1000 * i);
    fixed->setDilgOrigTxt(i, QStringLiteral("O%1").arg(i));
    fixed->setDilgTranTxt(i, QStringLiteral("T%1").arg(i));
  }
  const int audioMs = 1000 + 1000 * count;
  for (int p = 0; p < prgpCount; ++p) {
    const int begin = p == 0 ? 0 : 1000 + 1000 * (count * p / prgpCount) - 200;
    const int end = p == prgpCount - 1 ? audioMs : 1000 + 1000 * (count * (p + 1) / prgpCount) - 200;
    fixed->setPrgpTimeRange(p, begin, end);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

}  // namespace NmTestMtrl
