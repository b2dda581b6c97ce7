/*
 * Builds test materials through the creation facade. CreateMtrl sizes the material from the
 * dialogue and paragraph counts, the fixed-part setters fill in times, texts and paragraph ranges,
 * and WriteMtrl stores it. A failure of either call gives an empty path.
 */
#include "material/facade/testsupport/MtrlFixture.h"

#include <QFile>
#include <memory>

#include "material/facade/IMtrlInfo.h"

namespace NmTestMtrl {

namespace {

// Dialogue i from 1000 + 1000 i to 1600 + 1000 i with texts "O<i>" and
// "T<i>" (ignored by bitmap materials); paragraphs splitting them evenly.
QString MakeMtrl(const QString& dir, const QString& name, int count, int prgpCount, const QByteArray& histExt,
                 int dilgType) {
  const QString path = dir + QLatin1Char('/') + name;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), prgpCount, count, QStringLiteral("ogg"), histExt,
                         dilgType) != 0)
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
    // Inner boundaries sit 200 ms before a dialogue's start, inside the gap after the dialogue
    // before it. For count 5 and prgpCount 2, paragraph 0 ends and paragraph 1 begins at 1000 +
    // 1000 * 2 - 200 = 2800, between 2600 and 3000.
    const int begin = p == 0 ? 0 : 1000 + 1000 * (count * p / prgpCount) - 200;
    const int end = p == prgpCount - 1 ? audioMs : 1000 + 1000 * (count * (p + 1) / prgpCount) - 200;
    fixed->setPrgpTimeRange(p, begin, end);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

}  // namespace

QString MakeTextMtrl(const QString& dir, const QString& name, int count, int prgpCount,
                     const QByteArray& histExt) {
  return MakeMtrl(dir, name, count, prgpCount, histExt, 0);
}

QString MakeBitmapMtrl(const QString& dir, const QString& name, int count, int prgpCount) {
  return MakeMtrl(dir, name, count, prgpCount, QByteArray(), 1);
}

}  // namespace NmTestMtrl
