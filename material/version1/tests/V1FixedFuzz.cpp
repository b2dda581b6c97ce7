// Feeds arbitrary bytes to the version-1 reader as a fixed file and fetches
// every packet it names.
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "material/version1/MtrlInfoGetV1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto dev = std::make_unique<QBuffer>();
  dev->setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
  dev->open(QIODevice::ReadOnly);
  NmMtrlInfoV1::CIMtrlInfoGetV1 reader;
  if (reader.OpenDevices(std::move(dev), nullptr) != 0) return 0;
  const auto& f = reader.GetFixed();
  QByteArray packet;
  int param = 0;
  for (int i = 0; i < f.GetDilgCount(); ++i) {
    f.GetOrigPacket(i, &packet, &param);
    f.GetTranPacket(i, &packet, &param);
    f.getDilgOrigTxt(i);
  }
  return 0;
}
