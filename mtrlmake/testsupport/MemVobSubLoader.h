/*
 * Test double for the VobSub loading interface, built on a map from path to a prepared pair. Load
 * points mPair at an entry of that map without copying it, so the map must outlive the loader and
 * keep that entry. SelectLanguage then picks the language whose entries GetSubtitleCount,
 * GetBegin, GetEnd and GetPacket read. Close, and every Load, reset both the pair and the
 * language. A non-zero failCode makes every Load fail with that code.
 */
#pragma once
// A VobSub loader whose "pairs" are held in memory and named by path, for tests
// and benchmarks of the picture-subtitle converter.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "medialibs/include/VobSubDllIntf.h"

namespace NmTestMake {

// One subtitle with its begin and end times and its raw packet bytes.
struct SVobSubEntry {
  int begin, end;
  std::string packet;  // the encoded picture; empty for none
};

// A language code, its display name and that language's subtitles.
struct SVobSubLang {
  std::u16string code, name;
  std::vector<SVobSubEntry> subs;
};

// What one path yields: its languages, the 16-entry palette and the optional 4 custom colours.
struct SVobSubPair {
  std::vector<SVobSubLang> langs;
  uint32_t palette[16] = {};
  bool customInUse = false;
  uint32_t custom[4] = {};
};

using TVobSubFiles = std::map<QString, SVobSubPair>;

class CMemVobSubLoader final : public NmDll::NmVobSubDll::IVobSubLoader {
 public:
  // failCode: what every Load answers instead of reading (0: read normally).
  CMemVobSubLoader(const TVobSubFiles* files, int failCode) : mFiles(files), mFailCode(failCode) {}
  ~CMemVobSubLoader() = default;

  // Closes first, so a failed Load leaves no pair or language from an earlier call.
  int Load(const char16_t* path) override {
    Close();
    if (mFailCode) return mFailCode;
    const auto it = mFiles->find(QString::fromUtf16(path));
    if (it == mFiles->end()) return NmDll::NmVobSubDll::kVobSubErrOpenIdx;
    mPair = &it->second;
    return 0;
  }
  void Close() override {
    mPair = nullptr;
    mSelected = -1;
  }
  int GetLanguageCount() override { return mPair ? int(mPair->langs.size()) : 0; }
  // Out-of-range indexes, or no loaded pair, write empty strings and return -1.
  int GetLanguageInfo(int index, char16_t* code, int codeSize, char16_t* name, int nameSize) override {
    const bool ok = index >= 0 && index < GetLanguageCount();
    Copy(ok ? mPair->langs[index].code : u"", code, codeSize);
    Copy(ok ? mPair->langs[index].name : u"", name, nameSize);
    return ok ? 0 : -1;
  }
  void GetPalette(uint32_t palette[16]) override {
    for (int k = 0; k < 16; ++k) palette[k] = mPair ? mPair->palette[k] : 0;
  }
  void GetCustomColors(bool* inUse, uint32_t colors[4]) override {
    *inUse = mPair && mPair->customInUse;
    for (int k = 0; k < 4; ++k) colors[k] = mPair ? mPair->custom[k] : 0;
  }
  int SelectLanguage(int index) override {
    if (index < 0 || index >= GetLanguageCount()) return -1;
    mSelected = index;
    return 0;
  }
  int Reserved7() override { return -1; }
  // Zero until a language has been selected, even when a pair is loaded.
  int GetSubtitleCount() override { return mSelected < 0 ? 0 : int(Subs().size()); }
  // Always fails with no pixels; pictures reach callers only as packets.
  int GetImage(int, int*, int*, int*, int*, const uint32_t** pixels) override {
    *pixels = nullptr;
    return -1;
  }
  int GetBegin(int i) override { return Valid(i) ? Subs()[i].begin : 0; }
  int GetEnd(int i) override { return Valid(i) ? Subs()[i].end : 0; }
  // Fails with a null packet and zero length when no language is selected or i is out of range.
  int GetPacket(int i, const uint8_t** packet, int* length, int* param) override {
    if (!Valid(i)) {
      *packet = nullptr;
      *length = 0;
      return -1;
    }
    // The pointer refers to the stored string and stays valid only while that entry does.
    const std::string& bytes = Subs()[i].packet;
    *packet = reinterpret_cast<const uint8_t*>(bytes.data());
    *length = int(bytes.size());
    *param = bytes.size() >= 4 ? (uint8_t(bytes[2]) << 8 | uint8_t(bytes[3])) : 0;
    return 0;
  }
  void Destroy() override { delete this; }

 private:
  // Keeps room for the terminating zero, e.g. "eng" into a buffer of size 3 writes "en" and 0.
  static void Copy(const std::u16string& from, char16_t* to, int size) {
    const int n = std::min(int(from.size()), size - 1);
    std::copy(from.begin(), from.begin() + n, to);
    to[n] = 0;
  }
  // Only valid when a pair is loaded and mSelected is not -1; every caller checks Valid or
  // mSelected first.
  const std::vector<SVobSubEntry>& Subs() const { return mPair->langs[mSelected].subs; }
  bool Valid(int i) const { return mSelected >= 0 && i >= 0 && i < int(Subs().size()); }

  const TVobSubFiles* mFiles;
  int mFailCode;
  const SVobSubPair* mPair = nullptr;
  int mSelected = -1;
};

}  // namespace NmTestMake
