#pragma once
// Text subtitles (.srt, .ssa, .ass) to the fixed part of a new text material:
// the files are read by the text-subtitle library, the entries aligned into
// dialogues (SubAlign.h) and written through the creation facade.
// Threads: event thread only (the loaders are not shared).

#include <functional>
#include <memory>
#include <vector>

#include "medialibs/include/TxtSubLoaderIntf.h"
#include "mtrlmake/ISubToMtrl.h"
#include "mtrlmake/internal/SubAlign.h"

namespace NmMtrlInfo {
class IMtrlInfoCreate;
class IMtrlInfoFixedCreate;
}  // namespace NmMtrlInfo

namespace NmMtrlMake {

class CTxtSubToMtrl : public TSubToMtrlBase<NmDll::NmTxtSubsLoader::ITxtSubLoader> {
 public:
  // Loaders made and ended through the text-subtitle library's wrapper.
  CTxtSubToMtrl();
  explicit CTxtSubToMtrl(SLoaderFactory factory);
  ~CTxtSubToMtrl() override;

  int Init() override;
  void Uninit() override;
  int MakeMtrl1Sub(const QString&, int, int, const QString&, QString&) override { return 0; }
  int MakeMtrl2Sub(const QString& targetPath, const QString& nativePath, const QString& mtrlName,
                   QString& errorMessage) override;

 private:
  int Make(const QString& targetPath, const QString& nativePath, const QString& mtrlName,
           QString& errorMessage);
  // Loads path with loader, or clears it when no file is there; -1 after the
  // learner was told.
  int LoadSide(TLoader* loader, const QString& path, QString& errorMessage);
  void ReadTimes(TLoader* loader, std::vector<STxtEntryTime>& times);
  QString JoinedText(TLoader* loader, const std::vector<int>& indices);
  void Reset();

  TLoader* mTargetLoader = nullptr;
  TLoader* mNativeLoader = nullptr;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> mCreate;
  NmMtrlInfo::IMtrlInfoFixedCreate* mFixedCreate = nullptr;
  std::vector<STxtEntryTime> mTargetTimes;
  std::vector<STxtEntryTime> mNativeTimes;
  std::vector<SNativeGroup> mNativeGroups;
  std::vector<SDilgDraft> mDrafts;
};

}  // namespace NmMtrlMake
