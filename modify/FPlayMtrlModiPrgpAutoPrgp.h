#pragma once
// The automatic paragraphing dialog: the learner chooses the approximate
// count of dialogues per paragraph; Start computes the delimiter times
// (CAutoPrgp) and accepts, Cancel closes without a result.
// Threads: event thread only. The material is the caller's.

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmPlayMtrlModi::NmChpt {

class FPlayMtrlModiPrgpAutoPrgp : public QDialog {
  Q_OBJECT
 public:
  FPlayMtrlModiPrgpAutoPrgp(NmMtrlInfo::IMtrlInfo* mtrl, QWidget* parent = nullptr);

  // The delimiter times computed by Start, in order.
  const std::vector<int>& Times() const { return m_Times; }
  QComboBox* Combo() const { return mComboCount; }
  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* CancelButton() const { return mBttnCancel; }

 public slots:
  void mBttnStart_clicked();
  void bttnCancel_clicked();

 private:
  NmMtrlInfo::IMtrlInfo* m_Mtrl;
  QComboBox* mComboCount;
  QPushButton* mBttnStart;
  QPushButton* mBttnCancel;
  std::vector<int> m_Times;
};

}  // namespace NmPlayMtrlModi::NmChpt
