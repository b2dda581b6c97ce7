#pragma once
// Helpers of the material tests: whole-file bytes, a little-endian byte
// builder for expected files, and small materials made through the creation
// classes.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

namespace NmMtrlTest {

std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

// Builds expected file bytes field by field.
class CBytes {
 public:
  CBytes& Raw(const std::string& s) {
    mBytes += s;
    return *this;
  }
  CBytes& Magic(const char* four) { return Raw(std::string(four, 4)); }
  CBytes& I16(int v) { return Le(static_cast<uint32_t>(v), 2); }
  CBytes& U16(int v) { return Le(static_cast<uint32_t>(v), 2); }
  CBytes& I32(int v) { return Le(static_cast<uint32_t>(v), 4); }
  CBytes& U32(uint32_t v) { return Le(v, 4); }
  CBytes& U8(int v) { return Le(static_cast<uint32_t>(v), 1); }
  CBytes& Zeros(size_t n) { return Raw(std::string(n, '\0')); }
  // Zeros up to the absolute offset.
  CBytes& PadTo(size_t offset) { return Zeros(offset - mBytes.size()); }
  // UTF-16LE code units, no terminator.
  CBytes& Txt(const QString& s);
  size_t Size() const { return mBytes.size(); }
  const std::string& Str() const { return mBytes; }

 private:
  CBytes& Le(uint32_t v, int n) {
    for (int k = 0; k < n; ++k) mBytes.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    return *this;
  }
  std::string mBytes;
};

struct SDilg {
  int beginMs;
  int endMs;
  QString orig;
  QString tran;
};

// Writes a new text material; paragraphs are {begin, end} pairs. 0 or a code.
int MakeTxtMtrl(const QString& path, const std::vector<SDilg>& dilgs,
                const std::vector<std::pair<int, int>>& prgps, int audioDurMs);

extern const uint32_t kPalette[16];
extern const uint32_t kCustom[4];

// A subtitle packet whose decoded picture is (textWidth + 2) x 5 pixels.
NmVobSubTest::SSubPacket Packet(int textWidth);

// A bitmap material of two dialogues: dialogue 0 with a target-language
// picture 102 wide and a native-language one 42 wide, dialogue 1 with a
// native-language picture only; stream names, palette and custom colours set.
struct SBitmapMtrl {
  NmVobSubTest::SSubPacket orig0 = Packet(100);
  NmVobSubTest::SSubPacket tran0 = Packet(40);
  NmVobSubTest::SSubPacket tran1 = Packet(30);

  int Write(const QString& path) const;
};

}  // namespace NmMtrlTest
