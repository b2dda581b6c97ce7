/*
 * Builds the eleven play buttons from kDefs in EPos order. The bar kind picks each button's id and
 * tool tip, and every click is passed on as sigBttnClick with that id. Enabling follows m_State,
 * set by SetFrameState, and the paragraph buttons follow m_Ctrl's paragraph mode, m_PrgpCount and
 * m_CurPrgp through UpdatePrgpButtons. Because every setter ends in UpdatePrgpButtons, its rules
 * always win for PB, PE, FB and FF.
 */
#include "lrnmode/FPlayBttnBase.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include "foundation/base/AppFolders.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "widgets/ButtonIcon.h"

namespace NmPlayMtrl {

namespace {

// One button: label, image file, dialogue tip, time tip (null means the dialogue tip serves both
// bars), id for each bar, and the hotkey ids named in its tool tip.
struct SBttnDef {
  const char* label;
  const char* image;
  const char* tipDilg;
  const char* tipTime;
  EnPlayBttn idDilg;
  EnPlayBttn idTime;
  std::initializer_list<int> hotkeys;
};

// In the order of FPlayBttnBase::EPos.
const SBttnDef kDefs[FPlayBttnBase::kPosCount] = {
    {"B",
     "ctrl_seek2begin.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the very beginning.  "),
     nullptr,
     kBttn_DilgMtrlBegin,
     kBttn_TimeMtrlBegin,
     {6}},
    {"PB",
     "ctrl_prgpbegin.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the begin of this paragraph.  "),
     nullptr,
     kBttn_DilgPrgpBegin,
     kBttn_TimePrgpBegin,
     {8}},
    {"Pl",
     "ctrl_play.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Start learning.  "),
     nullptr,
     kBttn_Play,
     kBttn_Play,
     {10}},
    {"Ps",
     "ctrl_pause.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Pause learning.  "),
     nullptr,
     kBttn_Pause,
     kBttn_Pause,
     {11, 12}},
    {"St",
     "ctrl_stop.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Stop learning.  "),
     nullptr,
     kBttn_Stop,
     kBttn_Stop,
     {13}},
    {"PE",
     "ctrl_prgpend.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the end of this paragraph.  "),
     nullptr,
     kBttn_DilgPrgpEnd,
     kBttn_TimePrgpEnd,
     {9}},
    {"E",
     "ctrl_seek2end.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the end.  "),
     nullptr,
     kBttn_DilgEnd,
     kBttn_TimeEnd,
     {7}},
    {"FB",
     "ctrl_prevprgp.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek backward paragraph.  "),
     nullptr,
     kBttn_BwdPrgp,
     kBttn_BwdPrgp,
     {14}},
    {"B",
     "ctrl_prevsent.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the previous dialogue.  "),
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek backward 5S.  "),
     kBttn_BwdDilg,
     kBttn_Bwd5S,
     {16}},
    {"F",
     "ctrl_nextsent.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek to the next dialogue.  "),
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek forward 5S.  "),
     kBttn_FwdDilg,
     kBttn_Fwd5S,
     {17}},
    {"FF",
     "ctrl_nextprgp.png",
     QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Seek forward paragraph.  "),
     nullptr,
     kBttn_FwdPrgp,
     kBttn_FwdPrgp,
     {15}},
};

}  // namespace

FPlayBttnBase::FPlayBttnBase(bool timeBar, QWidget* parent) : QWidget(parent), m_TimeBar(timeBar) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  const QString images = NmApp::DataFolder() + "images/";
  for (int pos = 0; pos < kPosCount; ++pos) {
    const SBttnDef& d = kDefs[pos];
    auto* b = new QToolButton(this);
    b->setText(QString::fromLatin1(d.label));
    b->setIcon(UIBase::ButtonIcon(images + QString::fromLatin1(d.image)));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The time tip is used only on the time bar and only when one is defined, which is the case
    // for the two step buttons (5 seconds back and forward).
    const char* tip = m_TimeBar && d.tipTime ? d.tipTime : d.tipDilg;
    b->setToolTip(NmApp::CHotkeyTable::ToolTip(tr(tip), d.hotkeys));
    // The chosen ids are kept so that Button() can look a button up by id.
    m_Ids[pos] = m_TimeBar ? d.idTime : d.idDilg;
    const EnPlayBttn id = m_Ids[pos];
    // The id is captured by value, so each button's lambda emits its own id.
    connect(b, &QToolButton::clicked, this, [this, id] { emit sigBttnClick(id); });
    b->setEnabled(false);
    layout->addWidget(b);
    mBttns[pos] = b;
  }
  // E and PE are hidden at creation; UpdatePrgpButtons changes visibility only for PB, FB and FF,
  // so nothing in this class shows these two again.
  mBttns[kE]->hide();
  mBttns[kPE]->hide();
  mLabelNxtOper = new QLabel(this);
  mLabelNxtOper->hide();
  layout->addWidget(mLabelNxtOper);
}

