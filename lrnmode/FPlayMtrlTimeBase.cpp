#include "lrnmode/FPlayMtrlTimeBase.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <iterator>

#include "display/thumbnail/WThumbnailLrnTime.h"
#include "foundation/dbglog/DbgLog.h"
#include "lrnmode/FPlayBttnBase.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/IPlaySoundLrn.h"
#include "settings/ISetting.h"
#include "widgets/TVrkSlider.h"

namespace NmPlayMtrl {

namespace {
// While playing, the saved position follows the player in steps of this size.
constexpr int kNotePosStepMs = 5000;
}  // namespace

using NmPlayCtrl::IPlayCtrlTime;
using NmPlayCtrl::SNxtOperTime;

FPlayMtrlTimeBase::FPlayMtrlTimeBase(int modeIndx, QWidget* parent)
    : FPlayMtrlBase(modeIndx, new FPlayBttnTime, parent), mPlayCtrl(NmPlayCtrl::CreatePlayCtrlTime()) {
  mThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnTime(this);
  BaseSetStrip(mThumbnail);
  mCtrlRow->addStretch(1);
  connect(mPlayBttn, &FPlayBttnBase::sigBttnClick, this, &FPlayMtrlTimeBase::mPlayBttn_sigBttnClick);
  connect(mPlayBttn, &FPlayBttnBase::sigPlayCtrlChanged, this,
          &FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged);
  connect(mTrackBarPlay, &UIBase::TVrkSlider::valueChanged, this,
          &FPlayMtrlTimeBase::mTrackBarPlay_valueChanged);
  connect(mThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnTime::sigThumbnailPosMsClicked, this,
          &FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked);
}

FPlayMtrlTimeBase::~FPlayMtrlTimeBase() = default;

void FPlayMtrlTimeBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  BaseSetMtrl(mtrl);
  mPlayCtrl->iAttachMtrl(mtrl);
  mThumbnail->SetMtrl(mtrl);
}

void FPlayMtrlTimeBase::SetSetting(NmSetting::ISetting* setting) {
  BaseSetSetting(setting);
  mPlayCtrl->iSetSetting(mPlayCtrlTimeSet);
}

void FPlayMtrlTimeBase::dActivate() { BaseActivate(); }

void FPlayMtrlTimeBase::dDeActivate() {
  if (FrameState() >= kFrame_Stopped) dCloseMtrl();
  BaseDeActivate();
}

int FPlayMtrlTimeBase::dOpenMtrl() {
  if (!MtrlOpen()) return -1;
  if (FrameState() >= kFrame_Stopped) dCloseMtrl();
  BaseOpenAudio();
  const int durMs = mMtrl->GetFixed()->GetAudioDurMs();
  mTrackBarPlay->SetMinimum(0);
  mTrackBarPlay->SetMaximum(durMs > 0 ? durMs / 1000 : 0);
  mThumbnail->OnMtrlOpened();
  mPlayCtrl->iAttachMtrl(mMtrl);
  mPlayCtrl->iInit();
  mPlayCtrl->iSeekToPosMs(LastPos(), nullptr);
  ProcPlayCtrl(kSrc_MtrlOpened);
  UpdateWidgets();
  return FrameState() >= kFrame_Stopped ? 0 : -1;
}

int FPlayMtrlTimeBase::dCloseMtrl() {
  if (FrameState() == kFrame_NoMtrl) return -1;
  BaseClose(mPlayCtrl->iGetCurPosMs());
  mThumbnail->OnMtrlClosed();
  return 0;
}

int FPlayMtrlTimeBase::fCtrlStop() { return CtrlStop(); }

int FPlayMtrlTimeBase::GetCurPosMs() const { return mPlayCtrl->iGetCurPosMs(); }

bool FPlayMtrlTimeBase::KeyPress(QKeyEvent* event) {
  static const SHotkeyBttn kKeys[] = {{6, kBttn_TimeMtrlBegin}, {8, kBttn_TimePrgpBegin}, {10, kBttn_Play},
                                      {11, kBttn_Pause},        {12, kBttn_Pause},        {13, kBttn_Stop},
                                      {14, kBttn_BwdPrgp},      {15, kBttn_FwdPrgp},      {16, kBttn_Bwd5S},
                                      {17, kBttn_Fwd5S}};
  return PressHotkey(event, kKeys, std::size(kKeys));
}

void FPlayMtrlTimeBase::mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn) { OnButton(aPlayBttn); }

void FPlayMtrlTimeBase::OnButton(EnPlayBttn bttn) {
  setFocus();
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return;
  SNxtOperTime d;
  switch (bttn) {
    case kBttn_Play:
      mPlayCtrl->iGetCurState(&d);
      CtrlPlay(d.BeginMs, d.EndMs);
      return;
    case kBttn_Pause:
      CtrlPause();
      return;
    case kBttn_Stop:
      fCtrlStop();
      return;
    case kBttn_BwdPrgp:
      if (!PrgpMode() || mPlayCtrl->iBwdPrgp(&d) != 0) return;
      break;
    case kBttn_FwdPrgp:
      if (!PrgpMode() || mPlayCtrl->iFwdPrgp(&d) != 0) return;
      break;
    case kBttn_TimeMtrlBegin:
      mPlayCtrl->iSeekToMtrlBegin(&d);
      break;
    case kBttn_TimePrgpBegin:
      if (!PrgpMode()) return;
      mPlayCtrl->iSeekToPrgpBegin(&d);
      break;
    case kBttn_Bwd5S:
      mPlayCtrl->iSeekBackward(&d);
      break;
    case kBttn_Fwd5S:
      mPlayCtrl->iSeekForward(&d);
      break;
    default:  // E and PE do nothing here
      return;
  }
  ProcPlayCtrl(kSrc_Button, d);
}

void FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged() {
  SNxtOperTime d;
  if (mPlayCtrl->iPrgpModeChanged(&d) && FrameState() == kFrame_Playing)
    mPlaySound->iSetPos(d.BeginMs, d.EndMs);
}

void FPlayMtrlTimeBase::mPlaySound_sigPlayEnded() {
  if (FrameState() != kFrame_Playing) return;
  SNxtOperTime d;
  mPlayCtrl->iNextAfterPlayEnded(&d);
  ProcPlayCtrl(kSrc_PlayEnded, d);
}

void FPlayMtrlTimeBase::mTrackBarPlay_valueChanged(int value) { SeekToPosMs(kSrc_TrackBar, value * 1000); }

void FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked(int a_PosMs) {
  SeekToPosMs(kSrc_TrackBar, a_PosMs);
}

int FPlayMtrlTimeBase::ProcPlayCtrl(int source) {
  SNxtOperTime d;
  mPlayCtrl->iGetCurState(&d);
  return ProcPlayCtrl(source, d);
}

int FPlayMtrlTimeBase::ProcPlayCtrl(int source, const SNxtOperTime& oper) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  switch (oper.Oper) {
    case IPlayCtrlTime::kNxtOper_Seek:
    case IPlayCtrlTime::kNxtOper_SetRange:
      return ProcPlayCtrlSeek(source, oper);
    case IPlayCtrlTime::kNxtOper_Stop:
      StopPlaying();
      return 0;
    case IPlayCtrlTime::kNxtOper_PrgpEnded:
      return ProcPrgpFinished(source);
    case IPlayCtrlTime::kNxtOper_MtrlEnded:
      return ProcMtrlFinished(source);
    default:
      Trace(NmDbg::kLvl_Err, "NmPlayMtrl::FPlayMtrlTimeBase::ProcPlayCtrl", "Invalid NxtOper: %d\n",
            static_cast<int>(oper.Oper));
      return -1;
  }
}

int FPlayMtrlTimeBase::ProcPlayCtrlSeek(int source, const SNxtOperTime& oper) {
  if (oper.Oper != IPlayCtrlTime::kNxtOper_Seek && oper.Oper != IPlayCtrlTime::kNxtOper_SetRange) {
    Trace(NmDbg::kLvl_Err, "NmPlayMtrl::FPlayMtrlTimeBase::ProcPlayCtrlSeek", "Invalid NxtOper: %d\n",
          static_cast<int>(oper.Oper));
    return -1;
  }
  mTrackBarPlay->SetValue(oper.BeginMs / 1000);
  mThumbnail->SetCurPosMs(oper.BeginMs);
  if (source >= kSrc_Button) emit sigPlayPosMs(oper.BeginMs);
  const int endMs = oper.EndMs >= 0 ? oper.EndMs : mMtrl->GetFixed()->GetAudioDurMs();
  mPlayBttn->SetCurPrgp(PrgpAtMs((oper.BeginMs + endMs) / 2));
  return PlaySeek(source, oper.Oper == IPlayCtrlTime::kNxtOper_SetRange, oper.BeginMs, oper.EndMs);
}

int FPlayMtrlTimeBase::ProcPrgpFinished(int source) {
  return PrgpFinished(source, "NmPlayMtrl::FPlayMtrlTimeBase::ProcPrgpFinished");
}

int FPlayMtrlTimeBase::PrgpNext(int source, const char* func) {
  SNxtOperTime d;
  mPlayCtrl->iFwdPrgp(&d);
  if (d.Oper != IPlayCtrlTime::kNxtOper_Seek) {
    Trace(NmDbg::kLvl_Err, func, "Oper type can only be Seek: cur %d!\n", static_cast<int>(d.Oper));
    StopPlaying();
    return -1;
  }
  return ProcPlayCtrl(source, d);
}

int FPlayMtrlTimeBase::PrgpReplay(int source) {
  SNxtOperTime d;
  mPlayCtrl->iSeekToPrgpBegin(&d);
  if (d.Oper == IPlayCtrlTime::kNxtOper_Seek || d.Oper == IPlayCtrlTime::kNxtOper_MtrlEnded)
    return ProcPlayCtrl(source, d);
  return 0;
}

int FPlayMtrlTimeBase::ProcMtrlFinished(int source) {
  return MtrlFinished(source, "NmPlayMtrl::FPlayMtrlTimeBase::ProcMtrlFinished");
}

int FPlayMtrlTimeBase::SeekToMtrlBeginWhenMtrlFinished(bool stopped) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  mPlaySound->iStop();
  SNxtOperTime d;
  mPlayCtrl->iSeekToPosMs(0, &d);
  mTrackBarPlay->SetValue(0);
  mThumbnail->SetCurPosMs(0);
  emit sigPlayPosMs(0);
  mPlayBttn->SetCurPrgp(0);
  return PlayFromMtrlBegin(stopped, d.BeginMs, d.EndMs);
}

int FPlayMtrlTimeBase::SeekToPosMs(int source, int ms) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  mPlayCtrl->iSeekToPosMs(ms, nullptr);
  return ProcPlayCtrl(source);
}

int FPlayMtrlTimeBase::SeekToMs(int ms, bool play) {
  return SeekToPosMs(play ? kSrc_SeekByModePlay : kSrc_SeekByMode, ms);
}

void FPlayMtrlTimeBase::ShowPlayPos(int ms) {
  mPlayCtrl->iSetCurPosMs(ms);
  mTrackBarPlay->SetValue(ms / 1000);
  mThumbnail->SetCurPosMs(ms);
  emit sigPlayPosMs(ms);
  NotePos(kNotePosStepMs);
}

}  // namespace NmPlayMtrl
