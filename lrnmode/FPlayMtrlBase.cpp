/*
 * Base of the material-playing frames: it builds the track bar, button bar, volume control and
 * paragraph group, and turns the axis machine's decisions into player calls and frame-state
 * changes. A button, hotkey, seek or the player's end signal asks Decide for an SPlayStep, and
 * ProcPlayCtrl sends that step to a seek, a stop, the empty-scope warning or the paragraph- or
 * material-end handling. Every state change goes through SetState, which records learning time in
 * the material's history and refreshes the widgets. BaseSetAxis must run before AttachMtrl or
 * OpenMtrl, which dereference the machine and strip, and mPlaySound must be set before
 * BaseActivate.
 */
#include "lrnmode/FPlayMtrlBase.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "display/thumbnail/WThumbnailLrnBase.h"
#include "foundation/dbglog/DbgLog.h"
#include "lrnmode/FPlayBttnBase.h"
#include "lrnmode/LrnBoxes.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/IPlayCtrlBase.h"
#include "playback/IPlaySoundLrn.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "widgets/TSoundVolume.h"
#include "widgets/TVrkSlider.h"

namespace NmPlayMtrl {

// The subclass creates the button bar and it is reparented here. UpdateWidgets already runs at the
// end, before any axis exists, which is why it tests mStrip for null.
FPlayMtrlBase::FPlayMtrlBase(int modeIndx, const char* logName, FPlayBttnBase* bttn, QWidget* parent)
    : QWidget(parent), mPlayBttn(bttn), m_ModeIndx(modeIndx), m_LogName(logName) {
  mPlayBttn->setParent(this);
  mGroupPrgp = new QGroupBox(tr("Paragraph Mode"), this);
  mGroupPrgp->setCheckable(true);
  mComboPrgpEndedOper = new QComboBox(mGroupPrgp);
  mComboPrgpEndedOper->setToolTip(tr("When one paragraph is played"));
  // The item index is written unchanged as the setting's paragraph-end operation, and BaseActivate
  // reads it back clamped to 0..3, so this item order is the setting's numbering.
  mComboPrgpEndedOper->addItems({tr("Replay"), tr("Next Prgp"), tr("Stop"), tr("Dialog")});
  mComboPrgpRepeatTime = new QComboBox(mGroupPrgp);
  mComboPrgpRepeatTime->setToolTip(tr("Set paragraph repeat times"));
  // Items follow RepeatTimesOfIndex, and a selection maps back through the same function;
  // BaseActivate finds the index with RepeatIndexOfTimes.
  for (int i = 0; i < NmSetting::RepeatComboCount(); ++i)
    mComboPrgpRepeatTime->addItem(QString::number(NmSetting::RepeatTimesOfIndex(i)));
  auto* prgpLayout = new QHBoxLayout(mGroupPrgp);
  prgpLayout->addWidget(mComboPrgpEndedOper);
  prgpLayout->addWidget(mComboPrgpRepeatTime);
  mSoundVolume = new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, false);
  mTrackBarPlay = new UIBase::TVrkSlider(this);

  // The track bar sits at index 0; BaseSetAxis inserts the strip at index 1, so the control row
  // ends up below both.
  mMainLayout = new QVBoxLayout(this);
  mMainLayout->setContentsMargins(2, 2, 2, 2);
  mMainLayout->addWidget(mTrackBarPlay);
  mCtrlRow = new QHBoxLayout;
  mCtrlRow->addWidget(mPlayBttn);
  mCtrlRow->addWidget(mSoundVolume);
  mCtrlRow->addWidget(mGroupPrgp);
  mMainLayout->addLayout(mCtrlRow);

  connect(mPlayBttn, &FPlayBttnBase::sigBttnClick, this, &FPlayMtrlBase::mPlayBttn_sigBttnClick);
  connect(mGroupPrgp, &QGroupBox::clicked, this, &FPlayMtrlBase::mGroupPrgp_clicked);
  connect(mComboPrgpEndedOper, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlBase::mComboPrgpEndedOper_currentIndexChanged);
  connect(mComboPrgpRepeatTime, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlBase::mComboPrgpRepeatTime_currentIndexChanged);
  connect(mSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
          &FPlayMtrlBase::mSoundVolume_sigVolumeChanged);
  // The frame itself must be able to hold the keyboard focus, because the hotkeys are only seen
  // while it has it.
  setFocusPolicy(Qt::StrongFocus);
  UpdateWidgets();
}