// Returns the first button whose id for this bar matches, or null when the id belongs to no button
// on this bar.
QToolButton* FPlayBttnBase::Button(EnPlayBttn id) const {
  for (int pos = 0; pos < kPosCount; ++pos)
    if (m_Ids[pos] == id) return mBttns[pos];
  return nullptr;
}

// The paragraph buttons depend on the control's paragraph mode, so they are re-evaluated at once;
// a null control turns them off.
void FPlayBttnBase::SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlBase* ctrl) {
  m_Ctrl = ctrl;
  UpdatePrgpButtons();
}

void FPlayBttnBase::SetNxtDlgOper(int oper) {
  // 0 shows "Auto", 1 shows "Manu", and any other value shows "Pause".
  mLabelNxtOper->setText(oper == 0 ? tr("Auto") : oper == 1 ? tr("Manu") : tr("Pause"));
}

void FPlayBttnBase::SetFrameState(int state) {
  const int old = m_State;
  m_State = state;
  auto enable = [this](std::initializer_list<EPos> which, bool on) {
    for (EPos p : which) mBttns[p]->setEnabled(on);
  };
  // Paused and any unlisted state change no button here; only the pause tip and the paragraph
  // buttons are updated below.
  switch (state) {
    case kFrame_NoMtrl:
      for (QToolButton* b : mBttns) b->setEnabled(false);
      break;
    case kFrame_NoAudio:
      // Prev and Next keep whatever state they had before.
      enable({kB, kE, kPB, kPE}, true);
      enable({kPl, kPs, kSt, kFB, kFF}, false);
      break;
    case kFrame_Stopped:
      enable({kB, kE, kPB, kPE, kPl, kFB, kFF, kPrev, kNext}, true);
      enable({kSt, kPs}, false);
      break;
    case kFrame_Playing:
      // Playing only turns buttons on, so B, E, PB and PE keep their earlier state, apart from the
      // paragraph buttons reset by UpdatePrgpButtons below.
      enable({kPl, kSt, kPs, kFB, kFF, kPrev, kNext}, true);
      break;
    default:
      break;
  }
  // The pause tip switches between "Pause" and "Resume" on entering or leaving Paused.
  if (state == kFrame_Paused || old == kFrame_Paused) UpdatePauseTip();
  // This runs last so it overrides the switch: Stopped enables FB, but with one paragraph FB ends
  // up disabled.
  UpdatePrgpButtons();
}

void FPlayBttnBase::UpdatePauseTip() {
  const char* tip = m_State == kFrame_Paused
                        ? QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayBttnBase", "Resume learning.  ")
                        : QT_TR_NOOP("Pause learning.  ");
  mBttns[kPs]->setToolTip(NmApp::CHotkeyTable::ToolTip(tr(tip), {11, 12}));
}

void FPlayBttnBase::SetPrgpCount(int count) {
  m_PrgpCount = count;
  // A current paragraph beyond the new count goes back to 0; for example, paragraph 4 with a new
  // count of 3 becomes 0.
  if (m_CurPrgp >= count) m_CurPrgp = 0;
  UpdatePrgpButtons();
}

void FPlayBttnBase::SetCurPrgp(int prgp) {
  m_CurPrgp = prgp;
  UpdatePrgpButtons();
}

void FPlayBttnBase::PrgpModeChanged() {
  UpdatePrgpButtons();
  emit sigPlayCtrlChanged();
}

void FPlayBttnBase::UpdatePrgpButtons() {
  // Example: paragraph mode on, material loaded, 3 paragraphs and current paragraph 0 give PB, PE
  // and FF enabled and FB disabled; at paragraph 2, FF is disabled instead. With 1 paragraph all
  // four are disabled.
  const bool several = m_PrgpCount > 1;
  const bool on = m_Ctrl && m_Ctrl->GetPrgpMode() && m_State != kFrame_NoMtrl && several;
  mBttns[kPB]->setEnabled(on);
  mBttns[kPE]->setEnabled(on);
  mBttns[kFB]->setEnabled(on && m_CurPrgp != 0);
  mBttns[kFF]->setEnabled(on && m_CurPrgp != m_PrgpCount - 1);
  // Visibility depends only on the paragraph count, not on the mode or the state, so PB, FB and FF
  // are hidden whenever there is at most one paragraph.
  for (EPos p : {kPB, kFB, kFF}) mBttns[p]->setVisible(several);
}

}  // namespace NmPlayMtrl
