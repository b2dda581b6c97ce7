#include "lrnmode/FPlayMtrlDilgBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <iterator>

#include "display/thumbnail/WThumbnailLrnDilg.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "lrnmode/FPlayBttnBase.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/IPlaySoundLrn.h"
#include "settings/ISetting.h"
#include "uibase/LevelColors.h"
#include "widgets/TVrkSlider.h"

namespace NmPlayMtrl {

using NmPlayCtrl::IPlayCtrlDilg;
using NmPlayCtrl::SNxtOperDilg;

namespace {
const char* const kNoDilgExist = QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlDilgBase",
                                                   "No dialogue exist for the chosen learning scope.\nPlease "
                                                   "change the learning scope (compare note, compare "
                                                   "number)");
const char* const kNoDilgExists =
    QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlDilgBase",
                      "No dialogue exists for the chosen learning scope.\nPlease change the learning scope "
                      "(compare note, compare "
                      "number)");
}  // namespace

FPlayMtrlDilgBase::FPlayMtrlDilgBase(int modeIndx, int markKey, QWidget* parent)
    : FPlayMtrlBase(modeIndx, new FPlayBttnDilg, parent), mPlayCtrl(NmPlayCtrl::CreatePlayCtrlDilg(markKey)) {
  mThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnDilg(this);
  BaseSetStrip(mThumbnail);

  auto* range = new QGroupBox(tr("Select Range"), this);
  range->setToolTip(tr("Select learning range according to difficult level"));
  mComboCmprRltn = new QComboBox(range);
  mComboCmprRltn->addItems({">=", ">", "=", "<=", "<"});
  mComboCmprNumber = new QComboBox(range);
  for (int i = 0; i < NmApp::kLevelCount; ++i) mComboCmprNumber->addItem(QString::number(i));
  auto* rangeLayout = new QHBoxLayout(range);
  rangeLayout->addWidget(mComboCmprRltn);
  rangeLayout->addWidget(mComboCmprNumber);
  mComboRepeatTime = new QComboBox(this);
  mComboRepeatTime->setToolTip(tr("Set repeat times"));
  for (int i = 0; i < NmSetting::RepeatComboCount(); ++i)
    mComboRepeatTime->addItem(QString::number(NmSetting::RepeatTimesOfIndex(i)));
  mComboInterval = new QComboBox(this);
  mComboInterval->setToolTip(tr("Set the interval between sentences"));
  mComboInterval->addItem(tr("None"));
  for (int i = 1; i < NmSetting::IntervalComboCount(); ++i)
    mComboInterval->addItem(QString::number(NmSetting::IntervalSecondsOfIndex(i)) + " " + tr("Sec"));
  auto* repeatBox = new QGroupBox(tr("RepeatTimes"), this);
  auto* repeatLayout = new QHBoxLayout(repeatBox);
  repeatLayout->addWidget(mComboRepeatTime);
  repeatLayout->addWidget(mComboInterval);
  mCtrlRow->addWidget(range);
  mCtrlRow->addWidget(repeatBox);
  mCtrlRow->addStretch(1);

  connect(mPlayBttn, &FPlayBttnBase::sigBttnClick, this, &FPlayMtrlDilgBase::mPlayBttn_sigBttnClick);
  connect(mTrackBarPlay, &UIBase::TVrkSlider::valueChanged, this,
          &FPlayMtrlDilgBase::mTrackBarPlay_valueChanged);
  connect(mThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnDilg::sigThumbnailDilgIndxClicked, this,
          &FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked);
  connect(mComboCmprRltn, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged);
  connect(mComboCmprNumber, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged);
  connect(mComboRepeatTime, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged);
  connect(mComboInterval, &QComboBox::currentIndexChanged, this,
          &FPlayMtrlDilgBase::mComboInterval_currentIndexChanged);
}

FPlayMtrlDilgBase::~FPlayMtrlDilgBase() = default;

NmSettingPlayCtrl::ISettingPlayCtrlDilg* FPlayMtrlDilgBase::DilgCtrl() const { return mPlayCtrlDilgSet; }

void FPlayMtrlDilgBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  BaseSetMtrl(mtrl);
  mPlayCtrl->iAttachMtrl(mtrl);
  mThumbnail->SetMtrl(mtrl);
}