void FPlayMtrlBase::KeepHotkeysAfterUse(QWidget* root) {
  // Queued: the control finishes handling the learner's action (a popup
  // closing, a slider taking the focus on its new value) before the frame
  // takes the keyboard back.
  const auto kOnce = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
  // UniqueConnection keeps a control that is already wired from getting a second connection to
  // ReturnFocus.
  for (QComboBox* combo : root->findChildren<QComboBox*>()) {
    combo->setFocusPolicy(Qt::TabFocus);
    connect(combo, &QComboBox::activated, this, &FPlayMtrlBase::ReturnFocus, kOnce);
  }
  for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
    // A group box without a check box takes no clicks of its own, so it keeps its focus policy.
    if (!group->isCheckable()) continue;
    group->setFocusPolicy(Qt::TabFocus);
    connect(group, &QGroupBox::clicked, this, &FPlayMtrlBase::ReturnFocus, kOnce);
  }
  for (QAbstractSlider* slider : root->findChildren<QAbstractSlider*>()) {
    // Only sliders that accept click focus are changed; a slider set to NoFocus stays as it is.
    if (slider->focusPolicy() & Qt::ClickFocus) slider->setFocusPolicy(Qt::TabFocus);
    slider->installEventFilter(this);  // installing twice keeps one filter
  }
}

// Queued calls can arrive after the frame was hidden; only a visible frame takes the focus back.
void FPlayMtrlBase::ReturnFocus() {
  if (isVisible()) setFocus(Qt::OtherFocusReason);
}

// Sliders have no click signal, so the mouse release on any filtered slider queues ReturnFocus.
// The event is still passed on, so the slider handles the release normally.
bool FPlayMtrlBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QAbstractSlider*>(watched))
    QMetaObject::invokeMethod(this, &FPlayMtrlBase::ReturnFocus, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

// The logged function name is "<logName>::<op>", for example
// "NmPlayMtrl::FPlayMtrlDilgBase::ProcPlayCtrl"; value is the single integer for fmt.
void FPlayMtrlBase::Trace(int level, const char* op, const char* fmt, int value) const {
  const std::string func = std::string(m_LogName) + "::" + op;
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_PlayMtrl, 0, func.c_str(), fmt, value);
}

// Index 1 puts the strip between the track bar and the control row. The refresh gives the new
// strip the current enabled state.
void FPlayMtrlBase::BaseSetAxis(NmPlayCtrl::IPlayCtrlBase* machine,
                                NmPlay::NmThumbnail::WThumbnailLrnBase* strip) {
  mMachine = machine;
  mStrip = strip;
  mMainLayout->insertWidget(1, strip);
  UpdateWidgets();
}

// Nothing here is null-checked: the machine and strip come from BaseSetAxis.
void FPlayMtrlBase::AttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mMtrl = mtrl;
  mMachine->iAttachMtrl(mtrl);
  mStrip->SetMtrl(mtrl);
}

void FPlayMtrlBase::BaseSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlBase* playCtrl) {
  mPlayCtrlSet = playCtrl;
  mPlayBttn->SetPlayCtrl(playCtrl);
}

bool FPlayMtrlBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

// Without settings, paragraph mode counts as off, so the paragraph-only buttons do nothing.
bool FPlayMtrlBase::PrgpMode() const { return mPlayCtrlSet && mPlayCtrlSet->GetPrgpMode(); }

// m_Filling stops the combo slots from writing back the values just read. setChecked does not emit
// clicked, so the paragraph-mode slot does not fire either. Only a positive volume from the player
// replaces the volume control's value.
void FPlayMtrlBase::BaseActivate() {
  KeepHotkeysAfterUse(this);
  if (mPlayCtrlSet) {
    m_Filling = true;
    mGroupPrgp->setChecked(mPlayCtrlSet->GetPrgpMode());
    mComboPrgpEndedOper->setCurrentIndex(qBound(0, mPlayCtrlSet->GetPrgpEndOper(), 3));
    mComboPrgpRepeatTime->setCurrentIndex(NmSetting::RepeatIndexOfTimes(mPlayCtrlSet->GetPrgpRepeatTimes()));
    m_Filling = false;
  }
  Trace(NmDbg::kLvl_Trace, "dActivate", "PlaySound->Initialize()\n");
  mPlaySound->iInitialize();
  const int volume = mPlaySound->iGetVolume();
  if (volume > 0) mSoundVolume->SetVolume(volume);
}

