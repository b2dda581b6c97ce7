/*
 * Builds the dialogue editing page: a waveform display with a volume control, then a button bar
 * for seeking, for playing parts of the active selection, for adding and deleting dialogues and
 * for nudging times, and below it the single-dialogue and batch time panels. m_ActvPos holds the
 * active selection, either an existing dialogue or a new range being marked, and CModiDilgEdit
 * turns it into play ranges, seek targets and edits. m_PlayState decides which controls are
 * enabled, and each change of state goes through SetPlayState, which updates them. Time edits from
 * the panels, the waveform and the buttons all meet in TimesChanged, which refreshes the other
 * views and emits sigTimeChanged, while additions and deletions go through Reload.
 */
#include "modify/FPlayMtrlModiDilg.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "display/waveform/WDisplayAudioModiDilg.h"
#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "modify/CModiKeys.h"
#include "modify/FModiCurDilgTime.h"
#include "modify/FModiGroupDilgTime.h"
#include "modify/calc/CModiDilgEdit.h"
#include "playback/TPlaySoundModifyNew.h"
#include "uibase/HotkeyTable.h"
#include "widgets/ButtonIcon.h"
#include "widgets/TSoundVolume.h"

namespace NmPlayMtrlModi::NmDilg {

using namespace NmGlblDef::NmModiDilg;
using NmDisplayAudio::NmDilg::WDisplayAudioModiDilg;
using D = CModiDilgEdit;

namespace {

// An empty hotkey list gives the plain translated text; any other list gives CHotkeyTable's
// tooltip built from the text and those ids.
QString Tip(const char* context, const char* text, std::initializer_list<int> hotkeys) {
  const QString t = QCoreApplication::translate(context, text);
  return hotkeys.size() ? NmApp::CHotkeyTable::ToolTip(t, hotkeys) : t;
}

// The pause button's tooltip switches between the resume and the pause text; UpdateButtons calls
// this on every state change.
QString PauseTip(bool paused) {
  return Tip("QtAppBase",
             paused ? QT_TRANSLATE_NOOP("QtAppBase", "Resume learning.  ")
                    : QT_TRANSLATE_NOOP("QtAppBase", "Pause learning.  "),
             {11, 12});
}

}  // namespace

FPlayMtrlModiDilg::FPlayMtrlModiDilg(QWidget* parent) : QWidget(parent) {
  // The player comes first, because its end-of-play and position signals drive the waveform's play
  // cursor and the return to the stopped state.
  mPlaySound = new NmPlaySound::TPlaySoundModifyNew(this);
  connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPlayEnded, this,
          &FPlayMtrlModiDilg::mPlaySound_sigPlayEnded);
  connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPosChanged, this,
          &FPlayMtrlModiDilg::mPlaySound_sigPosChanged);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);

  auto* waveRow = new QHBoxLayout;
  mAudioDisplay = new WDisplayAudioModiDilg(this);
  mSoundVolume = new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, true);
  mSoundVolume->setMaximumWidth(36);
  waveRow->addWidget(mAudioDisplay, 1);
  waveRow->addSpacing(10);
  waveRow->addWidget(mSoundVolume);
  layout->addLayout(waveRow);
  connect(mAudioDisplay, &WDisplayAudioModiDilg::sigDisplayActvPosChanged, this,
          &FPlayMtrlModiDilg::mAudioDisplay_sigDisplayActvPosChanged);
  connect(mAudioDisplay, &WDisplayAudioModiDilg::sigDisplayDilgTimeChanged, this,
          &FPlayMtrlModiDilg::mAudioDisplay_sigDisplayDilgTimeChanged);
  connect(mSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
          &FPlayMtrlModiDilg::mSoundVolume_sigVolumeChanged);

  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::StyledPanel);
  bar->setFrameShadow(QFrame::Raised);
  auto* row = new QHBoxLayout(bar);
  row->setSpacing(1);
  mBttnGroupPlayCtrl = new QButtonGroup(this);
  mBttnGroupSeekCtrl = new QButtonGroup(this);
  mBttnGroupChangeTime = new QButtonGroup(this);
  // Each button is created, added to its group under the id that the group's click slot dispatches
  // on, and placed in bar order; a null group means the button is connected on its own below.
  auto add = [this, row](QButtonGroup* group, int id, const char* text, const char* image,
                         const QString& tip) {
    QToolButton* b = MakeButton(text, image, tip);
    if (group) group->addButton(b, id);
    row->addWidget(b);
    return b;
  };
  const char* const kOper = "TPlayOper";
  const char* const kSelf = "FPlayMtrlModiDilg";
  // The group ids are CModiDilgEdit's constants, so one slot per group hands the id straight to
  // PlayRange, SeekTarget or the time corrections; ProcKeyPress reaches the same slots from the
  // keyboard.
  add(mBttnGroupSeekCtrl, D::kSeek_First, "B", "ctrl_seek2begin.png",
      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Seek to the very beginning.  "), {6}));
  add(mBttnGroupPlayCtrl, D::kPlay_Sel, "Pl", "ctrl_play.png",
      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Play current dialogue.  "), {10}));
  mBttnPauseDilg = add(nullptr, 0, "Ps", "ctrl_pause.png", PauseTip(false));
  mBttnStopDilg = add(nullptr, 0, "St", "ctrl_stop.png",
                      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Stop learning.  "), {13}));
  add(mBttnGroupSeekCtrl, D::kSeek_Last, "E", "ctrl_seek2end.png",
      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Seek to the end.  "), {7}));
  row->addSpacing(10);
  add(mBttnGroupSeekCtrl, D::kSeek_Prev, "B", "ctrl_prevsent.png",
      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Seek to the previous dialogue.  "), {16}));
  add(mBttnGroupSeekCtrl, D::kSeek_Next, "F", "ctrl_nextsent.png",
      Tip(kOper, QT_TRANSLATE_NOOP("TPlayOper", "Seek to the next dialogue.  "), {17}));
  row->addSpacing(10);
  add(mBttnGroupPlayCtrl, D::kPlay_Before500, "500[", "modi_bttn_play500before.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play 500ms before this selection.  "), {29}));
  add(mBttnGroupPlayCtrl, D::kPlay_First500, "[500", "modi_bttn_playfirst500.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play first 500ms of this selection.  "), {30}));
  add(mBttnGroupPlayCtrl, D::kPlay_Last500, "500]", "modi_bttn_playlast500.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play last 500ms of this selection.  "), {31}));
  add(mBttnGroupPlayCtrl, D::kPlay_After500, "]500", "modi_bttn_play500after.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play 500ms after this selection.  "), {32}));
  add(mBttnGroupPlayCtrl, D::kPlay_ToEnd, "", "modi_bttn_play2end.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play to the end from this selection.  "), {33}));
  row->addSpacing(10);
  mBttnAddSel = add(nullptr, 0, "A_S", "modi_bttn_addsel.png",
                    Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Add new dialogue. "), {}));
  mBttnDelSel = add(nullptr, 0, "Del", "modi_bttn_delsel.png",
                    Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Delete the selected dialogue. "), {}));
  row->addSpacing(10);
  add(mBttnGroupChangeTime, D::kChange_BeginDecr, "", "modi_bttn_begin_decr.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Decrease begin time of this selection by 500ms.  "),
          {34}));
  add(mBttnGroupChangeTime, D::kChange_BeginIncr, "", "modi_bttn_begin_incr.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Increase begin time of this selection by 500ms.  "),
          {35}));
  add(mBttnGroupChangeTime, D::kChange_EndDecr, "", "modi_bttn_end_decr.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Decrease end time of this selection by 500ms.  "),
          {36}));
  add(mBttnGroupChangeTime, D::kChange_EndIncr, "", "modi_bttn_end_incr.png",
      Tip(kSelf, QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Increase end time of this selection by 500ms.  "),
          {37}));
  row->addStretch(1);
  // The slider stays hidden but keeps the active dialogue index: SetSlider moves it without
  // signals, and a change by the user selects that dialogue. Its range stays 0..0 until a material
  // opens.
  mTrackBarPlay = new QSlider(Qt::Horizontal, bar);
  mTrackBarPlay->setRange(0, 0);
  mTrackBarPlay->hide();
  row->addWidget(mTrackBarPlay);
  layout->addWidget(bar);

  connect(mBttnGroupPlayCtrl, &QButtonGroup::idClicked, this, &FPlayMtrlModiDilg::mBttnGroupPlayCtrl_clicked);
  connect(mBttnGroupSeekCtrl, &QButtonGroup::idClicked, this, &FPlayMtrlModiDilg::mBttnGroupSeekCtrl_clicked);
  connect(mBttnGroupChangeTime, &QButtonGroup::idClicked, this,
          &FPlayMtrlModiDilg::mBttnGroupChangeTime_clicked);
  connect(mBttnPauseDilg, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnPauseDilg_clicked);
  connect(mBttnStopDilg, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnStopDilg_clicked);
  connect(mBttnAddSel, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnAddSel_clicked);
  connect(mBttnDelSel, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnDelSel_clicked);
  connect(mTrackBarPlay, &QSlider::valueChanged, this, &FPlayMtrlModiDilg::mTrackBarPlay_valueChanged);

  auto* timeRow = new QHBoxLayout;
  mModiCurDilgTime = new FModiCurDilgTime(this);
  mModiCurDilgTime->hide();
  mModiGroupDilgTime = new FModiGroupDilgTime(this);
  timeRow->addWidget(mModiCurDilgTime);
  timeRow->addWidget(mModiGroupDilgTime);
  timeRow->addStretch(1);
  layout->addLayout(timeRow);
  layout->addSpacing(2);
  connect(mModiCurDilgTime, &FModiCurDilgTime::sigCurTimeChanged, this,
          &FPlayMtrlModiDilg::mModiCurDilgTime_sigCurTimeChanged);
  connect(mModiGroupDilgTime, &FModiGroupDilgTime::sigRangeTimeChanged, this,
          &FPlayMtrlModiDilg::mModiGroupDilgTime_sigRangeTimeChanged);

  // Sets the controls' enabled state from the initial play state before any material is open.
  UpdateButtons();
}