void FPlayMtrlDilgBase::SetSetting(NmSetting::ISetting* setting) {
  BaseSetSetting(setting);
  mPlayCtrl->iSetSetting(DilgCtrl());
}

void FPlayMtrlDilgBase::dActivate() {
  if (auto* ctrl = DilgCtrl()) {
    m_NoScopeWarning = true;
    m_Filling = true;
    mComboCmprRltn->setCurrentIndex(qBound(0, ctrl->GetCmpRltn(), 4));
    mComboCmprNumber->setCurrentIndex(qBound(0, ctrl->GetCmpNum(), NmApp::kLevelCount - 1));
    mComboRepeatTime->setCurrentIndex(NmSetting::RepeatIndexOfTimes(ctrl->GetRepeatTimes()));
    mComboInterval->setCurrentIndex(NmSetting::IntervalIndexOfSeconds(ctrl->GetIntervalBtwnDilgs()));
    m_Filling = false;
    m_NoScopeWarning = false;
  }
  BaseActivate();
}

void FPlayMtrlDilgBase::dDeActivate() {
  if (FrameState() >= kFrame_Stopped) dCloseMtrl();
  BaseDeActivate();
}

int FPlayMtrlDilgBase::dOpenMtrl() {
  if (!MtrlOpen()) return -1;
  if (FrameState() >= kFrame_Stopped) dCloseMtrl();
  BaseOpenAudio();
  const int count = mMtrl->GetFixed()->GetDilgCount();
  mTrackBarPlay->SetMinimum(0);
  mTrackBarPlay->SetMaximum(count > 0 ? count - 1 : 0);
  mThumbnail->OnMtrlOpened();
  mPlayCtrl->iAttachMtrl(mMtrl);
  mPlayCtrl->iInit();
  if (mPlayCtrl->iGetSelDilgCount() < 1) WarnNoDilg(kNoDilgExist);
  SNxtOperDilg d;
  mPlayCtrl->iSeekToDilgIndx(LastPos(), false, &d);
  ProcPlayCtrl(kSrc_MtrlOpened, d);
  UpdateWidgets();
  return FrameState() >= kFrame_Stopped ? 0 : -1;
}

int FPlayMtrlDilgBase::dCloseMtrl() {
  if (FrameState() == kFrame_NoMtrl) return -1;
  BaseClose(mPlayCtrl->iGetCurDilgIndx());
  mThumbnail->OnMtrlClosed();
  return 0;
}

int FPlayMtrlDilgBase::fCtrlStop() { return CtrlStop(); }

int FPlayMtrlDilgBase::GetCurDilgIndx() const { return mPlayCtrl->iGetCurDilgIndx(); }

bool FPlayMtrlDilgBase::KeyPress(QKeyEvent* event) {
  static const SHotkeyBttn kKeys[] = {{6, kBttn_DilgMtrlBegin}, {7, kBttn_DilgEnd},  {8, kBttn_DilgPrgpBegin},
                                      {9, kBttn_DilgPrgpEnd},   {10, kBttn_Play},    {11, kBttn_Pause},
                                      {12, kBttn_Pause},        {13, kBttn_Stop},    {14, kBttn_BwdPrgp},
                                      {15, kBttn_FwdPrgp},      {16, kBttn_BwdDilg}, {17, kBttn_FwdDilg}};
  return PressHotkey(event, kKeys, std::size(kKeys));
}

void FPlayMtrlDilgBase::mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn) { OnButton(aPlayBttn); }