// Audio is open only at state kFrame_Stopped or above, and only then is the material closed.
void FPlayMtrlBase::DeActivate() {
  if (m_State >= kFrame_Stopped) CloseMtrl();
  mPlaySound->iTerminate();
}

// The result is -1 when no material is attached or its audio fails to open. The order matters: the
// player opens first and the state is set, then the track bar range, the strip and the machine are
// set up. OnMachineInit runs before the saved place is shown. In the kFrame_NoAudio state,
// ProcPlayCtrl refuses the step, so no place is shown.
int FPlayMtrlBase::OpenMtrl() {
  if (!MtrlOpen()) return -1;
  // Reopening first closes the current material, which saves its position.
  if (m_State >= kFrame_Stopped) CloseMtrl();
  const int rc = mPlaySound->iOpenFile(mMtrl->GetAudioFilePath());
  mPlayBttn->SetPrgpCount(mMtrl->GetFixed()->GetPrgpCount());
  // A failed open leaves the frame in kFrame_NoAudio, below kFrame_Stopped, where every button,
  // seek and track-bar path is refused.
  SetState(rc == 0 ? kFrame_Stopped : kFrame_NoAudio);
  mTrackBarPlay->SetMinimum(0);
  mTrackBarPlay->SetMaximum(TrackBarMax());
  mStrip->OnMtrlOpened();
  mMachine->iAttachMtrl(mMtrl);
  mMachine->iInit();
  OnMachineInit();
  // The saved place is shown, not played, and not announced.
  ProcPlayCtrl(kSrc_MtrlOpened, Decide(EAxisOp::kToPlace, LastPos()));
  UpdateWidgets();
  return m_State >= kFrame_Stopped ? 0 : -1;
}

// The place is read before stopping. StopPlaying records the end of the learning time while the
// material is still open, and only then are the history saved and the file closed. A negative
// place is saved as 0. The result is -1 only when nothing was open.
int FPlayMtrlBase::CloseMtrl() {
  if (m_State == kFrame_NoMtrl) return -1;
  const int pos = CurPlace();
  StopPlaying();
  if (MtrlOpen()) {
    mMtrl->GetHist()->SetLrnLastPos(m_ModeIndx, pos < 0 ? 0 : pos);
    mMtrl->GetHist()->UpdateToMtrlHistFile();
  }
  mPlaySound->iCloseFile();
  SetState(kFrame_NoMtrl);
  mTrackBarPlay->SetValue(0);
  mStrip->OnMtrlClosed();
  return 0;
}

// Callers only use this while a material is attached, since mMtrl is not checked. A negative
// stored value becomes 0.
int FPlayMtrlBase::LastPos() const {
  int pos = 0;
  mMtrl->GetHist()->GetLrnLastPos(m_ModeIndx, &pos);
  return pos < 0 ? 0 : pos;
}

// With minStep 0, the pos == saved test is what skips an unchanged place, because the distance is
// never below 0. With minStep 3, saved 10 and pos 12, the distance 2 is under 3, so nothing is
// written. The value is set in the history only; it is not written to the file here.
void FPlayMtrlBase::NotePos(int minStep) {
  if (!MtrlOpen() || m_State < kFrame_Stopped) return;
  const int pos = std::max(CurPlace(), 0);
  int saved = 0;
  mMtrl->GetHist()->GetLrnLastPos(m_ModeIndx, &saved);
  if (pos == saved || std::abs(pos - saved) < minStep) return;
  mMtrl->GetHist()->SetLrnLastPos(m_ModeIndx, pos);
}

// Switching between playing and paused records nothing. An end is recorded for a move from playing
// or paused to any other state, including kFrame_NoMtrl. The time is the current time in seconds,
// narrowed to int.
void FPlayMtrlBase::SetState(int state) {
  const int old = m_State;
  m_State = state;
  if (MtrlOpen()) {
    const int now = static_cast<int>(std::time(nullptr));
    if (old == kFrame_Stopped && state == kFrame_Playing) mMtrl->GetHist()->BeginLrnMode(m_ModeIndx, now);
    if ((old == kFrame_Playing || old == kFrame_Paused) && state != kFrame_Playing && state != kFrame_Paused)
      mMtrl->GetHist()->EndLrnMode(m_ModeIndx, now);
  }
  UpdateWidgets();
}

