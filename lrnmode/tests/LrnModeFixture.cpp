/*
 * Builds a material file for the tests: it creates the file with one more paragraph than the
 * listed paragraph starts, fills in each dialogue's times and its placeholder texts, and sets each
 * paragraph's time range. It then writes the file and answers its path, or an empty text if
 * creating or writing fails.
 */
#include "lrnmode/tests/LrnModeFixture.h"

#include <QFile>
#include <memory>

#include "material/facade/IMtrlInfo.h"

namespace NmLrnModeTest {

QString MakeMtrl(const QString& dir, const QString& name, const SMtrlSpec& spec) {
  const QString path = dir + QLatin1Char('/') + name;
  const int count = static_cast<int>(spec.dilgs.size());
  const int prgpCount = static_cast<int>(spec.prgpStarts.size()) + 1;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), prgpCount, count, QStringLiteral("ogg"), "mha", 0) !=
      0)
    return QString();
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  for (int i = 0; i < count; ++i) {
    fixed->setDilgBeginMs(i, spec.dilgs[i].first);
    fixed->setDilgEndMs(i, spec.dilgs[i].second);
    fixed->setDilgOrigTxt(i, QStringLiteral("O%1").arg(i));
    fixed->setDilgTranTxt(i, QStringLiteral("T%1").arg(i));
  }
  for (int p = 0; p < prgpCount; ++p) {
    // Paragraphs tile the whole audio: prgpStarts {3000} with audioMs 10000 gives [0, 3000] and
    // [3000, 10000].
    const int begin = p == 0 ? 0 : spec.prgpStarts[p - 1];
    const int end = p == prgpCount - 1 ? spec.audioMs : spec.prgpStarts[p];
    fixed->setPrgpTimeRange(p, begin, end);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

}  // namespace NmLrnModeTest