void FPlayMtrlDilgBase::OnButton(EnPlayBttn bttn) {
  setFocus();
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return;
  SNxtOperDilg d;
  switch (bttn) {
    case kBttn_Play:
      if (FrameState() == kFrame_Stopped) {
        mPlayCtrl->iGetCurState(&d);
        CtrlPlay(d.BeginMs, d.EndMs);
      } else {
        CtrlPlay(0, 0);
      }
      return;
    case kBttn_Pause:
      CtrlPause();
      return;
    case kBttn_Stop:
      fCtrlStop();
      return;
    case kBttn_BwdPrgp:
      if (!PrgpMode()) return;
      mPlayCtrl->iBwdPrgp(&d);
      if (d.Oper == IPlayCtrlDilg::kNxtOper_None || d.Oper == IPlayCtrlDilg::kNxtOper_MtrlEnded) return;
      break;
    case kBttn_FwdPrgp:
      if (!PrgpMode()) return;
      mPlayCtrl->iFwdPrgp(&d);
      if (d.Oper == IPlayCtrlDilg::kNxtOper_None) return;
      break;
    case kBttn_DilgMtrlBegin:
      mPlayCtrl->iSeekToMtrlBegin(&d);
      break;
    case kBttn_DilgEnd:
      mPlayCtrl->iSeekToEnd(&d);
      break;
    case kBttn_DilgPrgpBegin:
      if (!PrgpMode()) return;
      mPlayCtrl->iSeekToPrgpBegin(&d);
      break;
    case kBttn_DilgPrgpEnd:
      if (!PrgpMode()) return;
      mPlayCtrl->iSeekToPrgpEnd(&d);
      break;
    case kBttn_BwdDilg:
      mPlayCtrl->iBwdDilg(&d);
      if (d.Oper == IPlayCtrlDilg::kNxtOper_MtrlEnded) return;
      break;
    case kBttn_FwdDilg:
      mPlayCtrl->iFwdDilg(&d);
      break;
    default:
      return;
  }
  ProcPlayCtrl(kSrc_Button, d);
}

void FPlayMtrlDilgBase::mPlaySound_sigPlayEnded() {
  if (FrameState() != kFrame_Playing) return;
  SNxtOperDilg d;
  mPlayCtrl->iNextAfterPlayEnded(&d);
  ProcPlayCtrl(kSrc_PlayEnded, d);
}

void FPlayMtrlDilgBase::mTrackBarPlay_valueChanged(int value) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return;
  SNxtOperDilg d;
  mPlayCtrl->iSeekToDilgIndx(value, false, &d);
  ProcPlayCtrl(kSrc_TrackBar, d);
}

void FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx) {
  mTrackBarPlay_valueChanged(a_DilgIndx);
}

int FPlayMtrlDilgBase::ProcPlayCtrl(int source, const SNxtOperDilg& oper) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  switch (oper.Oper) {
    case IPlayCtrlDilg::kNxtOper_Seek:
    case IPlayCtrlDilg::kNxtOper_SetRange:
      return ProcPlayCtrlSeek(source, oper);
    case IPlayCtrlDilg::kNxtOper_Stop:
      StopPlaying();
      return 0;
    case IPlayCtrlDilg::kNxtOper_NoDilg:
      WarnNoDilg(kNoDilgExists);
      return 0;
    case IPlayCtrlDilg::kNxtOper_PrgpEnded:
      return ProcPrgpFinished(source);
    case IPlayCtrlDilg::kNxtOper_MtrlEnded:
      return ProcMtrlFinished(source);
    default:
      Trace(NmDbg::kLvl_Err, "NmPlayMtrl::FPlayMtrlDilgBase::ProcPlayCtrl", "Invalid NxtOper: %d\n",
            static_cast<int>(oper.Oper));
      return -1;
  }
}

int FPlayMtrlDilgBase::ProcPlayCtrlSeek(int source, const SNxtOperDilg& oper) {
  const char* const func = "NmPlayMtrl::FPlayMtrlDilgBase::ProcPlayCtrlSeek";
  if (oper.Oper != IPlayCtrlDilg::kNxtOper_Seek && oper.Oper != IPlayCtrlDilg::kNxtOper_SetRange) {
    Trace(NmDbg::kLvl_Err, func, "Invalid NxtOper: %d\n", static_cast<int>(oper.Oper));
    return -1;
  }
  // The track bar and the strip always show the same dialogue, whichever of
  // them was clicked.
  mTrackBarPlay->SetValue(oper.DilgIndx);
  mThumbnail->SetCurDilg(oper.DilgIndx);
  if (source >= kSrc_Button) emit sigPlayDilgIndx(oper.DilgIndx);
  mPlayBttn->SetCurPrgp(PrgpAtMs((oper.BeginMs + oper.EndMs) / 2));
  return PlaySeek(source, oper.Oper == IPlayCtrlDilg::kNxtOper_SetRange, oper.BeginMs, oper.EndMs);
}

