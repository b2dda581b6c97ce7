/*
 * Implements the paragraph editor frame: it builds the waveform with its volume control, the
 * button row, a hidden seconds slider and the paragraph list, and keeps the active delimiter
 * m_ActvDlmt and the play state m_PlayState in step across them. Button clicks and mapped key
 * presses both go through mPrgpBttns_sigBttnClicked. That slot plays ranges, pauses, seeks or
 * edits delimiters through CModiPrgpEdit (P) on the material's fixed and modify parts. Edits that
 * add, delete or re-split paragraphs end in Changed, which rebuilds the list and emits
 * sigMtrlChangedModiPrgp; time-only moves refresh one row and emit sigDlmtTimeChanged. SetMtrl
 * must supply an opened material before iOpenMtrl does anything.
 */
#include "modify/FPlayMtrlModiPrgp.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "display/waveform/WDisplayAudioModiPrgp.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "modify/CModiKeys.h"
#include "modify/FModiPrgpInfo.h"
#include "modify/FPlayMtrlModiPrgpAutoPrgp.h"
#include "modify/FPlayMtrlModiPrgpBttns.h"
#include "modify/calc/CAutoPrgp.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "playback/TPlaySoundModifyNew.h"
#include "widgets/TSoundVolume.h"

namespace NmPlayMtrlModi::NmChpt {

using namespace NmGlblDef::NmModiPrgp;
using NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp;
using P = CModiPrgpEdit;

namespace {

// Logs at trace level under the modify-frame category; callers pass text that already ends in a
// newline.
void Trace(const char* func, const char* text) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_ModiFrame, 0, func, "%s", text);
}

// Default for m_Ask: Yes is the default button, and the result is true only when Yes is chosen.
bool AskBox(QWidget* parent) {
  return QMessageBox::question(
             parent, QCoreApplication::translate("QtAppBase", "Warning"),
             QCoreApplication::translate("FPlayMtrlModiPrgp",
                                         "Paragraph information exists.\n Do you really wanna paragraphing?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Default for m_RunDialog: runs the dialog modally and is true only when it is accepted.
bool RunDialog(FPlayMtrlModiPrgpAutoPrgp& dialog) { return dialog.exec() == QDialog::Accepted; }

}  // namespace

// The two defaults are stored as functions so tests can replace the modal question and dialog
// through SetAskFunc and SetRunDialogFunc.
FPlayMtrlModiPrgp::FPlayMtrlModiPrgp(QWidget* parent)
    : QWidget(parent), m_Ask(AskBox), m_RunDialog(RunDialog) {
  setMaximumHeight(600);
  setMinimumHeight(350);
  mPlaySound = new NmPlaySound::TPlaySoundModifyNew(this);
  connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPlayEnded, this,
          &FPlayMtrlModiPrgp::mPlaySound_sigPlayEnded);
  connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPosChanged, this,
          &FPlayMtrlModiPrgp::mPlaySound_sigPosChanged);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* waveRow = new QHBoxLayout;
  mAudioDisplay = new WDisplayAudioModiPrgp(this);
  mSoundVolume = new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, true);
  mSoundVolume->setMaximumWidth(36);
  waveRow->addWidget(mAudioDisplay, 1);
  waveRow->addSpacing(10);
  waveRow->addWidget(mSoundVolume);
  layout->addLayout(waveRow);

  auto* bttnRow = new QHBoxLayout;
  mPrgpBttns = new FPlayMtrlModiPrgpBttns(this);
  bttnRow->addWidget(mPrgpBttns);
  bttnRow->addSpacing(20);
  // The slider counts whole seconds and starts with range 0..0 until iOpenMtrl sets its maximum;
  // it is kept hidden here.
  mTrackBarPlay = new QSlider(Qt::Horizontal, this);
  mTrackBarPlay->setRange(0, 0);
  mTrackBarPlay->hide();
  bttnRow->addWidget(mTrackBarPlay);
  layout->addLayout(bttnRow);
  layout->addSpacing(2);
  mModiPrgpInfo = new FModiPrgpInfo(this);
  layout->addWidget(mModiPrgpInfo, 1);

  connect(mAudioDisplay, &WDisplayAudioModiPrgp::sigDisplayActiveDlmtChanged, this,
          &FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayActiveDlmtChanged);
  connect(mAudioDisplay, &WDisplayAudioModiPrgp::sigDisplayPrgpDlmtTimeChanged, this,
          &FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayPrgpDlmtTimeChanged);
  connect(mSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
          &FPlayMtrlModiPrgp::mSoundVolume_sigVolumeChanged);
  connect(mPrgpBttns, &FPlayMtrlModiPrgpBttns::sigBttnClicked, this,
          &FPlayMtrlModiPrgp::mPrgpBttns_sigBttnClicked);
  connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpPosChanged, this,
          &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpPosChanged);
  connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpInfoChanged, this,
          &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpInfoChanged);
  connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpDlmtTimeChanged, this,
          &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpDlmtTimeChanged);
  // Gives the buttons the closed look, from the initial closed state and the default delimiter
  // type.
  UpdateButtons();
}

