/*
 * Each accessor reads or writes a field of the owner's current record, so changing the current
 * user redirects the view without a new object. Every setter marks the owner changed, so the next
 * Save rewrites the file.
 */
#include "slib/libusrinfo/internal/CUsrInfoGnrl.h"

#include "slib/libusrinfo/internal/CUsrInfo.h"

namespace NmUsrMgr {

int CUsrInfoGnrl::GetUsrNum() const { return mOwner.CurRecord().usrNum; }
void CUsrInfoGnrl::SetUsrNum(int num) {
  mOwner.CurRecord().usrNum = num;
  mOwner.MarkDirty();
}

QString CUsrInfoGnrl::GetUsrName() const { return mOwner.CurRecord().name; }
void CUsrInfoGnrl::SetUsrName(const QString& name) {
  mOwner.CurRecord().name = name;
  mOwner.MarkDirty();
}

int CUsrInfoGnrl::GetGnrlValA() const { return mOwner.CurRecord().gnrlValA; }
void CUsrInfoGnrl::SetGnrlValA(int value) {
  mOwner.CurRecord().gnrlValA = value;
  mOwner.MarkDirty();
}

int CUsrInfoGnrl::GetGnrlValB() const { return mOwner.CurRecord().gnrlValB; }
void CUsrInfoGnrl::SetGnrlValB(int value) {
  mOwner.CurRecord().gnrlValB = value;
  mOwner.MarkDirty();
}

QString CUsrInfoGnrl::GetHistExt() const { return mOwner.CurRecord().histExt; }
void CUsrInfoGnrl::SetHistExt(const QString& ext) {
  mOwner.CurRecord().histExt = ext;
  mOwner.MarkDirty();
}

// The extension names the user's settings file as "Setting." + ext. AddUser advances it, giving
// "stb" after "sta".
QString CUsrInfoGnrl::GetSettingExt() const { return mOwner.CurRecord().settingExt; }
void CUsrInfoGnrl::SetSettingExt(const QString& ext) {
  mOwner.CurRecord().settingExt = ext;
  mOwner.MarkDirty();
}

}  // namespace NmUsrMgr