int FPlayMtrlDilgBase::ProcPrgpFinished(int source) {
  return PrgpFinished(source, "NmPlayMtrl::FPlayMtrlDilgBase::ProcPrgpFinished");
}

int FPlayMtrlDilgBase::PrgpNext(int source, const char*) {
  SNxtOperDilg d;
  mPlayCtrl->iFwdPrgp(&d);
  return ProcPlayCtrl(source, d);
}

int FPlayMtrlDilgBase::PrgpReplay(int source) {
  SNxtOperDilg d;
  mPlayCtrl->iSeekToPrgpBegin(&d);
  if (d.Oper == IPlayCtrlDilg::kNxtOper_Seek || d.Oper == IPlayCtrlDilg::kNxtOper_NoDilg ||
      d.Oper == IPlayCtrlDilg::kNxtOper_MtrlEnded)
    return ProcPlayCtrl(source, d);
  return 0;
}

int FPlayMtrlDilgBase::ProcMtrlFinished(int source) {
  return MtrlFinished(source, "NmPlayMtrl::FPlayMtrlDilgBase::ProcMtrlFinished");
}

int FPlayMtrlDilgBase::SeekToMtrlBeginWhenMtrlFinished(bool stopped) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  mPlaySound->iStop();
  SNxtOperDilg d;
  mPlayCtrl->iSeekToMtrlBegin(&d);
  if (d.Oper == IPlayCtrlDilg::kNxtOper_MtrlEnded || mPlayCtrl->iGetSelDilgCount() < 1) {
    Trace(NmDbg::kLvl_Err, "NmPlayMtrl::FPlayMtrlDilgBase::SeekToMtrlBeginWhenMtrlFinished",
          "No dialogue exist for the chosen learning scope. \n");
    SetState(kFrame_Stopped);
    WarnNoDilg(kNoDilgExist);
    return -1;
  }
  mTrackBarPlay->SetValue(d.DilgIndx);
  mThumbnail->SetCurDilg(d.DilgIndx);
  emit sigPlayDilgIndx(d.DilgIndx);
  mPlayBttn->SetCurPrgp(PrgpAtMs((d.BeginMs + d.EndMs) / 2));
  return PlayFromMtrlBegin(stopped, d.BeginMs, d.EndMs);
}

int FPlayMtrlDilgBase::SeekToDilgIndx(int source, int index) {
  if (!MtrlOpen() || FrameState() < kFrame_Stopped) return -1;
  if (index == -1) index = mMtrl->GetFixed()->GetDilgCount() - 1;
  mPlayCtrl->iSeekToDilgIndx(index, false, nullptr);
  SNxtOperDilg d;
  mPlayCtrl->iGetCurState(&d);
  if (d.Oper != IPlayCtrlDilg::kNxtOper_Seek) return -1;
  return ProcPlayCtrl(source, d);
}

int FPlayMtrlDilgBase::SeekTo(int index, bool play) {
  return SeekToDilgIndx(play ? kSrc_SeekByModePlay : kSrc_SeekByMode, index);
}

void FPlayMtrlDilgBase::WarnNoDilg(const char* text) { NmApp::ShowErrorBox(tr(text)); }

void FPlayMtrlDilgBase::ScopeChanged() {
  if (m_NoScopeWarning || !MtrlOpen()) return;
  if (mPlayCtrl->iGetSelDilgCount() < 1) WarnNoDilg(kNoDilgExist);
}

void FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged(int index) {
  if (!DilgCtrl() || m_Filling || index < 0) return;
  DilgCtrl()->SetCmpRltn(index);
  ScopeChanged();
}

void FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged(int index) {
  if (!DilgCtrl() || m_Filling || index < 0) return;
  DilgCtrl()->SetCmpNum(index);
  ScopeChanged();
}

void FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged(int index) {
  if (DilgCtrl() && !m_Filling && index >= 0)
    DilgCtrl()->SetRepeatTimes(NmSetting::RepeatTimesOfIndex(index));
}

void FPlayMtrlDilgBase::mComboInterval_currentIndexChanged(int index) {
  if (DilgCtrl() && !m_Filling && index >= 0)
    DilgCtrl()->SetIntervalBtwnDilgs(NmSetting::IntervalSecondsOfIndex(index));
}

}  // namespace NmPlayMtrl
