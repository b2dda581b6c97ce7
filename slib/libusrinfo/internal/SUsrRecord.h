#pragma once
// One user's record as held in memory by CUsrInfo.

#include <QString>

namespace NmUsrMgr {

struct SUsrRecord {
  int usrNum = 0;
  QString name = QStringLiteral("noname");
  int gnrlValA = 1;
  int gnrlValB = 20;
  QString settingExt = QStringLiteral("sta");
  QString histExt = QStringLiteral("mha");
  int lastLrnMode = 0;
  QString lastMtrlPath;
  int lastLrnEndTime = 0;
  int totalLrnTime = 0;
  // Kept for the run only, never stored.
  int firstLrnTime = 0;
  int tmpStartLrnTime = 0;
};

}  // namespace NmUsrMgr
