#pragma once
// IVobSubLoader on FFmpeg's vobsub demuxer (reading the .idx we cleaned, and the
// .sub) and its dvdsub decoder (pictures on request). A unit whose contrast makes
// every entry transparent would give FFmpeg no picture; it is drawn here with the
// shared subpicture reader as the material draws it (every entry but the
// background opaque), so the language page previews what the material will show.

#include <cstdint>
#include <string>
#include <vector>

#include "medialibs/include/VobSubDllIntf.h"
#include "medialibs/tamrix/TxIdxFile.h"

struct AVCodecContext;

namespace NmTamrix {

class CVobSubLoader final : public NmDll::NmVobSubDll::IVobSubLoader {
 public:
  CVobSubLoader() = default;
  CVobSubLoader(const CVobSubLoader&) = delete;
  CVobSubLoader& operator=(const CVobSubLoader&) = delete;
  ~CVobSubLoader();

  int Load(const char16_t* path) override;
  void Close() override;
  int GetLanguageCount() override;
  int GetLanguageInfo(int index, char16_t* code, int codeSize, char16_t* name, int nameSize) override;
  void GetPalette(uint32_t palette[16]) override;
  void GetCustomColors(bool* inUse, uint32_t colors[4]) override;
  int SelectLanguage(int index) override;
  int Reserved7() override { return -1; }
  int GetSubtitleCount() override;
  int GetImage(int i, int* x0, int* y0, int* x1, int* y1, const uint32_t** pixels) override;
  int GetBegin(int i) override;
  int GetEnd(int i) override;
  int GetPacket(int i, const uint8_t** packet, int* length, int* param) override;
  void Destroy() override;

  // Load on a path in UTF-8 (the benchmark's and the fuzz target's way in).
  int LoadUtf8(const std::string& path);

 private:
  struct SSub {
    int begin = 0;
    int end = 0;
    int param = 0;
    std::vector<uint8_t> packet;  // the unit, then zero padding for the decoder
    int length = 0;
  };
  const SSub* Sub(int i) const;
  int ReadPackets(const std::string& idxPath);
  bool OpenDecoder();
  // The picture of a unit whose contrast leaves every entry transparent, shown as
  // the material shows it: every entry but the background opaque. 1 when the unit
  // is not of that kind (FFmpeg's decoder draws it), 0 with a picture, -1 without.
  int GetAllClearImage(const SSub& s, int* x0, int* y0, int* x1, int* y1, const uint32_t** pixels);

  SIdxFile m_Idx;
  std::vector<std::vector<SSub>> m_Subs;  // per language
  int m_Selected = -1;
  AVCodecContext* m_Decoder = nullptr;
  std::vector<uint32_t> m_Pixels;
  std::vector<uint8_t> m_Entries;  // colour entries of an all-transparent unit's picture
};

}  // namespace NmTamrix
