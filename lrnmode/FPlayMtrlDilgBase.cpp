/*
 * Dialogue frame: adds the position axis in which a place is a dialogue index, backed by a
 * dialogue machine made from markKey, a dialogue strip, and a track bar over dialogue indices.
 * Decide maps each EAxisOp to the machine call, and the machine's SNxtOperDilg record becomes an
 * SPlayStep. ShowPlace moves the bar and strip and can emit sigPlayDilgIndx. The scope combos
 * (comparison and level) and the repeat and interval combos write straight into the dialogue
 * play-control settings, and an error box warns when the scope leaves no dialogue. SetPlayer and
 * SetSetting come before dActivate, which fills the combos and then activates the base.
 */
#include "lrnmode/FPlayMtrlDilgBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <iterator>

#include "display/thumbnail/WThumbnailLrnDilg.h"
#include "foundation/base/ErrorBox.h"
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
// WarnEmptyScope shows kNoDilgExists when the machine decided the scope is empty. kNoDilgExist is
// used otherwise, after opening and after scope changes.
const char* const kNoDilgExist = QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlDilgBase",
                                                   "No dialogue exist for the chosen learning scope.\nPlease "
                                                   "change the learning scope (compare note, compare "
                                                   "number)");
const char* const kNoDilgExists =
    QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlDilgBase",
                      "No dialogue exists for the chosen learning scope.\nPlease change the learning scope "
                      "(compare note, compare "
                      "number)");

// The dialogue machine's decision as the frame carries it out.
EPlayStep StepKind(NmPlayCtrl::ENxtOperDilg oper) {
  // A value outside the listed cases becomes kNone, which ProcPlayCtrl logs as invalid.
  switch (oper) {
    case IPlayCtrlDilg::kNxtOper_None:
      return EPlayStep::kNone;
    case IPlayCtrlDilg::kNxtOper_Seek:
      return EPlayStep::kSeek;
    case IPlayCtrlDilg::kNxtOper_SetRange:
      return EPlayStep::kSetRange;
    case IPlayCtrlDilg::kNxtOper_Stop:
      return EPlayStep::kStop;
    case IPlayCtrlDilg::kNxtOper_NoDilg:
      return EPlayStep::kNoDilg;
    case IPlayCtrlDilg::kNxtOper_PrgpEnded:
      return EPlayStep::kPrgpEnded;
    case IPlayCtrlDilg::kNxtOper_MtrlEnded:
      return EPlayStep::kMtrlEnded;
  }
  return EPlayStep::kNone;
}
}  // namespace