FPlayMtrlModiPrgp::~FPlayMtrlModiPrgp() = default;

void FPlayMtrlModiPrgp::SetFilePlayerFactory(FilePlayerFactory factory) {
  mPlaySound->SetFilePlayerFactory(std::move(factory));
}

bool FPlayMtrlModiPrgp::MtrlOpen() const { return m_Mtrl && m_Mtrl->IsOpened(); }

// Only an existing delimiter has its time read again from the material, because a held copy can
// carry an old ms after edits. Other types pass through unchanged, as does everything while no
// material parts are set.
SActvPrgpDlmt FPlayMtrlModiPrgp::Reread(SActvPrgpDlmt d) const {
  if (d.type == PrgpDlmtExist && m_Fixed && m_Modify) d.ms = P::DlmtMs(d.prgpIndx, *m_Fixed, *m_Modify);
  return d;
}

// ---- IPlayMtrlModi -------------------------------------------------------

void FPlayMtrlModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) {
  m_Mtrl = a_Mtrl;
  // A null material clears both cached parts, so MtrlOpen and Reread then see no material.
  m_Fixed = a_Mtrl ? a_Mtrl->GetFixed() : nullptr;
  m_Modify = a_Mtrl ? a_Mtrl->GetModify() : nullptr;
  mAudioDisplay->SetMtrl(a_Mtrl);
  mModiPrgpInfo->SetMtrl(a_Mtrl);
}

void FPlayMtrlModiPrgp::SetSetting(NmSetting::ISetting* a_Setting) { m_Setting = a_Setting; }

int FPlayMtrlModiPrgp::iActivate() {
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::iActivate", "PlaySound->Initialize()\n");
  mPlaySound->Initialize();
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::iActivate", "PlaySound->GetSoundVolume()\n");
  const int volume = mPlaySound->GetVolume();
  // A player volume of 0 or less leaves the control at its own setting.
  if (volume > 0) mSoundVolume->SetVolume(volume);
  return 0;
}

int FPlayMtrlModiPrgp::iDeActivate() {
  // Playback is stopped first so the waveform's play marker and the state are reset before the
  // player is terminated.
  if (m_PlayState == kState_Playing || m_PlayState == kState_Paused) CtrlStop();
  mPlaySound->Terminate();
  return 0;
}

int FPlayMtrlModiPrgp::iOpenMtrl() {
  if (!MtrlOpen()) return -1;
  StopUnlessStopped();
  // Maximum in whole seconds, e.g. 95 500 ms of audio gives 95.
  mTrackBarPlay->setMaximum(m_Fixed->GetAudioDurMs() / 1000);
  const int rc = mPlaySound->OpenFile(m_Mtrl->GetAudioFilePath());
  mAudioDisplay->OpenMtrl();
  m_ActvDlmt = SActvPrgpDlmt();
  mModiPrgpInfo->OpenMtrl();
  // If the audio fails to open, the material stays open for editing but the state is NoAudio (1).
  // Usable then needs at least Stopped (2), so buttons and keys do nothing.
  SetPlayState(rc == 0 ? kState_Stopped : kState_NoAudio);
  return 0;
}

int FPlayMtrlModiPrgp::iCloseMtrl() {
  // Returns -1 only when already closed; a NoAudio frame is closed by this path too.
  if (m_PlayState == kState_Closed) return -1;
  StopUnlessStopped();
  mPlaySound->CloseFile();
  mAudioDisplay->CloseMtrl();
  mModiPrgpInfo->CloseMtrl();
  m_ActvDlmt = SActvPrgpDlmt();
  SetPlayState(kState_Closed);
  return 0;
}

