#pragma once
// A VobSub pair (.idx/.sub) to the fixed part of a new bitmap material: two of
// its languages, the target and the native one, are read by the subtitle-bitmap
// library, timed against each other (SubAlign.h: snap, spread, merge, pair) and
// written with their encoded pictures, palette and custom colours through the
// creation facade.
// Threads: event thread only (the loader is not shared).

#include <functional>
#include <memory>
#include <vector>

#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/ISubToMtrl.h"
#include "mtrlmake/internal/SubAlign.h"

namespace NmMtrlInfo {
class IMtrlInfoCreate;
class IMtrlInfoFixedCreate;
}  // namespace NmMtrlInfo

namespace NmMtrlMake {

class CVobSubToMtrl : public TSubToMtrlBase<NmDll::NmVobSubDll::IVobSubLoader> {
 public:
  CVobSubToMtrl();
  explicit CVobSubToMtrl(SLoaderFactory factory);
  ~CVobSubToMtrl() override;

  int Init() override;
  void Uninit() override;
  // subPath: the .idx (or its path without suffix). targetLang, nativeLang:
  // language indices of the file; a negative index or one at or past the number
  // of languages ("None") leaves that side without pictures. 0, or -1 with the
  // text to show the learner in errorMessage.
  int MakeMtrl1Sub(const QString& subPath, int targetLang, int nativeLang, const QString& mtrlName,
                   QString& errorMessage) override;
  int MakeMtrl2Sub(const QString&, const QString&, const QString&, QString&) override { return 0; }

 private:
  int Make(const QString& subPath, int targetLang, int nativeLang, const QString& mtrlName,
           QString& errorMessage);
  // Selects lang and reads the times of its subtitles; false (nothing read)
  // when the language cannot be selected.
  bool ReadSide(int lang, std::vector<STxtEntryTime>& times);
  QString LangText(int lang, bool name);
  void Reset();

  TLoader* mLoader = nullptr;
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> mCreate;
  NmMtrlInfo::IMtrlInfoFixedCreate* mFixedCreate = nullptr;
  std::vector<STxtEntryTime> mTargetTimes;
  std::vector<SNativeItem> mNativeItems;
  std::vector<SVobDilgRec> mRecords;
  std::vector<SVobDilgRec> mDilgs;
};

}  // namespace NmMtrlMake