void FPlayMtrlBase::StopPlaying() {
  if (!IsPlayingOrPaused()) return;
  mPlaySound->iStop();
  SetState(kFrame_Stopped);
}

// Resuming from pause ignores beginMs and endMs. In any state other than paused or stopped, and
// when the player fails, the result is -1 and the state is unchanged.
int FPlayMtrlBase::CtrlPlay(int beginMs, int endMs) {
  if (m_State == kFrame_Paused) {
    mPlaySound->iResume();
    SetState(kFrame_Playing);
    return 0;
  }
  if (m_State != kFrame_Stopped) return -1;
  if (mPlaySound->iPlay(beginMs, endMs) != 0) return -1;
  SetState(kFrame_Playing);
  return 0;
}

// Pause acts as a toggle: playing pauses and paused resumes; any other state returns -1.
int FPlayMtrlBase::CtrlPause() {
  if (m_State == kFrame_Playing) {
    mPlaySound->iPause();
    SetState(kFrame_Paused);
    return 0;
  }
  if (m_State == kFrame_Paused) {
    mPlaySound->iResume();
    SetState(kFrame_Playing);
    return 0;
  }
  return -1;
}

// Unlike StopPlaying, which does nothing silently, this reports -1 when there is nothing to stop.
int FPlayMtrlBase::CtrlStop() {
  if (!IsPlayingOrPaused()) return -1;
  StopPlaying();
  return 0;
}

bool FPlayMtrlBase::PressHotkey(QKeyEvent* event, const SHotkeyBttn* keys, int count) {
  for (int i = 0; i < count; ++i) {
    // The first matching entry in keys wins, so the table order decides which button a key
    // presses.
    if (NmApp::CHotkeyTable::IsHotkey(keys[i].hotkey, event)) {
      OnButton(keys[i].bttn);
      return true;
    }
  }
  for (int id : {18, 19, 20})
    if (NmApp::CHotkeyTable::IsHotkey(id, event)) return true;
  return false;
}

void FPlayMtrlBase::mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn) { OnButton(aPlayBttn); }

// The focus is taken even when no material is open, so the hotkeys keep reaching the frame. Play
// uses the range of the machine's current decision without asking for a new one.
void FPlayMtrlBase::OnButton(EnPlayBttn bttn) {
  setFocus();
  if (!MtrlOpen() || m_State < kFrame_Stopped) return;
  EAxisOp op = EAxisOp::kCurrent;
  bool prgpOnly = false;  // paragraph mode only
  switch (bttn) {
    case kBttn_Play: {
      const SPlayStep cur = Decide(EAxisOp::kCurrent);
      CtrlPlay(cur.beginMs, cur.endMs);
      return;
    }
    case kBttn_Pause:
      CtrlPause();
      return;
    case kBttn_Stop:
      CtrlStop();
      return;
    case kBttn_BwdPrgp:
      op = EAxisOp::kBwdPrgp;
      prgpOnly = true;
      break;
    case kBttn_FwdPrgp:
      op = EAxisOp::kFwdPrgp;
      prgpOnly = true;
      break;
    case kBttn_DilgMtrlBegin:
    case kBttn_TimeMtrlBegin:
      op = EAxisOp::kMtrlBegin;
      break;
    case kBttn_DilgEnd:
    case kBttn_TimeEnd:
      op = EAxisOp::kEnd;
      break;
    case kBttn_DilgPrgpBegin:
    case kBttn_TimePrgpBegin:
      op = EAxisOp::kPrgpBegin;
      prgpOnly = true;
      break;
    case kBttn_DilgPrgpEnd:
    case kBttn_TimePrgpEnd:
      op = EAxisOp::kPrgpEnd;
      prgpOnly = true;
      break;
    case kBttn_BwdDilg:
    case kBttn_Bwd5S:
      op = EAxisOp::kBwd;
      break;
    case kBttn_FwdDilg:
    case kBttn_Fwd5S:
      op = EAxisOp::kFwd;
      break;
    default:
      return;
  }
  // Paragraph buttons are ignored outside paragraph mode, before the machine is asked, so the
  // machine's state is not changed.
  if (prgpOnly && !PrgpMode()) return;
  const SPlayStep step = Decide(op);
  // Nothing decided, or a step back that ran past the material's end: the
  // button does nothing.
  if (step.kind == EPlayStep::kNone) return;
  if (step.kind == EPlayStep::kMtrlEnded && (op == EAxisOp::kBwdPrgp || op == EAxisOp::kBwd)) return;
  ProcPlayCtrl(kSrc_Button, step);
}

