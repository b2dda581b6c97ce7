#pragma once
// Little-endian fields and UTF-16LE texts of the material files.

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <string>

namespace NmMtrlInfoCommon {
namespace NmLe {

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(GetU16(p)); }
inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }

inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutI16(uint8_t* p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

// Block header: magic, version major.minor, header size.
inline void PutBlockHdr(uint8_t* p, const uint8_t* magic, int16_t size) {
  std::memcpy(p, magic, 4);
  PutI16(p + 4, 1);
  PutI16(p + 6, 0);
  PutI16(p + 8, size);
}
inline bool IsVersion(const uint8_t* p, int16_t major, int16_t minor) {
  return GetI16(p + 4) == major && GetI16(p + 6) == minor;
}

// Byte length of a text in its record (twice its UTF-16 units).
inline uint16_t TxtBytes(const QString& s) { return static_cast<uint16_t>(s.size() * 2); }

// Appends the text's UTF-16LE bytes, without terminator.
inline void AppendTxt(std::string& out, const QString& s) {
  if (s.isEmpty()) return;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  out.append(reinterpret_cast<const char*>(s.constData()), static_cast<size_t>(s.size()) * 2);
#else
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(s.size()) * 2);
  for (qsizetype k = 0; k < s.size(); ++k) {
    PutU16(reinterpret_cast<uint8_t*>(&out[at + static_cast<size_t>(k) * 2]), s.at(k).unicode());
  }
#endif
}

// Text from UTF-16LE bytes; an odd last byte is ignored.
inline QString TxtFrom(const uint8_t* p, int bytes) {
  const int units = bytes / 2;
  if (units <= 0) return QString();
  QString s(units, Qt::Uninitialized);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  std::memcpy(s.data(), p, static_cast<size_t>(units) * 2);
#else
  QChar* d = s.data();
  for (int k = 0; k < units; ++k) d[k] = QChar(GetU16(p + 2 * k));
#endif
  return s;
}

// The most UTF-16 units a text of a record can hold.
constexpr int kMaxTxtUnits = 0x7FFF;

// The text kept to the units a record holds, not splitting a surrogate pair.
inline QString FitTxt(const QString& s, int maxUnits = kMaxTxtUnits) {
  if (s.size() <= maxUnits) return s;
  int n = maxUnits;
  if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
  return s.left(n);
}

}  // namespace NmLe
}  // namespace NmMtrlInfoCommon
