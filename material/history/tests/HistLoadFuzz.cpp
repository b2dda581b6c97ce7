// Feeds arbitrary bytes to the history loader as a history file.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "material/history/MtrlInfoHistV2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps parallel fuzz runs on separate files; the name stays fixed for the life
  // of the process.
  static const QByteArray path = QFile::encodeName(
      QDir::tempPath() + "/vp_fuzz_hist_" + QByteArray::number(QCoreApplication::applicationPid()) + ".mha");
  {
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  NmMtrlInfoV2::CMtrlInfoHistV2 hist;
  // Each count reuses the one path, so after a successful save the later counts read the file that
  // save wrote rather than the input bytes.
  for (int count : {0, 2, 3}) {
    if (hist.LoadFromMtrlHistFile(path, count) != 0) continue;
    hist.SetDilgHist(2, 1, 7);
    hist.InsertDilgHist(1);
    hist.DelDilgHist(0);
    hist.UpdateToMtrlHistFile();
  }
  return 0;
}