// An end signal arriving while stopped or paused is ignored.
void FPlayMtrlBase::mPlaySound_sigPlayEnded() {
  if (m_State != kFrame_Playing) return;
  ProcPlayCtrl(kSrc_PlayEnded, Decide(EAxisOp::kAfterPlayEnded));
}

// Only a kSeek decision is carried out. Anything else, such as an empty scope or a refused place,
// returns -1 with nothing done.
int FPlayMtrlBase::SeekToPlace(int source, int place) {
  if (!MtrlOpen() || m_State < kFrame_Stopped) return -1;
  const SPlayStep step = Decide(EAxisOp::kToPlace, place);
  if (step.kind != EPlayStep::kSeek) return -1;
  return ProcPlayCtrl(source, step);
}

int FPlayMtrlBase::ProcPlayCtrl(int source, const SPlayStep& step) {
  // Checked again because OpenMtrl and the end handlers call this directly.
  if (!MtrlOpen() || m_State < kFrame_Stopped) return -1;
  switch (step.kind) {
    case EPlayStep::kSeek:
    case EPlayStep::kSetRange:
      return ProcPlayCtrlSeek(source, step);
    case EPlayStep::kStop:
      StopPlaying();
      return 0;
    case EPlayStep::kNoDilg:
      WarnEmptyScope(true);
      return 0;
    case EPlayStep::kPrgpEnded:
      return ProcPrgpFinished(source);
    case EPlayStep::kMtrlEnded:
      return ProcMtrlFinished(source);
    case EPlayStep::kNone:
      break;
  }
  Trace(NmDbg::kLvl_Err, "ProcPlayCtrl", "Invalid NxtOper: %d\n", step.oper);
  return -1;
}

// Sources numbered at or above kSrc_Button announce the place; kSrc_MtrlOpened is below and stays
// silent.
int FPlayMtrlBase::ProcPlayCtrlSeek(int source, const SPlayStep& step) {
  if (step.kind != EPlayStep::kSeek && step.kind != EPlayStep::kSetRange) {
    Trace(NmDbg::kLvl_Err, "ProcPlayCtrlSeek", "Invalid NxtOper: %d\n", step.oper);
    return -1;
  }
  // The track bar and the strip always show the same place, whichever of
  // them was clicked.
  ShowPlace(step.place, source >= kSrc_Button);
  // The paragraph is the one holding the range's midpoint: for 4000..6000 ms, that is 5000 ms.
  mPlayBttn->SetCurPrgp(PrgpAtMs((step.beginMs + step.endMs) / 2));
  return PlaySeek(source, step.kind == EPlayStep::kSetRange, step.beginMs, step.endMs);
}

int FPlayMtrlBase::PlaySeek(int source, bool setRange, int beginMs, int endMs) {
  bool play = false;
  // kSrc_SeekByModePlay and kSrc_PlayEnded always play. Seeks by mode, button or track bar play
  // only if the frame was playing or paused, so a paused frame resumes. Other sources, such as a
  // material being opened, seek stopped.
  switch (source) {
    case kSrc_SeekByModePlay:
    case kSrc_PlayEnded:
      play = true;
      break;
    case kSrc_SeekByMode:
    case kSrc_Button:
    case kSrc_TrackBar:
      play = IsPlayingOrPaused();
      break;
    default:
      break;
  }
  if (play) {
    const int rc = setRange ? mPlaySound->iSetPos(beginMs, endMs) : mPlaySound->iPlay(beginMs, endMs);
    if (rc != 0) {
      SetState(kFrame_Stopped);
      return -1;
    }
    SetState(kFrame_Playing);
    NotePos();
    return 0;
  }
  // The player is stopped before seeking, so a paused or playing frame ends up stopped at the new
  // range.
  if (IsPlayingOrPaused()) mPlaySound->iStop();
  mPlaySound->iSeek(beginMs, endMs);
  SetState(kFrame_Stopped);
  NotePos();
  return 0;
}

