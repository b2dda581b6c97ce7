#pragma once
// Writes a VobSub pair: each unit into the .sub as 2048-byte packs of private
// stream 1 (substream 0x20 + the language's index), and at the end the .idx with
// the size, the palette and one "id:" line per language with its time stamps.
// Both files are new files: Open refuses to reuse a name that exists, so no
// file of someone else is ever written over.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace NmTamrix {

class CVobSubWriter {
 public:
  CVobSubWriter() = default;
  CVobSubWriter(const CVobSubWriter&) = delete;
  CVobSubWriter& operator=(const CVobSubWriter&) = delete;
  ~CVobSubWriter();

  // basePath without suffix; palette 0x00RRGGBB; languages by their codes.
  // Creates the .sub and the .idx (empty until Finish); false, with neither
  // left behind, when one cannot be created or exists already.
  bool Open(const std::string& basePath, int width, int height, const uint32_t palette[16],
            const std::vector<std::string>& languages);
  // pts in 90 kHz ticks on any clock; Finish turns them into ms from origin.
  bool AddUnit(int language, const std::vector<uint8_t>& unit, int64_t pts);
  // Writes the .idx and closes both files; false when any write failed.
  bool Finish(int64_t origin);
  // Closes and removes both files (after Open succeeded).
  void Discard();
  int Count() const { return static_cast<int>(m_Entries.size()); }

 private:
  struct SEntry {
    int language;
    int64_t pts;
    int64_t filepos;
  };
  std::string m_Base;
  FILE* m_Sub = nullptr;
  FILE* m_Idx = nullptr;
  bool m_Made = false;
  int64_t m_Pos = 0;
  bool m_Failed = false;
  int m_Width = 720;
  int m_Height = 480;
  uint32_t m_Palette[16] = {};
  std::vector<std::string> m_Languages;
  std::vector<SEntry> m_Entries;
};

}  // namespace NmTamrix
