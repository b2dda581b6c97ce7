#pragma once
// A text-subtitle loader whose "files" are lists of entries held in memory and
// named by path, for tests and benchmarks of the subtitle converters.

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "medialibs/include/TxtSubLoaderIntf.h"

namespace NmTestMake {

struct SSubEntry {
  int begin, end;
  std::u16string text;
};

using TSubFiles = std::map<QString, std::vector<SSubEntry>>;

class CMemTxtSubLoader final : public NmDll::NmTxtSubsLoader::ITxtSubLoader {
 public:
  // failCode: what every Load answers instead of reading (0: read normally).
  CMemTxtSubLoader(const TSubFiles* files, int failCode) : mFiles(files), mFailCode(failCode) {}
  ~CMemTxtSubLoader() = default;
  int Load(const char16_t* path, const char16_t*) override {
    mEntries.clear();
    if (mFailCode) return mFailCode;
    const auto it = mFiles->find(QString::fromUtf16(path));
    if (it == mFiles->end()) return NmDll::NmTxtSubsLoader::kTxtSubErrNoInput;
    mEntries = it->second;
    return 0;
  }
  void Clear() override { mEntries.clear(); }
  int GetCount() override { return int(mEntries.size()); }
  int GetBegin(int i) override { return mEntries[i].begin; }
  int GetEnd(int i) override { return mEntries[i].end; }
  const char16_t* GetText(int i) override { return mEntries[i].text.c_str(); }

 private:
  const TSubFiles* mFiles;
  int mFailCode;
  std::vector<SSubEntry> mEntries;
};

}  // namespace NmTestMake
