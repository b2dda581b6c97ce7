#pragma once
// History view of the current user's record; changes mark the owner dirty.

#include "slib/libusrinfo/IUsrInfo.h"

namespace NmUsrMgr {

class CUsrInfo;

class CUsrInfoHist : public IUsrInfoHist {
 public:
  explicit CUsrInfoHist(CUsrInfo& owner) : mOwner(owner) {}

  int GetLastLrnMode() const override;
  void SetLastLrnMode(int mode) override;
  QString GetLastMtrlPath() const override;
  void SetLastMtrlPath(const QString& path) override;
  void StartLrnTime(int t) override;
  int EndLrnTime(int t) override;
  int GetFirstLrnTime() const override;
  int GetLastLrnEndTime() const override;
  int GetTotalLrnTime() const override;

 private:
  CUsrInfo& mOwner;
};

}  // namespace NmUsrMgr
