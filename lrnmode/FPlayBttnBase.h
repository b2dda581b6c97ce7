#pragma once
// The play-button bars of the playing frames: eleven tool buttons with images
// and tool tips naming their hotkeys, enabled and shown by the frame state,
// the paragraph mode and the paragraph the frame is in. A click is reported by
// sigBttnClick with the button's id; the dialogue bar and the time bar differ
// in the ids and tool tips of B, E, PB, PE and the step buttons.
// Threads: event thread only. The play-control settings are the frame's.

#include <QWidget>
#include <array>

#include "lrnmode/IPlayMtrl.h"

class QLabel;
class QToolButton;

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
}

namespace NmPlayMtrl {

class FPlayBttnBase : public QWidget {
  Q_OBJECT
 public:
  // Positions of the buttons, left to right.
  enum EPos { kB, kPB, kPl, kPs, kSt, kPE, kE, kFB, kPrev, kNext, kFF, kPosCount };

  void SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlBase* ctrl);
  // What follows a dialogue in the dialogue modes (NmSetting::ENxtDlgOper),
  // for the hidden label.
  void SetNxtDlgOper(int oper);
  void SetFrameState(int state);
  void SetPrgpCount(int count);
  void SetCurPrgp(int prgp);
  // The paragraph mode was switched: re-evaluates the paragraph buttons and
  // emits sigPlayCtrlChanged.
  void PrgpModeChanged();

  QToolButton* Button(EnPlayBttn id) const;
  QToolButton* ButtonAt(EPos pos) const { return mBttns[pos]; }
  int CurPrgp() const { return m_CurPrgp; }

 signals:
  void sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
  void sigPlayCtrlChanged();

 protected:
  FPlayBttnBase(bool timeBar, QWidget* parent);

 private:
  void UpdatePrgpButtons();
  void UpdatePauseTip();

  bool m_TimeBar;
  std::array<QToolButton*, kPosCount> mBttns{};
  std::array<EnPlayBttn, kPosCount> m_Ids{};
  QLabel* mLabelNxtOper;
  NmSettingPlayCtrl::ISettingPlayCtrlBase* m_Ctrl = nullptr;
  int m_State = kFrame_NoMtrl;
  int m_PrgpCount = 0;
  int m_CurPrgp = 0;
};

class FPlayBttnDilg : public FPlayBttnBase {
  Q_OBJECT
 public:
  explicit FPlayBttnDilg(QWidget* parent = nullptr) : FPlayBttnBase(false, parent) {}
};

class FPlayBttnTime : public FPlayBttnBase {
  Q_OBJECT
 public:
  explicit FPlayBttnTime(QWidget* parent = nullptr) : FPlayBttnBase(true, parent) {}
};

}  // namespace NmPlayMtrl
