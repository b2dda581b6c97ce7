#pragma once
// Owner of "UsrInfo.mgr": the header, the record array and the dirty flag.

#include <vector>

#include "slib/libusrinfo/IUsrInfo.h"
#include "slib/libusrinfo/internal/CUsrInfoGnrl.h"
#include "slib/libusrinfo/internal/CUsrInfoHist.h"
#include "slib/libusrinfo/internal/SUsrRecord.h"

namespace NmUsrMgr {

class CUsrInfo : public IUsrInfo {
 public:
  CUsrInfo();

  int Load(const QString& path) override;
  int Save() override;
  IUsrInfoGnrl* GetGnrl() override { return &mGnrl; }
  IUsrInfoHist* GetHist() override { return &mHist; }
  int AddUser() override;
  int DeleteUser(int index) override;
  int SetCurUsr(short index) override;
  int GetCurUsr() const override { return mCurUsr; }
  int SetCurUsr(int index) override;

  // For the views: the current user's record, and the mark that it changed.
  SUsrRecord& CurRecord() { return mRecords[mCurUsr]; }
  const SUsrRecord& CurRecord() const { return mRecords[mCurUsr]; }
  void MarkDirty() { mDirty = true; }

 private:
  void ResetToDefault();
  bool WriteFile() const;

  QString mPath;
  std::vector<SUsrRecord> mRecords;  // never empty; its size is the user count
  int mCurUsr = 0;                   // always a valid index into mRecords
  bool mDirty = false;
  CUsrInfoGnrl mGnrl;
  CUsrInfoHist mHist;
};

}  // namespace NmUsrMgr