FPlayMtrlModiDilg::~FPlayMtrlModiDilg() = default;

QToolButton* FPlayMtrlModiDilg::MakeButton(const char* text, const char* image, const QString& tip) {
  auto* b = new QToolButton(this);
  b->setText(QString::fromLatin1(text));
  b->setIcon(UIBase::ButtonIcon(NmApp::DataFolder() + "images/" + QString::fromLatin1(image)));
  b->setIconSize(QSize(24, 24));
  b->setMaximumSize(28, 24);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(tip);
  return b;
}

void FPlayMtrlModiDilg::SetFilePlayerFactory(FilePlayerFactory factory) {
  mPlaySound->SetFilePlayerFactory(std::move(factory));
}

// Needs both a material pointer and its opened flag; the actions that read the material check this
// first.
bool FPlayMtrlModiDilg::MtrlOpen() const { return m_Mtrl && m_Mtrl->IsOpened(); }

// ---- IPlayMtrlModi -------------------------------------------------------

void FPlayMtrlModiDilg::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) {
  // Only the pointers are stored and handed on here; the material is opened later in iOpenMtrl.
  m_Mtrl = a_Mtrl;
  m_Fixed = a_Mtrl ? a_Mtrl->GetFixed() : nullptr;
  m_Modify = a_Mtrl ? a_Mtrl->GetModify() : nullptr;
  mAudioDisplay->SetMtrl(a_Mtrl);
  mModiCurDilgTime->SetMtrl(a_Mtrl);
  mModiGroupDilgTime->SetMtrl(a_Mtrl);
}

