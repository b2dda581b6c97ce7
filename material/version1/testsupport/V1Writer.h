#pragma once
// Builds version-1 material files byte by byte, for tests.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace NmTestV1 {

struct SV1Dilg {
  int beginMs = 0;
  int endMs = 0;
  QString orig;  // text materials
  QString tran;
  int origBmp = -1;  // bitmap materials
  int tranBmp = -1;
};

struct SV1Packet {
  QByteArray data;
  int param = 0;
};

struct SV1Mtrl {
  int dilgType = 0;
  int major = 1;
  std::vector<SV1Dilg> dilgs;
  std::array<QString, 4> names;  // target short, target long, native short, native long
  std::array<uint32_t, 16> palette{};
  std::array<uint32_t, 4> custom{};
  bool customInUse = false;
  std::vector<SV1Packet> origPackets;
  std::vector<SV1Packet> tranPackets;
};

struct SV1Hist {
  std::array<std::array<int, 4>, 4> modes{};  // first, last, total, pos per mode
  std::vector<std::array<uint8_t, 7>> marks;
  int setCount = -1;  // dialogue count written in the set header; -1: marks.size()
  int minor = 1;
};

QByteArray MtfBytes(const SV1Mtrl& m);
QByteArray HistBytes(const SV1Hist& h);

// A small DVD subpicture packet: a w x 2 picture in two colours; param is
// the offset of its control area.
SV1Packet TestPacket(int w, int colorIndex);

bool WriteFile(const QString& name, const QByteArray& bytes);

}  // namespace NmTestV1