// With the setting Replay and source kSrc_PlayEnded, Replay is returned with no box. With the
// setting Dialog, or any other source, the player is stopped and the box is shown. Answer 0 maps
// to next, 1 to replay and 2 to stop; anything else, such as a cancelled box, means stop. Without
// settings, the choice is next.
int FPlayMtrlBase::PrgpEndChoice(int source) {
  const int choice = mPlayCtrlSet ? mPlayCtrlSet->GetPrgpEndOper() : NmSetting::kPrgpEnd_Nxt;
  if (choice != NmSetting::kPrgpEnd_Dilg && source == kSrc_PlayEnded) return choice;
  mPlaySound->iStop();
  static const int kChoice[] = {NmSetting::kPrgpEnd_Nxt, NmSetting::kPrgpEnd_Replay,
                                NmSetting::kPrgpEnd_Stop};
  const int answer = LrnBoxes().AskPrgpEnd(this);
  return answer >= 0 && answer <= 2 ? kChoice[answer] : NmSetting::kPrgpEnd_Stop;
}

int FPlayMtrlBase::ProcPrgpFinished(int source) {
  const char* const op = "ProcPrgpFinished";
  switch (PrgpEndChoice(source)) {
    case NmSetting::kPrgpEnd_Nxt:
      Trace(NmDbg::kLvl_Trace, op, "Prgp end reached: NextPrgp!\n");
      return PrgpNext(source);
    case NmSetting::kPrgpEnd_Replay:
      Trace(NmDbg::kLvl_Trace, op, "Prgp end reached: Replay!\n");
      return PrgpReplay(source);
    case NmSetting::kPrgpEnd_Stop:
      Trace(NmDbg::kLvl_Trace, op, "Prgp end reached: Stop!\n");
      StopPlaying();
      return 0;
    default:
      Trace(NmDbg::kLvl_Err, op, "Prgp end reached: undefined!\n");
      return -1;
  }
}

int FPlayMtrlBase::PrgpNext(int source) {
  const SPlayStep step = Decide(EAxisOp::kFwdPrgp);
  // The dialogue machine always decides here (a stop when it cannot go on);
  // the time machine decides nothing after the last paragraph.
  if (step.kind == EPlayStep::kNone) {
    Trace(NmDbg::kLvl_Err, "ProcPrgpFinished", "Oper type can only be Seek: cur %d!\n", step.oper);
    StopPlaying();
    return -1;
  }
  return ProcPlayCtrl(source, step);
}

// Only seek, empty-scope and material-end decisions are carried out; any other decision returns 0
// and leaves the player as it is.
int FPlayMtrlBase::PrgpReplay(int source) {
  const SPlayStep step = Decide(EAxisOp::kPrgpBegin);
  switch (step.kind) {
    case EPlayStep::kSeek:
    case EPlayStep::kNoDilg:
    case EPlayStep::kMtrlEnded:
      return ProcPlayCtrl(source, step);
    default:
      return 0;
  }
}

// Without settings, the end counts as Dialog. When the end was reached by playing, the box is
// always shown: a true answer stops, a false one plays from the beginning. Otherwise Single and
// Lib loop playing, and Stop returns to the beginning stopped.
int FPlayMtrlBase::ProcMtrlFinished(int source) {
  const char* const op = "ProcMtrlFinished";
  const int mtrlEnd = mPlayCtrlSet ? mPlayCtrlSet->GetMtrlEnd() : NmSetting::kMtrlEnd_Dilg;
  if (mtrlEnd == NmSetting::kMtrlEnd_Dilg || source == kSrc_PlayEnded) {
    Trace(NmDbg::kLvl_Trace, op, "Mtrl end reached: Dialog!\n");
    mPlaySound->iStop();
    return SeekToMtrlBeginWhenMtrlFinished(!LrnBoxes().AskMtrlEnd(this));
  }
  switch (mtrlEnd) {
    case NmSetting::kMtrlEnd_Single:
      Trace(NmDbg::kLvl_Trace, op, "Mtrl end reached: SnglLoop!\n");
      return SeekToMtrlBeginWhenMtrlFinished(false);
    case NmSetting::kMtrlEnd_Lib:
      Trace(NmDbg::kLvl_Trace, op, "Mtrl end reached: LibLoop!\n");
      return SeekToMtrlBeginWhenMtrlFinished(false);
    case NmSetting::kMtrlEnd_Stop:
      Trace(NmDbg::kLvl_Trace, op, "Mtrl end reached: Stop!\n");
      return SeekToMtrlBeginWhenMtrlFinished(true);
    default:
      Trace(NmDbg::kLvl_Err, op, "Mtrl end reached: undefined!\n");
      return -1;
  }
}