void FPlayMtrlModiDilg::SetSetting(NmSetting::ISetting* a_Setting) { m_Setting = a_Setting; }

int FPlayMtrlModiDilg::iActivate() {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_ModiFrame, 0,
                          "NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg::iActivate",
                          "PlaySound->Initialize()\n");
  mPlaySound->Initialize();
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_ModiFrame, 0,
                          "NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg::iActivate",
                          "PlaySound->GetSoundVolume()\n");
  const int volume = mPlaySound->GetVolume();
  // A volume of 0 or less from the player leaves the control's own value as it is.
  if (volume > 0) mSoundVolume->SetVolume(volume);
  return 0;
}

int FPlayMtrlModiDilg::iDeActivate() {
  // Playback is stopped before the player is terminated, so the play state and the waveform cursor
  // are reset.
  if (m_PlayState == kState_Playing || m_PlayState == kState_Paused) CtrlStop();
  mPlaySound->Terminate();
  return 0;
}

int FPlayMtrlModiDilg::iOpenMtrl() {
  if (!MtrlOpen()) return -1;
  // Any playback of the previous material is stopped before the new file is opened.
  StopUnlessStopped();
  // The maximum is the dialogue count, one above the last valid index; mTrackBarPlay_valueChanged
  // ignores that top value.
  mTrackBarPlay->setMaximum(m_Fixed->GetDilgCount());
  const int rc = mPlaySound->OpenFile(m_Mtrl->GetAudioFilePath());
  mAudioDisplay->OpenMtrl();
  mModiGroupDilgTime->OpenMtrl();
  mModiCurDilgTime->OpenMtrl();
  // The active selection is reset to a default record, so no dialogue is active right after
  // opening.
  m_ActvPos = SActvModiDilgPos();
  // A file that fails to open gives kState_NoAudio, and in that state CtrlPlay refuses to play.
  SetPlayState(rc == 0 ? kState_Stopped : kState_NoAudio);
  return 0;
}

