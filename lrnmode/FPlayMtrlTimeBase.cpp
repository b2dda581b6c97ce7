/*
 * Implements the time axis of the common frame. A play-control machine by milliseconds and
 * paragraphs is created here and handed to the base together with the time strip. Decide turns
 * each axis operation the base asks for into a machine call and translates the answer into a play
 * step. Track-bar moves, strip clicks and mode seeks all reach SeekToPlace with a position in
 * milliseconds. Positions reported while playing update the machine, the bar and the strip, and
 * are noted in steps of five seconds.
 */
#include "lrnmode/FPlayMtrlTimeBase.h"

#include <QHBoxLayout>
#include <iterator>

#include "display/thumbnail/WThumbnailLrnTime.h"
#include "lrnmode/FPlayBttnBase.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/IPlaySoundLrn.h"
#include "settings/ISetting.h"
#include "widgets/TVrkSlider.h"

namespace NmPlayMtrl {

using NmPlayCtrl::IPlayCtrlTime;
using NmPlayCtrl::SNxtOperTime;

namespace {
// While playing, the saved position follows the player in steps of this size.
constexpr int kNotePosStepMs = 5000;

// The time machine's decision as the frame carries it out.
EPlayStep StepKind(NmPlayCtrl::ENxtOperTime oper) {
  // Maps each machine operation one to one onto a frame step kind; a value outside the list falls
  // through to kNone below.
  switch (oper) {
    case IPlayCtrlTime::kNxtOper_None:
      return EPlayStep::kNone;
    case IPlayCtrlTime::kNxtOper_Seek:
      return EPlayStep::kSeek;
    case IPlayCtrlTime::kNxtOper_SetRange:
      return EPlayStep::kSetRange;
    case IPlayCtrlTime::kNxtOper_Stop:
      return EPlayStep::kStop;
    case IPlayCtrlTime::kNxtOper_PrgpEnded:
      return EPlayStep::kPrgpEnded;
    case IPlayCtrlTime::kNxtOper_MtrlEnded:
      return EPlayStep::kMtrlEnded;
  }
  return EPlayStep::kNone;
}
}  // namespace

FPlayMtrlTimeBase::FPlayMtrlTimeBase(int modeIndx, QWidget* parent)
    : FPlayMtrlBase(modeIndx, "NmPlayMtrl::FPlayMtrlTimeBase", new FPlayBttnTime, parent),
      mPlayCtrl(NmPlayCtrl::CreatePlayCtrlTime()) {
  mThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnTime(this);
  // Hands the machine and the strip to the base as its position axis.
  BaseSetAxis(mPlayCtrl.get(), mThumbnail);
  mCtrlRow->addStretch(1);
  connect(mPlayBttn, &FPlayBttnBase::sigPlayCtrlChanged, this,
          &FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged);
  connect(mTrackBarPlay, &UIBase::TVrkSlider::valueChanged, this,
          &FPlayMtrlTimeBase::mTrackBarPlay_valueChanged);
  connect(mThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnTime::sigThumbnailPosMsClicked, this,
          &FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked);
}

FPlayMtrlTimeBase::~FPlayMtrlTimeBase() = default;

void FPlayMtrlTimeBase::SetPlayer(NmPlaySound::IPlaySoundTime* player) {
  // Both pointers refer to the same object: mPlaySound is the base's general player, and
  // mPlaySoundTime is the typed one that SetSetting passes the settings to.
  mPlaySound = mPlaySoundTime = player;
}

void FPlayMtrlTimeBase::SetSetting(NmSetting::ISetting* setting) {
  // A null setting clears the section, and that null is passed on to the machine, the player and
  // the base alike.
  mTimeCtrl = setting ? PlayCtrlOf(*setting) : nullptr;
  mPlayCtrl->iSetSetting(mTimeCtrl);
  if (mPlaySoundTime) mPlaySoundTime->iSetPlayCtrl(mTimeCtrl);
  BaseSetSetting(mTimeCtrl);
}

int FPlayMtrlTimeBase::GetCurPosMs() const { return mPlayCtrl->iGetCurPosMs(); }

int FPlayMtrlTimeBase::SeekToMs(int ms, bool play) {
  // Example: SeekToMs(12000, true) goes to 12 s with source kSrc_SeekByModePlay; with play false
  // the source is kSrc_SeekByMode.
  return SeekToPlace(play ? kSrc_SeekByModePlay : kSrc_SeekByMode, ms);
}

bool FPlayMtrlTimeBase::KeyPress(QKeyEvent* event) {
  // Each pair maps a hotkey index to a time-bar button; both 11 and 12 map to Pause.
  static const SHotkeyBttn kKeys[] = {{6, kBttn_TimeMtrlBegin}, {8, kBttn_TimePrgpBegin}, {10, kBttn_Play},
                                      {11, kBttn_Pause},        {12, kBttn_Pause},        {13, kBttn_Stop},
                                      {14, kBttn_BwdPrgp},      {15, kBttn_FwdPrgp},      {16, kBttn_Bwd5S},
                                      {17, kBttn_Fwd5S}};
  return PressHotkey(event, kKeys, std::size(kKeys));
}

SPlayStep FPlayMtrlTimeBase::Decide(EAxisOp op, int place) {
  IPlayCtrlTime& ctrl = *mPlayCtrl;
  SNxtOperTime d;
  switch (op) {
    case EAxisOp::kCurrent:
      ctrl.iGetCurState(&d);
      break;
    case EAxisOp::kToPlace:
      ctrl.iSeekToPosMs(place, &d);
      break;
    case EAxisOp::kMtrlBegin:
      ctrl.iSeekToMtrlBegin(&d);
      break;
    case EAxisOp::kRestart:
      // Restart seeks to position 0, while kMtrlBegin leaves the material's begin to the machine.
      ctrl.iSeekToPosMs(0, &d);
      break;
    case EAxisOp::kEnd:
    case EAxisOp::kPrgpEnd:
      break;  // the time bar's E and PE do nothing
    case EAxisOp::kPrgpBegin:
      ctrl.iSeekToPrgpBegin(&d);
      break;
    case EAxisOp::kBwdPrgp:
      ctrl.iBwdPrgp(&d);
      break;
    case EAxisOp::kFwdPrgp:
      ctrl.iFwdPrgp(&d);
      break;
    case EAxisOp::kBwd:
      ctrl.iSeekBackward(&d);
      break;
    case EAxisOp::kFwd:
      ctrl.iSeekForward(&d);
      break;
    case EAxisOp::kAfterPlayEnded:
      ctrl.iNextAfterPlayEnded(&d);
      break;
  }
  // The raw operation goes along with its kind, and BeginMs fills two fields of the step before
  // EndMs.
  return {StepKind(d.Oper), static_cast<int>(d.Oper), d.BeginMs, d.BeginMs, d.EndMs};
}

int FPlayMtrlTimeBase::TrackBarMax() const {
  // One bar step per second, and a zero or negative duration gives an empty bar. Example: 125400
  // ms gives 125, so the last 400 ms have no step of their own.
  const int durMs = mMtrl->GetFixed()->GetAudioDurMs();
  return durMs > 0 ? durMs / 1000 : 0;
}

void FPlayMtrlTimeBase::ShowPlace(int place, bool announce) {
  // Integer division rounds down to the second: 61999 ms shows at step 61.
  mTrackBarPlay->SetValue(place / 1000);
  mThumbnail->SetCurPosMs(place);
  if (announce) emit sigPlayPosMs(place);
}

void FPlayMtrlTimeBase::mPlayBttn_sigPlayCtrlChanged() {
  SNxtOperTime d;
  // The running range moves only when the machine reports a changed paragraph mode and the frame
  // is playing; otherwise the machine alone keeps the change.
  if (mPlayCtrl->iPrgpModeChanged(&d) && FrameState() == kFrame_Playing)
    mPlaySound->iSetPos(d.BeginMs, d.EndMs);
}

// Bar steps are seconds, so a value of 30 seeks to 30000 ms.
void FPlayMtrlTimeBase::mTrackBarPlay_valueChanged(int value) { SeekToPlace(kSrc_TrackBar, value * 1000); }

void FPlayMtrlTimeBase::mThumbnail_sigThumbnailPosMsClicked(int a_PosMs) {
  // Strip clicks use the track bar's source, kSrc_TrackBar, and pass the milliseconds unchanged.
  SeekToPlace(kSrc_TrackBar, a_PosMs);
}

void FPlayMtrlTimeBase::ShowPlayPos(int ms) {
  // The machine's position is set first, so it matches what ShowPlace shows and what NotePos
  // notes.
  mPlayCtrl->iSetCurPosMs(ms);
  ShowPlace(ms, true);
  NotePos(kNotePosStepMs);
}

}  // namespace NmPlayMtrl