int FPlayMtrlModiPrgp::CtrlStop() {
  // Returns 0 without effect unless playing or paused, so it can be called in any state.
  if (m_PlayState != kState_Playing && m_PlayState != kState_Paused) return 0;
  mPlaySound->Stop();
  mAudioDisplay->PlayTo(WDisplayAudioModiPrgp::kPlayTo_Stop, 0);
  SetPlayState(kState_Stopped);
  return 0;
}

bool FPlayMtrlModiPrgp::ProcKeyPress(QKeyEvent* a_Event) {
  // Only Ctrl, Shift and Alt are kept with the key, so PrgpKey sees for example Ctrl+Right as one
  // code and other modifiers are dropped.
  const int key =
      a_Event->key() |
      static_cast<int>(a_Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  const SModiKey k = PrgpKey(key);
  switch (k.what) {
    case kModiKey_Seek:
    case kModiKey_Play:
    case kModiKey_Change:
      mPrgpBttns_sigBttnClicked(k.id);
      return true;
    case kModiKey_Stop:
      mPrgpBttns_sigBttnClicked(P::kBttn_Stop);
      return true;
    case kModiKey_Pause:
      mPrgpBttns_sigBttnClicked(P::kBttn_Pause);
      return true;
    // Unmapped keys return false so the caller can handle them.
    default:
      return false;
  }
}

// ---- playing ---------------------------------------------------------------

int FPlayMtrlModiPrgp::CtrlPlay(int a_FromMs, int a_ToMs) {
  // If the player refuses, the state becomes Stopped even when it was Playing, and -1 is returned.
  if (!Usable()) return -1;
  if (mPlaySound->Play(a_FromMs, a_ToMs) == 0) {
    mAudioDisplay->PlayTo(WDisplayAudioModiPrgp::kPlayTo_Start, a_FromMs);
    SetPlayState(kState_Playing);
    return 0;
  }
  SetPlayState(kState_Stopped);
  return -1;
}

bool FPlayMtrlModiPrgp::StopUnlessStopped() {
  // Read before CtrlStop changes the state; Paused counts as not playing, so a seek made while
  // paused does not restart playback.
  const bool playing = m_PlayState == kState_Playing;
  CtrlStop();
  return playing;
}

void FPlayMtrlModiPrgp::SetPlayState(int state) {
  m_PrevPlayState = m_PlayState;
  m_PlayState = state;
  UpdateButtons();
}

void FPlayMtrlModiPrgp::UpdateButtons() {
  // The buttons depend on both the play state and the active delimiter's type, so every change of
  // m_ActvDlmt is followed by this call.
  mPrgpBttns->SetState(m_PlayState, m_ActvDlmt.type);
  mSoundVolume->SetState(m_PlayState);
}

void FPlayMtrlModiPrgp::mPlaySound_sigPlayEnded() {
  mAudioDisplay->PlayTo(WDisplayAudioModiPrgp::kPlayTo_Stop, 0);
  // Only Playing or Paused becomes Stopped; an end signal arriving after a stop or close leaves
  // the state as it is.
  if (m_PlayState == kState_Playing || m_PlayState == kState_Paused) SetPlayState(kState_Stopped);
}

void FPlayMtrlModiPrgp::mPlaySound_sigPosChanged(int a_PlayPosMs) {
  mAudioDisplay->PlayTo(WDisplayAudioModiPrgp::kPlayTo_Pos, a_PlayPosMs);
}

void FPlayMtrlModiPrgp::mSoundVolume_sigVolumeChanged(int aVolume) { mPlaySound->SetVolume(aVolume); }

// ---- buttons -----------------------------------------------------------------

void FPlayMtrlModiPrgp::mPrgpBttns_sigBttnClicked(int aBttn) {
  // Nothing runs while closed or without audio.
  if (!Usable()) return;
  switch (aBttn) {
    case P::kBttn_Play2s:
    case P::kBttn_Play5s:
    case P::kBttn_Play10s:
    case P::kBttn_Play2End: {
      int from = 0, to = 0;
      // The range comes from the waveform's active delimiter, not m_ActvDlmt; when PlayRange finds
      // none, nothing plays.
      if (P::PlayRange(mAudioDisplay->GetActvDlmt(), aBttn, &from, &to)) CtrlPlay(from, to);
      break;
    }
    case P::kBttn_Pause:
      // Pause toggles between Playing and Paused; in Stopped it does nothing.
      if (m_PlayState == kState_Playing) {
        mPlaySound->Pause();
        SetPlayState(kState_Paused);
      } else if (m_PlayState == kState_Paused) {
        mPlaySound->Resume();
        SetPlayState(kState_Playing);
      }
      break;
    case P::kBttn_Stop:
      CtrlStop();
      break;
    case P::kBttn_First:
    case P::kBttn_Last:
    case P::kBttn_Prev:
    case P::kBttn_Next:
      Seek(aBttn);
      break;
    case P::kBttn_DlmtDecr:
      MoveDlmt(-1);
      break;
    case P::kBttn_DlmtIncr:
      MoveDlmt(1);
      break;
    case P::kBttn_Auto:
      mBttnAutoPrgp_clicked();
      break;
    case P::kBttn_Add:
      AddDlmt();
      break;
    case P::kBttn_Del:
      DelDlmt();
      break;
    default:
      break;
  }
}

void FPlayMtrlModiPrgp::Seek(int id) {
  const int target = P::SeekTarget(m_ActvDlmt, id, m_Fixed->GetPrgpCount());
  // A negative target means there is nowhere to go, and nothing changes, including playback.
  if (target < 0) return;
  const bool wasPlaying = StopUnlessStopped();
  m_ActvDlmt = P::DlmtOf(target, *m_Fixed, *m_Modify);
  mModiPrgpInfo->ShowDlmt(m_ActvDlmt);
  mAudioDisplay->SetActvDlmtOnly(m_ActvDlmt);
  mTrackBarPlay->setValue(m_ActvDlmt.ms / 1000);
  emit sigActiveDlmtChanged(m_ActvDlmt);
  // A seek made during playback plays one second around the new delimiter, clamped at zero: at 400
  // ms it plays 0..1400, at 5000 ms 4000..6000.
  if (wasPlaying) CtrlPlay(qMax(m_ActvDlmt.ms - 1000, 0), m_ActvDlmt.ms + 1000);
  // Also covers the path that did not play, where only the delimiter type may have changed.
  UpdateButtons();
}

void FPlayMtrlModiPrgp::MoveDlmt(int sign) {
  // Takes focus back from the list so later keys reach this frame.
  setFocus(Qt::OtherFocusReason);
  if (m_ActvDlmt.type == PrgpDlmtNone) return;
  bool changed = false;
  // The waveform and the signal are updated in every case; changed only decides whether the list
  // row is refreshed.
  m_ActvDlmt = P::Move(m_ActvDlmt, sign, *m_Fixed, *m_Modify, &changed);
  if (changed) mModiPrgpInfo->RefreshDlmt(m_ActvDlmt.prgpIndx);
  mAudioDisplay->RefreshDlmt(m_ActvDlmt);
  emit sigDlmtTimeChanged(m_ActvDlmt);
}

void FPlayMtrlModiPrgp::Changed(const SActvPrgpDlmt& d) {
  // The list is rebuilt before the page hears of the change, and the waveform takes d after the
  // signal.
  StopUnlessStopped();
  m_ActvDlmt = d;
  mModiPrgpInfo->Rebuild(d);
  emit sigMtrlChangedModiPrgp(d);
  mAudioDisplay->SetActvDlmtOnly(d);
  UpdateButtons();
}

void FPlayMtrlModiPrgp::AddDlmt() {
  setFocus(Qt::OtherFocusReason);
  SActvPrgpDlmt d;
  // When Add refuses, nothing is stopped or changed.
  if (!P::Add(m_ActvDlmt, *m_Fixed, *m_Modify, &d)) return;
  Changed(d);
}

void FPlayMtrlModiPrgp::DelDlmt() {
  setFocus(Qt::OtherFocusReason);
  SActvPrgpDlmt d;
  // Uses the freshly read time of an existing delimiter, so an old ms after a move cannot mislead
  // the deletion.
  if (!P::Del(Reread(m_ActvDlmt), *m_Fixed, *m_Modify, &d)) return;
  Changed(d);
}

void FPlayMtrlModiPrgp::mBttnAutoPrgp_clicked() {
  setFocus(Qt::OtherFocusReason);
  if (!Usable()) return;
  StopUnlessStopped();
  const int count = m_Fixed->GetPrgpCount();
  // The question is asked only when more than one paragraph exists; the count read here is also
  // passed to Apply.
  if (count > 1 && !m_Ask(this)) return;
  FPlayMtrlModiPrgpAutoPrgp dialog(m_Mtrl, this);
  if (!m_RunDialog(dialog)) return;
  // Taken before Apply replaces the delimiters; a negative ms means no place was selected.
  const int prevMs = m_ActvDlmt.ms;
  CAutoPrgp::Apply(*m_Modify, count, dialog.Times());
  // The place selected before, now among the new paragraphs; nothing when no
  // place was selected.
  Changed(prevMs >= 0 ? PrgpDlmtAt(prevMs, *m_Fixed) : SActvPrgpDlmt());
}

// ---- selection and changes from the views ------------------------------------

void FPlayMtrlModiPrgp::aSeekToActvPos(const SActvPrgpDlmt& a_Dlmt) {
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::aSeekToActvPos", "++\n");
  ImpSeekTo(a_Dlmt);
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::aSeekToActvPos", "--\n");
}

void FPlayMtrlModiPrgp::ImpSeekTo(const SActvPrgpDlmt& d) {
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::ImpSeekTo", "++\n");
  StopUnlessStopped();
  // Unlike the other paths this uses SetActvDlmt rather than SetActvDlmtOnly, and the slider moves
  // only for a non-negative time.
  m_ActvDlmt = Reread(d);
  mModiPrgpInfo->ShowDlmt(m_ActvDlmt);
  mAudioDisplay->SetActvDlmt(m_ActvDlmt);
  if (m_ActvDlmt.ms >= 0) mTrackBarPlay->setValue(m_ActvDlmt.ms / 1000);
  UpdateButtons();
  Trace("NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::ImpSeekTo", "--\n");
}

// No signal is emitted and the time is not read again, because the change was made and reported
// elsewhere.
void FPlayMtrlModiPrgp::ReloadAt(const SActvPrgpDlmt& a_Dlmt) {
  StopUnlessStopped();
  mModiPrgpInfo->Rebuild(a_Dlmt);
  mAudioDisplay->SetActvDlmtOnly(a_Dlmt);
  m_ActvDlmt = a_Dlmt;
  UpdateButtons();
}

// The waveform is the source here, so only the list and the page are told.
void FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayActiveDlmtChanged(SActvPrgpDlmt a_PrgpSelPos) {
  StopUnlessStopped();
  m_ActvDlmt = Reread(a_PrgpSelPos);
  mModiPrgpInfo->ShowDlmt(m_ActvDlmt);
  emit sigActiveDlmtChanged(m_ActvDlmt);
  UpdateButtons();
}

void FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayPrgpDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos) {
  // None is ignored; a new delimiter updates the active one and is reported, but only an existing
  // one refreshes a list row.
  if (a_DlmtPos.type == PrgpDlmtNone) return;
  m_ActvDlmt = a_DlmtPos;
  if (a_DlmtPos.type == PrgpDlmtExist) mModiPrgpInfo->RefreshDlmt(a_DlmtPos.prgpIndx);
  emit sigDlmtTimeChanged(a_DlmtPos);
}