// The machine is owned through mPlayCtrl, and the frame passes its raw pointer to the base.
FPlayMtrlDilgBase::FPlayMtrlDilgBase(int modeIndx, int markKey, QWidget* parent)
    : FPlayMtrlBase(modeIndx, "NmPlayMtrl::FPlayMtrlDilgBase", new FPlayBttnDilg, parent),
      mPlayCtrl(NmPlayCtrl::CreatePlayCtrlDilg(markKey)) {
  mThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnDilg(this);
  BaseSetAxis(mPlayCtrl.get(), mThumbnail);

  auto* range = new QGroupBox(tr("Select Range"), this);
  range->setToolTip(tr("Select learning range according to difficult level"));
  mComboCmprRltn = new QComboBox(range);
  // The index is stored as the compare relation, and dActivate reads it back clamped to 0..4, one
  // value for each of these five items.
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
  // Item 0 reads "None"; the other items come from IntervalSecondsOfIndex, which a selection also
  // uses, item 0 included.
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

  // A track-bar value and a strip click both lead to SeekToPlace with kSrc_TrackBar, as a dialogue
  // index.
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

// One object serves as both the base's general player and the dialogue player.
void FPlayMtrlDilgBase::SetPlayer(NmPlaySound::IPlaySoundDilg* player) {
  mPlaySound = mPlaySoundDilg = player;
}

// A null setting clears the section everywhere. The machine and player get it first, the button
// bar gets its next-dialogue operation, and the base gets it last.
void FPlayMtrlDilgBase::SetSetting(NmSetting::ISetting* setting) {
  mDilgCtrl = setting ? PlayCtrlOf(*setting) : nullptr;
  mPlayCtrl->iSetSetting(mDilgCtrl);
  if (mPlaySoundDilg) mPlaySoundDilg->iSetPlayCtrl(mDilgCtrl);
  if (mDilgCtrl) mPlayBttn->SetNxtDlgOper(mDilgCtrl->GetNxtDlgOper());
  BaseSetSetting(mDilgCtrl);
}

// m_NoScopeWarning keeps the fill from raising empty-scope boxes, and m_Filling keeps the slots
// from writing the values back. The relation and level are clamped to their combos' ranges.
void FPlayMtrlDilgBase::dActivate() {
  if (mDilgCtrl) {
    m_NoScopeWarning = true;
    m_Filling = true;
    mComboCmprRltn->setCurrentIndex(qBound(0, mDilgCtrl->GetCmpRltn(), 4));
    mComboCmprNumber->setCurrentIndex(qBound(0, mDilgCtrl->GetCmpNum(), NmApp::kLevelCount - 1));
    mComboRepeatTime->setCurrentIndex(NmSetting::RepeatIndexOfTimes(mDilgCtrl->GetRepeatTimes()));
    mComboInterval->setCurrentIndex(NmSetting::IntervalIndexOfSeconds(mDilgCtrl->GetIntervalBtwnDilgs()));
    m_Filling = false;
    m_NoScopeWarning = false;
  }
  BaseActivate();
}

int FPlayMtrlDilgBase::GetCurDilgIndx() const { return mPlayCtrl->iGetCurDilgIndx(); }

// kSrc_SeekByModePlay always plays in PlaySeek; kSrc_SeekByMode plays only if the frame already
// plays.
int FPlayMtrlDilgBase::SeekTo(int index, bool play) {
  return SeekToPlace(play ? kSrc_SeekByModePlay : kSrc_SeekByMode, index);
}

bool FPlayMtrlDilgBase::KeyPress(QKeyEvent* event) {
  // Two hotkeys map to Pause, which toggles between pausing and resuming.
  static const SHotkeyBttn kKeys[] = {{6, kBttn_DilgMtrlBegin}, {7, kBttn_DilgEnd},  {8, kBttn_DilgPrgpBegin},
                                      {9, kBttn_DilgPrgpEnd},   {10, kBttn_Play},    {11, kBttn_Pause},
                                      {12, kBttn_Pause},        {13, kBttn_Stop},    {14, kBttn_BwdPrgp},
                                      {15, kBttn_FwdPrgp},      {16, kBttn_BwdDilg}, {17, kBttn_FwdDilg}};
  return PressHotkey(event, kKeys, std::size(kKeys));
}

// Every EAxisOp is handled. kMtrlBegin and kRestart share the same machine call. The place -1
// means the last dialogue: with 25 dialogues it becomes 24.
SPlayStep FPlayMtrlDilgBase::Decide(EAxisOp op, int place) {
  IPlayCtrlDilg& ctrl = *mPlayCtrl;
  SNxtOperDilg d;
  switch (op) {
    case EAxisOp::kCurrent:
      ctrl.iGetCurState(&d);
      break;
    case EAxisOp::kToPlace:
      if (place == -1) place = mMtrl->GetFixed()->GetDilgCount() - 1;
      ctrl.iSeekToDilgIndx(place, false, &d);
      break;
    case EAxisOp::kMtrlBegin:
    case EAxisOp::kRestart:
      ctrl.iSeekToMtrlBegin(&d);
      break;
    case EAxisOp::kEnd:
      ctrl.iSeekToEnd(&d);
      break;
    case EAxisOp::kPrgpBegin:
      ctrl.iSeekToPrgpBegin(&d);
      break;
    case EAxisOp::kPrgpEnd:
      ctrl.iSeekToPrgpEnd(&d);
      break;
    case EAxisOp::kBwdPrgp:
      ctrl.iBwdPrgp(&d);
      break;
    case EAxisOp::kFwdPrgp:
      ctrl.iFwdPrgp(&d);
      break;
    case EAxisOp::kBwd:
      ctrl.iBwdDilg(&d);
      break;
    case EAxisOp::kFwd:
      ctrl.iFwdDilg(&d);
      break;
    case EAxisOp::kAfterPlayEnded:
      ctrl.iNextAfterPlayEnded(&d);
      break;
  }
  return {StepKind(d.Oper), static_cast<int>(d.Oper), d.DilgIndx, d.BeginMs, d.EndMs};
}

// With 10 dialogues the bar runs 0..9; with none it stays at 0.
int FPlayMtrlDilgBase::TrackBarMax() const {
  const int count = mMtrl->GetFixed()->GetDilgCount();
  return count > 0 ? count - 1 : 0;
}

void FPlayMtrlDilgBase::ShowPlace(int place, bool announce) {
  mTrackBarPlay->SetValue(place);
  mThumbnail->SetCurDilg(place);
  if (announce) emit sigPlayDilgIndx(place);
}

// After opening, the box appears when the machine selects no dialogue in the current scope.
void FPlayMtrlDilgBase::OnMachineInit() {
  if (mPlayCtrl->iGetSelDilgCount() < 1) WarnNoDilg(kNoDilgExist);
}

void FPlayMtrlDilgBase::WarnEmptyScope(bool decided) { WarnNoDilg(decided ? kNoDilgExists : kNoDilgExist); }

void FPlayMtrlDilgBase::mTrackBarPlay_valueChanged(int value) { SeekToPlace(kSrc_TrackBar, value); }

void FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx) {
  mTrackBarPlay_valueChanged(a_DilgIndx);
}

void FPlayMtrlDilgBase::WarnNoDilg(const char* text) { NmApp::ShowErrorBox(tr(text)); }

// Skipped while dActivate fills the combos, or with no material open. Otherwise it counts the
// dialogues the machine now selects.
void FPlayMtrlDilgBase::ScopeChanged() {
  if (m_NoScopeWarning || !MtrlOpen()) return;
  if (mPlayCtrl->iGetSelDilgCount() < 1) WarnNoDilg(kNoDilgExist);
}

void FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged(int index) {
  if (!mDilgCtrl || m_Filling || index < 0) return;
  mDilgCtrl->SetCmpRltn(index);
  ScopeChanged();
}

void FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged(int index) {
  if (!mDilgCtrl || m_Filling || index < 0) return;
  mDilgCtrl->SetCmpNum(index);
  ScopeChanged();
}

void FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged(int index) {
  if (mDilgCtrl && !m_Filling && index >= 0) mDilgCtrl->SetRepeatTimes(NmSetting::RepeatTimesOfIndex(index));
}

void FPlayMtrlDilgBase::mComboInterval_currentIndexChanged(int index) {
  if (mDilgCtrl && !m_Filling && index >= 0)
    mDilgCtrl->SetIntervalBtwnDilgs(NmSetting::IntervalSecondsOfIndex(index));
}

}  // namespace NmPlayMtrl
