#pragma once
// The batch shift of the dialogue timing editor: dialogues From to To move so
// that From begins at the time typed in the box, through the modification
// part; a shift that would carry the last of them to the material's end is
// refused on the box. "Estimate offset" looks in the background for the one
// shift that puts all dialogues onto the speech in the sound, and proposes it
// (or tells why it proposes none); accepted, it is a batch shift of all
// dialogues.
// Threads: event thread only. The material's parts are the caller's.

#include <QWidget>
#include <functional>

#include "modify/calc/COffsetEstimateJob.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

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
  // The material closes: a running estimate is dropped.
  void CloseMtrl();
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
  QPushButton* EstimateButton() const { return mBttnEstimate; }
  COffsetEstimateJob* EstimateJob() const { return mEstimateJob; }

  // Tests: the question that proposes a shift (true: shift) and the box that
  // tells why none is proposed.
  using AskFunc = std::function<bool(QWidget* parent, const QString& text)>;
  using TellFunc = std::function<void(QWidget* parent, const QString& text)>;
  void SetAskFunc(AskFunc ask) { m_Ask = std::move(ask); }
  void SetTellFunc(TellFunc tell) { m_Tell = std::move(tell); }
  // The text of an estimate's result (COffsetEstimate::EResult or
  // COffsetEstimateJob::kNoAudio).
  static QString ResultText(int result, int shiftMs);

 signals:
  void sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo);

 public slots:
  void mSpinBoxRangeFrom_valueChanged(int aValue);
  void mPosRangeBegin_TimeModified(int aTimeMs);
  void mBttnRangeFromBegin_clicked();
  void mBttnRangeToEnd_clicked();
  void mBttnEstimate_clicked();
  void mEstimateJob_sigDone(int a_Result, int a_ShiftMs);
  void mTimerEstimate_timeout();

 private:
  void ShowFromBegin();

  QSpinBox* mSpinBoxRangeFrom;
  QSpinBox* mSpinBoxRangeTo;
  QLabel* mLabelBegin;
  NmComm::TModifyPosWidget* mPosRangeBegin;
  QPushButton* mBttnRangeFromBegin;
  QPushButton* mBttnRangeToEnd;
  QPushButton* mBttnEstimate;
  COffsetEstimateJob* mEstimateJob;
  QTimer* mTimerEstimate;
  AskFunc m_Ask;
  TellFunc m_Tell;
  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  int m_Count = 0;  // the dialogue count the ranges were set for
};

}  // namespace NmPlayMtrlModi::NmDilg
