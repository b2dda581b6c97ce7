#pragma once
// The version-2 material facade: owns the fixed part, the history and the
// modification layer of the one open material, and the interfaces bound to
// them. Threads: event thread only.

#include "material/MtrlInfoFixedV2.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/internal/MtrlInfoFixedIntfV2.h"
#include "material/facade/internal/MtrlInfoModifyV2.h"
#include "material/history/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

class CIMtrlInfoV2 : public NmMtrlInfo::IMtrlInfo {
 public:
  CIMtrlInfoV2();
  ~CIMtrlInfoV2() override;

  NmMtrlInfo::IMtrlInfoFixed* GetFixed() override { return &mFixedIntf; }
  NmMtrlInfo::IMtrlInfoHist* GetHist() override { return &mHist; }
  NmMtrlInfo::IMtrlInfoModify* GetModify() override { return &mModify; }
  bool IsOpened() const override { return mOpened; }
  void SetHistExt(const QByteArray& ext) override { mHistExt = ext; }
  int LoadFromMtrlFile(const QString& path, const QByteArray& path8) override;
  void CloseMtrl() override;
  int SaveMtrl() override;
  int ReloadMtrl() override;
  int SaveHist() override;
  void SetHistChangedHook(std::function<void()> hook) override { mHist.SetChangeHook(std::move(hook)); }
  QString GetAudioFilePath() const override;
  QString GetMtrlName() const override;
  QString GetMtrlPath() const override;

  // The parts themselves, for the inspector (IMtrlInfoInspect.h).
  const CMtrlInfoFixedV2& FixedPart() const { return mFixed; }
  const CMtrlInfoHistV2& HistPart() const { return mHist; }

 private:
  CMtrlInfoFixedV2 mFixed;
  CMtrlInfoHistV2 mHist;
  CMtrlInfoModifyV2 mModify;
  CIMtrlInfoFixedV2 mFixedIntf;
  QByteArray mHistExt = "mha";
  QString mPath;
  QByteArray mPath8;
  QString mName;
  bool mOpened = false;
};

}  // namespace NmMtrlInfoV2