// The list is the source here, so only the waveform and the page are told.
void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpPosChanged(SActvPrgpDlmt a_PrgpPos) {
  StopUnlessStopped();
  m_ActvDlmt = Reread(a_PrgpPos);
  mAudioDisplay->SetActvDlmtOnly(m_ActvDlmt);
  emit sigActiveDlmtChanged(m_ActvDlmt);
  UpdateButtons();
}

void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpInfoChanged() {
  // Computed from the old active time before stopping, then shown in the changed list and reported
  // as a material change.
  const SActvPrgpDlmt d = P::NoNewAt(m_ActvDlmt.ms, *m_Fixed);
  StopUnlessStopped();
  m_ActvDlmt = d;
  mModiPrgpInfo->ShowDlmt(d);
  emit sigMtrlChangedModiPrgp(d);
  mAudioDisplay->SetActvDlmtOnly(d);
  UpdateButtons();
}

void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx) {
  // Builds the delimiter afresh from the material by its index; m_ActvDlmt is left unchanged.
  const SActvPrgpDlmt d = P::DlmtOf(a_PrgpDlmtIndx, *m_Fixed, *m_Modify);
  mAudioDisplay->RefreshDlmt(d);
  emit sigDlmtTimeChanged(d);
}

}  // namespace NmPlayMtrlModi::NmChpt
