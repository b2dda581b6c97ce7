#pragma once
// A time box of the modification editors: hours : minutes : seconds ,
// milliseconds in four spin boxes. A step beyond a field's range carries into
// the next field; a time that is not below the maximum (the material's length)
// is refused. sigTimeChanged reports each time the learner makes. A refusal,
// here or by the box's owner (RaiseError), shows the time before the change
// again and, 10 ms later so that the box is redrawn first, a non-modal error
// box.
// Threads: event thread only.

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace UIBase {
class QVrkSpinBox;
}

namespace NmPlayMtrlModi::NmComm {

class TModifyPosWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TModifyPosWidget(QWidget* parent = nullptr);

  // Shows t (below 0 shows 0); it becomes the time and the previous time.
  void SetTimeMs(int t);
  int TimeMs() const { return m_TimeMs; }
  void SetMaxMs(int maxMs) { m_MaxMs = maxMs; }
  int MaxMs() const { return m_MaxMs; }
  // Shows the time before the learner's last change again and, after 10 ms,
  // the box of error k (CModifyPosTime::EError).
  void RaiseError(int k);
  int ErrorCode() const { return m_ErrorCode; }
  // The error box last shown (null when none is open).
  QMessageBox* ErrorBox() const { return m_ErrorBox; }
  // The text of error k.
  static QString ErrorText(int k);

  UIBase::QVrkSpinBox* Box(int field) const { return mBoxes[field]; }

 signals:
  void sigTimeChanged(int a_TimeMs);

 private slots:
  void mBoxHour_sigUserAct();
  void mBoxMinute_sigUserAct();
  void mBoxSecond_sigUserAct();
  void mBoxMiniSec_sigUserAct();
  void mTimerChangeTime_timeout();

 private:
  void Show(int t);
  void UserAct(int field);

  UIBase::QVrkSpinBox* mBoxes[4];
  QTimer* mTimerChangeTime;
  QPointer<QMessageBox> m_ErrorBox;
  int m_TimeMs = 0;
  int m_PrevMs = 0;
  int m_MaxMs = 0;
  int m_ErrorCode = -1;
};

}  // namespace NmPlayMtrlModi::NmComm