// The player is stopped before the machine is asked. If the machine gives no seek, the frame is
// left stopped with the undecided empty-scope warning.
int FPlayMtrlBase::SeekToMtrlBeginWhenMtrlFinished(bool stopped) {
  if (!MtrlOpen() || m_State < kFrame_Stopped) return -1;
  mPlaySound->iStop();
  const SPlayStep step = Decide(EAxisOp::kRestart);
  if (step.kind != EPlayStep::kSeek) {
    Trace(NmDbg::kLvl_Err, "SeekToMtrlBeginWhenMtrlFinished",
          "No dialogue exist for the chosen learning scope. \n");
    SetState(kFrame_Stopped);
    WarnEmptyScope(false);
    return -1;
  }
  ShowPlace(step.place, true);
  mPlayBttn->SetCurPrgp(PrgpAtMs((step.beginMs + step.endMs) / 2));
  return PlayFromMtrlBegin(stopped, step.beginMs, step.endMs);
}

// If playing fails, the code falls through to a stopped seek and returns -1. A requested stop
// returns 0.
int FPlayMtrlBase::PlayFromMtrlBegin(bool stopped, int beginMs, int endMs) {
  if (!stopped && mPlaySound->iPlay(beginMs, endMs) == 0) {
    SetState(kFrame_Playing);
    NotePos();
    return 0;
  }
  mPlaySound->iSeek(beginMs, endMs);
  SetState(kFrame_Stopped);
  NotePos();
  return stopped ? 0 : -1;
}

// Both ends are inclusive, so a ms shared by two paragraphs gives the earlier one. Paragraphs
// whose range cannot be read are skipped. For ranges 0..999 and 1000..1999, 1500 gives 1, and a ms
// in no range gives 0.
int FPlayMtrlBase::PrgpAtMs(int ms) const {
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  const int count = fixed->GetPrgpCount();
  for (int p = 0; p < count; ++p) {
    int b = 0, e = 0;
    if (fixed->GetPrgpTimeRange(p, &b, &e) == 0 && ms >= b && ms <= e) return p;
  }
  return 0;
}

void FPlayMtrlBase::UpdateWidgets() {
  mPlayBttn->SetFrameState(m_State);
  mSoundVolume->SetState(m_State);
  // Paragraph mode is offered only for an open material with at least two paragraphs.
  mGroupPrgp->setEnabled(MtrlOpen() && mMtrl->GetFixed()->GetPrgpCount() > 1);
  const bool on = m_State >= kFrame_Stopped;
  mTrackBarPlay->setEnabled(on);
  if (mStrip) mStrip->setEnabled(on);
}

// clicked comes only from the user, never from setChecked, so no m_Filling guard is needed. The
// button bar is updated before the subclass hook runs.
void FPlayMtrlBase::mGroupPrgp_clicked(bool checked) {
  if (!mPlayCtrlSet) return;
  mPlayCtrlSet->SetPrgpMode(checked);
  mPlayBttn->PrgpModeChanged();
  OnPrgpModeClicked();
}

void FPlayMtrlBase::mComboPrgpEndedOper_currentIndexChanged(int index) {
  // An index of -1, which a combo reports when emptied, is ignored, as is any change made while
  // filling.
  if (mPlayCtrlSet && !m_Filling && index >= 0) mPlayCtrlSet->SetPrgpEndOper(index);
}

void FPlayMtrlBase::mComboPrgpRepeatTime_currentIndexChanged(int index) {
  if (mPlayCtrlSet && !m_Filling && index >= 0)
    mPlayCtrlSet->SetPrgpRepeatTimes(NmSetting::RepeatTimesOfIndex(index));
}

void FPlayMtrlBase::mSoundVolume_sigVolumeChanged(int volume) {
  // The volume is passed on only once a player is set.
  if (mPlaySound) mPlaySound->iSetVolume(volume);
}

}  // namespace NmPlayMtrl
