#pragma once
// The time boxes of the current dialogue in the dialogue timing editor: its
// number, "Keep Dialogue Length", and its begin and end. A typed time changes
// the dialogue through the modification part (both ends when the length is
// kept); a change that would leave the material is refused on the box that
// would leave it.
// Threads: event thread only. The material's parts are the caller's.

#include <QWidget>

#include "material/facade/ActvModiDilgPos.h"

class QCheckBox;
class QLabel;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmComm {
class TModifyPosWidget;
}

namespace NmPlayMtrlModi::NmDilg {

class FModiCurDilgTime : public QWidget {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;

  explicit FModiCurDilgTime(QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // The boxes' maximum becomes the material's length.
  void OpenMtrl();
  // Shows the position: an existing dialogue enables the widget with its
  // number and times; another kind disables it and shows 0.
  void ShowPos(const SActvModiDilgPos& pos);
  // Reads the shown dialogue's times again.
  void Reread();
  const SActvModiDilgPos& Pos() const { return m_Pos; }

  QLabel* Label() const { return mLabelCurSent; }
  QCheckBox* KeepLength() const { return mCheckKeepLength; }
  NmComm::TModifyPosWidget* BeginBox() const { return mPosCurSentBegin; }
  NmComm::TModifyPosWidget* EndBox() const { return mPosCurSentEnd; }

 signals:
  void sigCurTimeChanged(int a_DilgIndx);

 public slots:
  void mPosCurSentBegin_TimeModified(int aTimeMs);
  void mPosCurSentEnd_TimeModified(int aTimeMs);

 private:
  QLabel* mLabelCurSent;
  QCheckBox* mCheckKeepLength;
  NmComm::TModifyPosWidget* mPosCurSentBegin;
  NmComm::TModifyPosWidget* mPosCurSentEnd;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  SActvModiDilgPos m_Pos;
};

}  // namespace NmPlayMtrlModi::NmDilg
