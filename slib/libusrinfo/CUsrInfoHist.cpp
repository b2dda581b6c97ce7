/*
 * Learning-time accessors on the owner's current record. StartLrnTime stores a start in the record
 * without marking it changed, because neither the start nor the first time is written to the file.
 * EndLrnTime turns the stretch into saved totals.
 */
#include "slib/libusrinfo/internal/CUsrInfoHist.h"

#include <algorithm>
#include <climits>

#include "foundation/dbglog/DbgLog.h"
#include "slib/libusrinfo/internal/CUsrInfo.h"

namespace NmUsrMgr {

int CUsrInfoHist::GetLastLrnMode() const { return mOwner.CurRecord().lastLrnMode; }
void CUsrInfoHist::SetLastLrnMode(int mode) {
  mOwner.CurRecord().lastLrnMode = mode;
  mOwner.MarkDirty();
}

QString CUsrInfoHist::GetLastMtrlPath() const { return mOwner.CurRecord().lastMtrlPath; }
void CUsrInfoHist::SetLastMtrlPath(const QString& path) {
  mOwner.CurRecord().lastMtrlPath = path;
  mOwner.MarkDirty();
}

void CUsrInfoHist::StartLrnTime(int t) {
  SUsrRecord& rec = mOwner.CurRecord();
  rec.tmpStartLrnTime = t;
  // A start at t == 0 leaves the first time at 0, so a later start sets it.
  if (rec.firstLrnTime == 0) rec.firstLrnTime = t;
}

int CUsrInfoHist::EndLrnTime(int t) {
  SUsrRecord& rec = mOwner.CurRecord();
  // 0 is the "not started" mark, so a stretch started at t == 0 is refused here.
  if (rec.tmpStartLrnTime == 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, "NmUsrMgr::CUsrInfoHist::EndLrnTime",
                            "prog bug! learning time ended before it started\n");
    return -1;
  }
  // The difference is taken in long long so that subtracting two ints cannot overflow.
  const long long d = static_cast<long long>(t) - rec.tmpStartLrnTime;
  if (d < 0) return -1;
  // The total only grows; it stops at the largest value the file can hold.
  rec.totalLrnTime = static_cast<int>(std::min<long long>(rec.totalLrnTime + d, INT_MAX));
  rec.lastLrnEndTime = t;
  mOwner.MarkDirty();
  return 0;
}

int CUsrInfoHist::GetFirstLrnTime() const { return mOwner.CurRecord().firstLrnTime; }
int CUsrInfoHist::GetLastLrnEndTime() const { return mOwner.CurRecord().lastLrnEndTime; }
int CUsrInfoHist::GetTotalLrnTime() const { return mOwner.CurRecord().totalLrnTime; }

}  // namespace NmUsrMgr
