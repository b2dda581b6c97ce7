// Feeds arbitrary bytes to the version-1 reader as a history file of a
// material with three dialogues.
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "material/version1/MtrlInfoGetV1.h"
#include "material/version1/testsupport/V1Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fixed material is built once. Its three dialogues give the count a history set header must
  // match for the marks to be kept.
  static const QByteArray fixedBytes = [] {
    NmTestV1::SV1Mtrl m;
    m.dilgs = {{1000, 2000, "a", "b"}, {3000, 4000, "c", "d"}, {5000, 6000, "e", "f"}};
    return NmTestV1::MtfBytes(m);
  }();
  auto fixed = std::make_unique<QBuffer>();
  fixed->setData(fixedBytes);
  fixed->open(QIODevice::ReadOnly);
  auto hist = std::make_unique<QBuffer>();
  hist->setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
  hist->open(QIODevice::ReadOnly);
  NmMtrlInfoV1::CIMtrlInfoGetV1 reader;
  if (reader.OpenDevices(std::move(fixed), std::move(hist)) != 0) return 0;
  // Reads every mark of types 1 to 7 for the three dialogues; the target returns 1 only if their
  // sum is negative.
  int sum = 0;
  for (int i = 0; i < 3; ++i)
    for (int t = 1; t <= 7; ++t) sum += reader.GetHist().GetDilgHist(t, i);
  return sum < 0 ? 1 : 0;
}