int FPlayMtrlModiDilg::iCloseMtrl() {
  // A second close is refused with -1.
  if (m_PlayState == kState_Closed) return -1;
  StopUnlessStopped();
  // The slider is zeroed without signals, so no dialogue gets selected from a material that is
  // closing.
  SetSlider(0);
  mPlaySound->CloseFile();
  mAudioDisplay->CloseMtrl();
  mModiGroupDilgTime->CloseMtrl();
  SetPlayState(kState_Closed);
  return 0;
}

int FPlayMtrlModiDilg::CtrlStop() {
  // Only a playing or paused sound is stopped; in any other state this returns 0 and leaves the
  // state as it is.
  if (m_PlayState != kState_Playing && m_PlayState != kState_Paused) return 0;
  mPlaySound->Stop();
  mAudioDisplay->PlayTo(WDisplayAudioModiDilg::kPlayTo_Stop, 0);
  SetPlayState(kState_Stopped);
  return 0;
}

bool FPlayMtrlModiDilg::ProcKeyPress(QKeyEvent* a_Event) {
  // Only the Ctrl, Shift and Alt modifiers are combined with the key code, so other modifier flags
  // do not change which entry DilgKey finds.
  const int key =
      a_Event->key() |
      static_cast<int>(a_Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  const SModiKey k = DilgKey(key);
  switch (k.what) {
    case kModiKey_Seek:
      mBttnGroupSeekCtrl_clicked(k.id);
      return true;
    case kModiKey_Play:
      mBttnGroupPlayCtrl_clicked(k.id);
      return true;
    case kModiKey_Stop:
      mBttnStopDilg_clicked();
      return true;
    case kModiKey_Pause:
      mBttnPauseDilg_clicked();
      return true;
    case kModiKey_Change:
      mBttnGroupChangeTime_clicked(k.id);
      return true;
    // A key mapped to no action is still reported as handled, so it goes no further.
    case kModiKey_NoAction:
      return true;
    // false lets the caller handle the keys that DilgKey does not map.
    default:
      return false;
  }
}

// ---- playing ---------------------------------------------------------------

int FPlayMtrlModiDilg::CtrlPlay(int a_FromMs, int a_ToMs) {
  // Playing needs an open material and a sound file; the state checks cover a closed material and
  // a file that failed to open.
  if (!MtrlOpen() || m_PlayState == kState_Closed || m_PlayState == kState_NoAudio) return -1;
  if (mPlaySound->Play(a_FromMs, a_ToMs) == 0) {
    mAudioDisplay->PlayTo(WDisplayAudioModiDilg::kPlayTo_Start, a_FromMs);
    SetPlayState(kState_Playing);
    return 0;
  }
  // A failed start returns -1 and sets the state to Stopped.
  SetPlayState(kState_Stopped);
  return -1;
}

// Returns whether the sound was playing (not paused) before the stop, so that seeking can start
// playback again at the new place.
bool FPlayMtrlModiDilg::StopUnlessStopped() {
  const bool playing = m_PlayState == kState_Playing;
  CtrlStop();
  return playing;
}

void FPlayMtrlModiDilg::SetPlayState(int state) {
  m_PrevPlayState = m_PlayState;
  m_PlayState = state;
  UpdateButtons();
}

void FPlayMtrlModiDilg::UpdateButtons() {
  // The states from kState_Stopped upward count as an open material, so this test depends on the
  // order of the state constants.
  const bool open = m_PlayState >= kState_Stopped;
  // SelBttns gives, for the active selection's type, which groups of actions are allowed: range
  // plays, time corrections, adding, deleting and the current-time panel.
  const D::SSelBttns sel = D::SelBttns(m_ActvPos.type);
  for (QAbstractButton* b : mBttnGroupSeekCtrl->buttons()) b->setEnabled(open);
  for (QAbstractButton* b : mBttnGroupPlayCtrl->buttons())
    b->setEnabled(open && (mBttnGroupPlayCtrl->id(b) == D::kPlay_Sel || sel.rangePlay));
  for (QAbstractButton* b : mBttnGroupChangeTime->buttons()) b->setEnabled(open && sel.correct);
  mBttnPauseDilg->setEnabled(m_PlayState == kState_Playing || m_PlayState == kState_Paused);
  mBttnStopDilg->setEnabled(m_PlayState == kState_Playing || m_PlayState == kState_Paused);
  mBttnAddSel->setEnabled(open && sel.add);
  mBttnDelSel->setEnabled(open && sel.del);
  mModiCurDilgTime->setEnabled(open && sel.curTime);
  mModiGroupDilgTime->setEnabled(open);
  mSoundVolume->SetState(m_PlayState);
  mBttnPauseDilg->setToolTip(PauseTip(m_PlayState == kState_Paused));
}

void FPlayMtrlModiDilg::SetSlider(int value) {
  // Blocking keeps moves made by the code from reaching mTrackBarPlay_valueChanged, which would
  // select a dialogue and emit sigActvDilgPosChanged.
  const QSignalBlocker block(mTrackBarPlay);
  mTrackBarPlay->setValue(value);
}

void FPlayMtrlModiDilg::mBttnGroupPlayCtrl_clicked(int aBttn) {
  int from = 0, to = 0;
  // When the active selection gives no range for this button, PlayRange fails and nothing plays.
  if (!D::PlayRange(m_ActvPos, aBttn, &from, &to)) return;
  CtrlPlay(from, to);
}

void FPlayMtrlModiDilg::mBttnPauseDilg_clicked() {
  // Pause and resume toggle between Playing and Paused; in any other state the click does nothing.
  if (m_PlayState == kState_Playing) {
    mPlaySound->Pause();
    SetPlayState(kState_Paused);
  } else if (m_PlayState == kState_Paused) {
    mPlaySound->Resume();
    SetPlayState(kState_Playing);
  }
}

void FPlayMtrlModiDilg::mBttnStopDilg_clicked() { CtrlStop(); }

void FPlayMtrlModiDilg::mPlaySound_sigPlayEnded() {
  mAudioDisplay->PlayTo(WDisplayAudioModiDilg::kPlayTo_Stop, 0);
  // The waveform cursor is always reset, but the state changes only from Playing or Paused, so an
  // end that arrives after a stop or a close leaves the state alone.
  if (m_PlayState == kState_Playing || m_PlayState == kState_Paused) SetPlayState(kState_Stopped);
}

void FPlayMtrlModiDilg::mPlaySound_sigPosChanged(int a_PlayPosMs) {
  mAudioDisplay->PlayTo(WDisplayAudioModiDilg::kPlayTo_Pos, a_PlayPosMs);
}

void FPlayMtrlModiDilg::mSoundVolume_sigVolumeChanged(int aVolume) { mPlaySound->SetVolume(aVolume); }

// ---- selection -------------------------------------------------------------

void FPlayMtrlModiDilg::aSeekToActvDilgPos(const SActvModiDilgPos& a_Pos, bool a_Play) {
  // Stopping comes first so that playback of the old selection cannot go on under the new one.
  StopUnlessStopped();
  m_ActvPos = a_Pos;
  mModiCurDilgTime->ShowPos(a_Pos);
  mAudioDisplay->SetActvPos(a_Pos);
  // A negative dialogue index, such as a new range has, puts the slider at 0.
  SetSlider(qMax(a_Pos.dilgIndx, 0));
  UpdateButtons();
  // This sets the selection without emitting sigActvDilgPosChanged, unlike the seek buttons and
  // the slider.
  if (a_Play) {
    int from = 0, to = 0;
    if (D::PlayRange(a_Pos, D::kPlay_Sel, &from, &to)) CtrlPlay(from, to);
  }
}

void FPlayMtrlModiDilg::SetCurDilgIndx(int a_Indx) { SetSlider(a_Indx); }

void FPlayMtrlModiDilg::mBttnGroupSeekCtrl_clicked(int aBttn) {
  if (!MtrlOpen() || m_PlayState < kState_Stopped) return;
  // SeekTarget maps the button to a place relative to the active selection; any target that is not
  // an existing dialogue is ignored and nothing changes.
  const SActvModiDilgPos target = D::SeekTarget(m_ActvPos, aBttn, *m_Fixed);
  if (target.type != ModiDilgExist) return;
  const bool wasPlaying = StopUnlessStopped();
  m_ActvPos = target;
  mModiCurDilgTime->ShowPos(target);
  mAudioDisplay->SetActvPos(target);
  SetSlider(target.dilgIndx);
  UpdateButtons();
  emit sigActvDilgPosChanged(target);
  // Playback starts again only if sound was playing (not paused), and it covers the new dialogue's
  // whole span.
  if (wasPlaying) CtrlPlay(target.beginMs, target.endMs);
}

void FPlayMtrlModiDilg::mAudioDisplay_sigDisplayActvPosChanged(SActvModiDilgPos a_ActiveSel) {
  // The waveform reported this selection itself, so it is not passed back to it.
  StopUnlessStopped();
  m_ActvPos = a_ActiveSel;
  mModiCurDilgTime->ShowPos(a_ActiveSel);
  SetSlider(qMax(a_ActiveSel.dilgIndx, 0));
  UpdateButtons();
  emit sigActvDilgPosChanged(a_ActiveSel);
}

void FPlayMtrlModiDilg::mTrackBarPlay_valueChanged(int a_Value) {
  if (!MtrlOpen() || m_PlayState < kState_Stopped) return;
  // Values outside 0..count-1 are dropped; with 5 dialogues the slider's maximum of 5 does
  // nothing.
  if (a_Value < 0 || a_Value >= m_Fixed->GetDilgCount()) return;
  // Choosing the dialogue that is already active is skipped, so playback does not stop and no
  // signal repeats.
  if (m_ActvPos.type == ModiDilgExist && m_ActvPos.dilgIndx == a_Value) return;
  const SActvModiDilgPos pos = ActvModiDilgPosOfDilg(a_Value, *m_Fixed);
  StopUnlessStopped();
  m_ActvPos = pos;
  mModiCurDilgTime->ShowPos(pos);
  mAudioDisplay->SetActvPos(pos);
  UpdateButtons();
  emit sigActvDilgPosChanged(pos);
}

// ---- changes -----------------------------------------------------------------

void FPlayMtrlModiDilg::mBttnGroupChangeTime_clicked(int aBttn) {
  if (!MtrlOpen() || m_PlayState < kState_Stopped) return;
  // A new range is corrected in place and shown on the waveform only; nothing is written to the
  // material and no time change is emitted.
  if (m_ActvPos.type == ModiDilgNew) {
    int b = 0, e = 0;
    D::Corrected(m_ActvPos, aBttn, &b, &e);
    m_ActvPos.beginMs = b;
    m_ActvPos.endMs = e;
    mAudioDisplay->SetNewSelTime(b, e);
    return;
  }
  if (m_ActvPos.type != ModiDilgExist) return;
  bool changed = false;
  // ApplyCorrection writes through the modification part and returns the updated selection;
  // TimesChanged runs only when a time actually changed.
  m_ActvPos = D::ApplyCorrection(m_ActvPos, aBttn, *m_Fixed, *m_Modify, &changed);
  if (changed) TimesChanged(m_ActvPos.dilgIndx, m_ActvPos.dilgIndx, kSrc_Button);
}

void FPlayMtrlModiDilg::TimesChanged(int from, int to, ESource source) {
  const int i = m_ActvPos.dilgIndx;
  // The active times are read again only for an existing dialogue inside from..to; with a batch
  // change of 3..7, an active dialogue 5 is updated but an active dialogue 9 is not.
  const bool activeIn = m_ActvPos.type == ModiDilgExist && i >= from && i <= to;
  if (activeIn) {
    m_ActvPos.beginMs = m_Fixed->getDilgBeginMs(i);
    m_ActvPos.endMs = m_Fixed->getDilgEndMs(i);
  }
  // The batch panel and the waveform are refreshed unless they were the source, so neither rereads
  // what it just wrote; the current-time panel rereads whenever the active dialogue is in the
  // range, whatever the source.
  if (source != kSrc_Group) {
    for (int k = from; k <= to; ++k) mModiGroupDilgTime->RefreshIndx(k);
  }
  if (activeIn) mModiCurDilgTime->Reread();
  if (source != kSrc_Wave) mAudioDisplay->RefreshActvDilgTime();
  emit sigTimeChanged(from, to);
}

void FPlayMtrlModiDilg::mAudioDisplay_sigDisplayDilgTimeChanged(EnActvModiDilgPosType a_DilgType,
                                                                int a_ExistDilgIndx) {
  if (a_DilgType == ModiDilgNew) {
    // The range being marked: the editor acts on its current times.
    SActvModiDilgPos pos;
    // The selection is taken only when the display returns a position that is still a new range.
    if (mAudioDisplay->GetActvPos(&pos) == 0 && pos.type == ModiDilgNew) m_ActvPos = pos;
    return;
  }
  // An index of -1 names no existing dialogue, so such reports are dropped.
  if (a_DilgType != ModiDilgExist || a_ExistDilgIndx == -1) return;
  TimesChanged(a_ExistDilgIndx, a_ExistDilgIndx, kSrc_Wave);
}

void FPlayMtrlModiDilg::mModiCurDilgTime_sigCurTimeChanged(int a_DilgIndx) {
  TimesChanged(a_DilgIndx, a_DilgIndx, kSrc_CurTime);
}

void FPlayMtrlModiDilg::mModiGroupDilgTime_sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo) {
  TimesChanged(a_RangeFrom, a_RangeTo, kSrc_Group);
}

