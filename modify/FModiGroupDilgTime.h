#pragma once
// The batch shift of the dialogue timing editor: dialogues From to To move so
// that From begins at the time typed in the box, through the modification
// part; a shift that would carry the last of them to the material's end is
// refused on the box.
// Threads: event thread only. The material's parts are the caller's.

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmComm {
class TModifyPosWidget;
}

namespace NmPlayMtrlModi::NmDilg {

class FModiGroupDilgTime : public QWidget {
  Q_OBJECT
 public:
  explicit FModiGroupDilgTime(QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // The maxima become the last dialogue, To the last dialogue, the time box's
  // maximum the material's length.
  void OpenMtrl();
  // Dialogue i's times changed elsewhere: the box follows when it is From.
  void RefreshIndx(int i);
  // After an insertion or deletion: the box shows From's begin again; when To
  // was the last dialogue, the maxima and To follow the new count.
  void AdaptRanges();

  QSpinBox* From() const { return mSpinBoxRangeFrom; }
  QSpinBox* To() const { return mSpinBoxRangeTo; }
  NmComm::TModifyPosWidget* TimeBox() const { return mPosRangeBegin; }
  QLabel* BeginLabel() const { return mLabelBegin; }
  QPushButton* BeginButton() const { return mBttnRangeFromBegin; }
  QPushButton* EndButton() const { return mBttnRangeToEnd; }

 signals:
  void sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo);

 public slots:
  void mSpinBoxRangeFrom_valueChanged(int aValue);
  void mPosRangeBegin_TimeModified(int aTimeMs);
  void mBttnRangeFromBegin_clicked();
  void mBttnRangeToEnd_clicked();

 private:
  void ShowFromBegin();

  QSpinBox* mSpinBoxRangeFrom;
  QSpinBox* mSpinBoxRangeTo;
  QLabel* mLabelBegin;
  NmComm::TModifyPosWidget* mPosRangeBegin;
  QPushButton* mBttnRangeFromBegin;
  QPushButton* mBttnRangeToEnd;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  int m_Count = 0;  // the dialogue count the ranges were set for
};

}  // namespace NmPlayMtrlModi::NmDilg
