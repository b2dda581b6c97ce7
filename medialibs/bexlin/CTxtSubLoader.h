#pragma once
// The library's ITxtSubLoader: reads a whole subtitle file and keeps its
// entries until the next Load or Clear.

#include <vector>

#include "medialibs/bexlin/BxSubFile.h"
#include "medialibs/include/TxtSubLoaderIntf.h"

namespace NmBexlin {

class CTxtSubLoader final : public NmDll::NmTxtSubsLoader::ITxtSubLoader {
 public:
  CTxtSubLoader() = default;
  ~CTxtSubLoader() = default;

  int Load(const char16_t* path, const char16_t* charset) override;
  void Clear() override;
  int GetCount() override;
  int GetBegin(int i) override;
  int GetEnd(int i) override;
  const char16_t* GetText(int i) override;

 private:
  int LoadFile(const char16_t* path, const char16_t* charset);
  bool Valid(int i) const;

  std::vector<STxtEntry> m_Entries;
};

}  // namespace NmBexlin