void FPlayMtrlModiDilg::mBttnAddSel_clicked() {
  setFocus(Qt::OtherFocusReason);
  StopUnlessStopped();
  if (!MtrlOpen() || m_PlayState < kState_Stopped) return;
  SActvModiDilgPos pos;
  // If AddSel fails, nothing else happens; on success pos is the selection to show after the
  // reload.
  if (!D::AddSel(m_ActvPos, *m_Fixed, *m_Modify, &pos)) return;
  Reload(pos, true);
}

void FPlayMtrlModiDilg::mBttnDelSel_clicked() {
  setFocus(Qt::OtherFocusReason);
  if (!MtrlOpen() || m_PlayState < kState_Stopped) return;
  SActvModiDilgPos pos;
  if (!D::DelSel(m_ActvPos, *m_Fixed, *m_Modify, &pos)) return;
  Reload(pos, true);
}

// This is for changes made elsewhere, so sigMtrlChangedModiDilg is not emitted.
void FPlayMtrlModiDilg::ReloadAt(const SActvModiDilgPos& a_Pos) { Reload(a_Pos, false); }

void FPlayMtrlModiDilg::Reload(const SActvModiDilgPos& pos, bool change) {
  StopUnlessStopped();
  // The slider maximum follows the new dialogue count before the slider is set further down.
  if (m_Fixed) mTrackBarPlay->setMaximum(m_Fixed->GetDilgCount());
  mAudioDisplay->RefreshActvPos(pos);
  mModiCurDilgTime->ShowPos(pos);
  // AdaptRanges runs after the count has changed, so the batch panel's From and To fit the new
  // dialogues.
  mModiGroupDilgTime->AdaptRanges();
  // m_ActvPos is set before UpdateButtons, because the enabled buttons depend on its type.
  m_ActvPos = pos;
  UpdateButtons();
  SetSlider(qMax(pos.dilgIndx, 0));
  // Only additions and deletions made here report the change to the material.
  if (change) emit sigMtrlChangedModiDilg(pos);
}

}  // namespace NmPlayMtrlModi::NmDilg
