/*
 * Declares the view that the owning CUsrInfo hands out through GetGnrl(), for reading and setting
 * a user's number, name, two general values and two file extensions.
 */
#pragma once
// General view of the current user's record; changes mark the owner dirty.

#include "slib/libusrinfo/IUsrInfo.h"

namespace NmUsrMgr {

// A forward declaration is enough here, as the view stores only a reference to its owner.
class CUsrInfo;

class CUsrInfoGnrl : public IUsrInfoGnrl {
 public:
  explicit CUsrInfoGnrl(CUsrInfo& owner) : mOwner(owner) {}

  int GetUsrNum() const override;
  void SetUsrNum(int num) override;
  QString GetUsrName() const override;
  void SetUsrName(const QString& name) override;
  int GetGnrlValA() const override;
  void SetGnrlValA(int value) override;
  int GetGnrlValB() const override;
  void SetGnrlValB(int value) override;
  QString GetHistExt() const override;
  void SetHistExt(const QString& ext) override;
  QString GetSettingExt() const override;
  void SetSettingExt(const QString& ext) override;

 private:
  // Bound once at construction and never reseated, so the view must not outlive its owner.
  CUsrInfo& mOwner;
};

}  // namespace NmUsrMgr
