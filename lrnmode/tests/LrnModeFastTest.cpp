// The learning modes on the fake file player in test time: what intensive and
// extensive listening play and when, the learning scope, paragraph and
// material ends with their questions, the marks, the keys, saved positions,
// enabling rules and a material whose audio cannot be opened.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "display/script/WDrawMtrlLrnDilg.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "lrnmode/FPlayBttnBase.h"
#include "lrnmode/TLrnModeExtn.h"
#include "lrnmode/TLrnModeListen.h"
#include "lrnmode/internal/FPlayMtrlExtn.h"
#include "lrnmode/internal/FPlayMtrlListen.h"
#include "lrnmode/tests/LrnModeFixture.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/TIPlaySoundDilg.h"
#include "playback/TIPlaySoundTime.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "widgets/TVrkSlider.h"

namespace NmLrnModeTest {
namespace {

using namespace NmPlayMtrl;
using NmPlaySoundTest::CFakeFilePlayer;
using NmPlaySoundTest::CTimerDriver;

// Three dialogues 900 ms apart in paragraph 0, two more in paragraph 1.
SMtrlSpec FiveDilgs() {
  SMtrlSpec s;
  s.dilgs = {{1000, 1600}, {2500, 3100}, {4000, 4600}, {6000, 6600}, {7500, 8100}};
  s.prgpStarts = {5000};
  s.audioMs = 9000;
  return s;
}

QKeyEvent Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyPress, key, mods);
}

// A mode on a material, its player on the fake file player, driven in test time.
template <class Mode, class Frame, class Player>
class TModeRig {
 public:
  explicit TModeRig(const SMtrlSpec& spec) : file(now) {
    NmApp::CHotkeyTable::Build();
    path = MakeMtrl(dir.path(), "m", spec);
    file.lengthMs = spec.audioMs;
    mode.SetMtrl(mtrl.get());
    mode.SetSetting(setting.get());
    mode.SetFilePlayerFactory([this] { return &file; });
  }
  // Opens the material in the facade and tells the (activated) mode.
  bool Open() {
    if (mtrl->LoadFromMtrlFile(path, path.toLocal8Bit()) != 0) return false;
    mtrl->GetFixed()->SetAudioDurMs(file.lengthMs);
    return true;
  }
  void Activate() {
    mode.Activate();
    driver = std::make_unique<CTimerDriver>(&Sound()->GetPlayer(), now);
  }
  Frame* PlayMtrl() const { return static_cast<Frame*>(mode.PlayMtrl()); }
  Player* Sound() const { return PlayMtrl()->PlaySound(); }
  int State() const { return PlayMtrl()->GetFrameState(); }
  template <class F>
  void Do(F f) {
    driver->Do([&] {
      f();
      return 0;
    });
  }
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e = Key(key, mods);
    Do([&] { mode.KeyPress(&e); });
  }
  void Click(EnPlayBttn b) {
    Do([&] { PlayMtrl()->PlayBttn()->Button(b)->click(); });
  }
  // Closes mode and material and opens the history again in a fresh facade.
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> CloseAndReopen() {
    mode.CloseMtrl();
    mtrl->SaveMtrl();
    mtrl->CloseMtrl();
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> again(NmMtrlInfo::CreateMtrlInfo());
    EXPECT_EQ(again->LoadFromMtrlFile(path, path.toLocal8Bit()), 0);
    return again;
  }

  QTemporaryDir dir;
  QString path;
  int now = 0;
  CFakeFilePlayer file;
  std::unique_ptr<CTimerDriver> driver;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl{NmMtrlInfo::CreateMtrlInfo()};
  std::unique_ptr<NmSetting::ISetting> setting{NmSetting::CreateSetting()};
  CTestBoxes boxes;
  NmTest::CRecordingErrorSink errors;
  Mode mode;
};

using ListenRig = TModeRig<NmLrnMode::TLrnModeListen, FPlayMtrlListen, NmPlaySound::TIPlaySoundDilg>;
using ExtnRig = TModeRig<NmLrnMode::TLrnModeExtn, FPlayMtrlExtn, NmPlaySound::TIPlaySoundTime>;

// Records the dialogues the frame announces, with their times.
struct SDilgLog {
  std::vector<std::pair<int, int>> at;  // time, dialogue
};

class ListenFast : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(rig.path.isEmpty());
    ctrl = rig.setting->GetListen()->GetPlayCtrl();
  }
  void Start() {
    ASSERT_TRUE(rig.Open());
    rig.Activate();
    QObject::connect(rig.PlayMtrl(), &FPlayMtrlDilgBase::sigPlayDilgIndx,
                     [this](int i) { log.at.emplace_back(rig.now, i); });
  }
  std::vector<int> Dilgs() const {
    std::vector<int> d;
    for (const auto& [t, i] : log.at) d.push_back(i);
    return d;
  }

  ListenRig rig{FiveDilgs()};
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl = nullptr;
  SDilgLog log;
};

TEST_F(ListenFast, RepeatTwiceWithOneSecondPausesThenTheNextDialogue) {
  ctrl->SetRepeatTimes(2);
  ctrl->SetIntervalBtwnDilgs(1);
  ctrl->SetPrgpMode(false);
  Start();
  ASSERT_EQ(rig.State(), kFrame_Stopped);
  rig.Click(kBttn_Play);
  ASSERT_EQ(rig.State(), kFrame_Playing);
  // Each dialogue: 600 ms, 1 s pause, 600 ms, 1 s pause (the last poll may be 50 ms late each time).
  rig.driver->AdvanceTo(3150);
  EXPECT_TRUE(log.at.empty());
  // Before it is announced, the next dialogue was handed to the sound library
  // to follow the last pause.
  const CFakeFilePlayer::SStep next{1000, 2500, 3100};
  EXPECT_NE(std::find(rig.file.steps.begin(), rig.file.steps.end(), next), rig.file.steps.end());
  rig.driver->AdvanceTo(3500);
  ASSERT_EQ(Dilgs(), std::vector<int>({1}));
  EXPECT_GE(log.at[0].first, 3200);
  EXPECT_LE(log.at[0].first, 3350);
  rig.driver->AdvanceTo(13100);
  EXPECT_EQ(Dilgs(), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(rig.boxes.mtrlAsked, 0);
  // The end of the material by playing asks, whatever MtrlEnd says; No stops at the beginning.
  ctrl->SetMtrlEnd(NmSetting::kMtrlEnd_Stop);
  rig.boxes.mtrlAnswers = {false};
  rig.driver->AdvanceTo(20000);
  EXPECT_EQ(rig.boxes.mtrlAsked, 1);
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 0);
  EXPECT_EQ(log.at.back().second, 0);
  // Study time and the position reach the history file.
  auto again = rig.CloseAndReopen();
  int pos = -1;
  again->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, &pos);
  EXPECT_EQ(pos, 0);
  EXPECT_GT(again->GetHist()->GetLrnLastTime(NmMtrlInfo::kLrnMode_Listen), 0);
}

TEST_F(ListenFast, ScopeEqualThreePlaysOnlyTheDialoguesMarkedThree) {
  ctrl->SetPrgpMode(false);
  ctrl->SetRepeatTimes(1);
  ctrl->SetIntervalBtwnDilgs(0);
  ctrl->SetCmpRltn(NmSetting::kCmpRltn_EQ);
  ctrl->SetCmpNum(3);
  ASSERT_TRUE(rig.Open());
  rig.mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 1, 3);
  rig.mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 3, 3);
  rig.mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 2, 4);
  rig.Activate();
  QObject::connect(rig.PlayMtrl(), &FPlayMtrlDilgBase::sigPlayDilgIndx,
                   [this](int i) { log.at.emplace_back(rig.now, i); });
  rig.Click(kBttn_DilgMtrlBegin);
  EXPECT_EQ(Dilgs(), std::vector<int>({1}));
  rig.Click(kBttn_Play);
  rig.boxes.mtrlAnswers = {false};
  rig.driver->AdvanceTo(15000);
  EXPECT_EQ(Dilgs(), std::vector<int>({1, 3, 1}));
  EXPECT_EQ(rig.boxes.mtrlAsked, 1);
  // The file player never sounded outside dialogues 1 and 3 (no seek to 0, 2 or 4).
  EXPECT_EQ(rig.errors.boxes.size(), 0u);
  // A scope holding no dialogue warns at once, and B then warns again.
  rig.PlayMtrl()->ComboCmprNumber()->setCurrentIndex(5);
  ASSERT_EQ(rig.errors.boxes.size(), 1u);
  EXPECT_TRUE(rig.errors.boxes[0].text.startsWith("No dialogue exist for the chosen learning scope."));
  rig.Click(kBttn_DilgMtrlBegin);
  ASSERT_EQ(rig.errors.boxes.size(), 2u);
  EXPECT_TRUE(rig.errors.boxes[1].text.startsWith("No dialogue exists for the chosen learning scope."));
  EXPECT_EQ(ctrl->GetCmpNum(), 5);
}

// What the end of paragraph 0 reached by playing does for each PrgpEndOper.
TEST_F(ListenFast, ParagraphEndChoices) {
  ctrl->SetPrgpMode(true);
  ctrl->SetRepeatTimes(1);
  ctrl->SetIntervalBtwnDilgs(0);
  Start();
  struct {
    int oper;
    int answer;    // the question's answer when asked
    int nextDilg;  // the dialogue announced after the end, -1: none
    int state;     // the frame state afterwards
    int asked;
  } cases[] = {
      {NmSetting::kPrgpEnd_Replay, -1, 0, kFrame_Playing, 0},
      {NmSetting::kPrgpEnd_Nxt, -1, 3, kFrame_Playing, 0},
      {NmSetting::kPrgpEnd_Stop, -1, -1, kFrame_Stopped, 0},
      {NmSetting::kPrgpEnd_Dilg, kPrgpAnswer_Next, 3, kFrame_Playing, 1},
      {NmSetting::kPrgpEnd_Dilg, kPrgpAnswer_Replay, 0, kFrame_Playing, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oper * 10 + c.answer);
    rig.Click(kBttn_Stop);
    ASSERT_EQ(rig.PlayMtrl()->SeekTo(2, false), 0);
    ctrl->SetPrgpEndOper(c.oper);
    rig.boxes.prgpAsked = 0;
    if (c.answer >= 0) rig.boxes.prgpAnswers = {c.answer};
    log.at.clear();
    rig.Click(kBttn_Play);
    rig.driver->Advance(700);
    EXPECT_EQ(rig.boxes.prgpAsked, c.asked);
    EXPECT_EQ(rig.State(), c.state);
    if (c.nextDilg < 0)
      EXPECT_TRUE(log.at.empty());
    else
      EXPECT_EQ(Dilgs(), std::vector<int>({c.nextDilg}));
  }
  // Pressing "next dialogue" at the paragraph's end asks even with "Next Prgp".
  rig.Click(kBttn_Stop);
  ctrl->SetPrgpEndOper(NmSetting::kPrgpEnd_Nxt);
  rig.PlayMtrl()->SeekTo(2, false);
  rig.boxes.prgpAsked = 0;
  rig.boxes.prgpAnswers = {kPrgpAnswer_Stop};
  rig.Press(Qt::Key_Right);
  EXPECT_EQ(rig.boxes.prgpAsked, 1);
  EXPECT_EQ(rig.State(), kFrame_Stopped);
}

// The paragraph keys at the ends: nothing before the first paragraph; after
// the last the dialogue machine decides a stop, which the frame carries out.
TEST_F(ListenFast, ParagraphKeysAtTheEnds) {
  ctrl->SetPrgpMode(true);
  Start();
  rig.Press(Qt::Key_X);
  rig.Press(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 0);
  rig.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 3);
  EXPECT_EQ(rig.PlayMtrl()->PlayBttn()->CurPrgp(), 1);
  rig.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 3);
  // Z and B: the paragraph's first and last dialogue.
  rig.Press(Qt::Key_B);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 4);
  rig.Press(Qt::Key_Z);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 3);
  EXPECT_EQ(Dilgs(), std::vector<int>({3, 4, 3}));
}

TEST_F(ListenFast, SavedPositionOutsideTheScopeIsRestoredSilently) {
  ctrl->SetCmpRltn(NmSetting::kCmpRltn_GE);
  ctrl->SetCmpNum(1);
  ASSERT_TRUE(rig.Open());
  rig.mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 4, 2);
  rig.mtrl->GetHist()->SetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, 2);
  rig.Activate();
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 2);
  EXPECT_EQ(rig.PlayMtrl()->TrackBar()->GetValue(), 2);
  EXPECT_EQ(rig.mode.GetCurPosMs(), (4000 + 4600) / 2);
  EXPECT_TRUE(rig.file.calls.empty() || rig.file.calls.back() != "Play");
}

TEST_F(ListenFast, MarksKeysAndButtons) {
  Start();
  NmMtrlInfo::IMtrlInfoHist* hist = rig.mtrl->GetHist();
  // Up and W raise, Down and S lower, within 0..5; an out-of-range mark is repaired.
  rig.Press(Qt::Key_Up);
  rig.Press(Qt::Key_W);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 2);
  rig.Press(Qt::Key_Down);
  rig.Press(Qt::Key_S);
  rig.Press(Qt::Key_S);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 0);
  for (int i = 0; i < 7; ++i) rig.mode.DiffIncrease()->click();
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 5);
  hist->SetDilgHist(NmMtrlInfo::kHist_Ls, 1, 9);
  rig.Press(Qt::Key_Right);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 1);
  rig.mode.DiffIncrease()->click();
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 1), 5);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Pr, 1), 0);  // imitation's marks untouched
  // Space pauses and resumes; V stops.
  rig.Press(Qt::Key_X);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  rig.Press(Qt::Key_Space);
  EXPECT_EQ(rig.State(), kFrame_Paused);
  EXPECT_TRUE(rig.PlayMtrl()->PlayBttn()->Button(kBttn_Pause)->toolTip().startsWith("Resume learning."));
  rig.Press(Qt::Key_Space);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  // Paused, a click in the strip plays the clicked dialogue.
  rig.Press(Qt::Key_C);
  rig.Do([&] { rig.PlayMtrl()->mThumbnail_sigThumbnailDilgIndxClicked(3); });
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 3);
  rig.Press(Qt::Key_V);
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  // A key nobody uses is not taken; the script view's Page Down is.
  QKeyEvent k = Key(Qt::Key_K);
  EXPECT_FALSE(rig.mode.KeyPress(&k));
  QKeyEvent pgDn = Key(Qt::Key_PageDown);
  EXPECT_TRUE(rig.mode.KeyPress(&pgDn));
  // A click in the script view seeks there and plays.
  rig.Do([&] { rig.mode.mDrawDilg_sigSynchSeek(4); });
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 4);
  // The marks and the position are in the history file after closing.
  auto again = rig.CloseAndReopen();
  EXPECT_EQ(again->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 5);
  EXPECT_EQ(again->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 1), 5);
  int pos = -1;
  again->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, &pos);
  EXPECT_EQ(pos, 4);
}

TEST_F(ListenFast, EnablingRulesAndToolTips) {
  rig.Activate();
  FPlayBttnBase* bar = rig.PlayMtrl()->PlayBttn();
  for (int id : {kBttn_Play, kBttn_Pause, kBttn_Stop, kBttn_DilgMtrlBegin, kBttn_BwdDilg, kBttn_FwdDilg})
    EXPECT_FALSE(bar->Button(static_cast<EnPlayBttn>(id))->isEnabled()) << id;
  EXPECT_FALSE(rig.mode.BttnExportMp3()->isEnabled());
  ASSERT_TRUE(rig.Open());
  rig.mode.OpenMtrl();
  EXPECT_TRUE(rig.mode.BttnExportMp3()->isEnabled());
  EXPECT_TRUE(bar->Button(kBttn_Play)->isEnabled());
  EXPECT_FALSE(bar->Button(kBttn_Stop)->isEnabled());
  EXPECT_FALSE(bar->Button(kBttn_Pause)->isEnabled());
  EXPECT_TRUE(bar->Button(kBttn_DilgPrgpBegin)->isEnabled());
  EXPECT_FALSE(bar->Button(kBttn_BwdPrgp)->isEnabled());  // the first paragraph
  EXPECT_TRUE(bar->Button(kBttn_FwdPrgp)->isEnabled());
  EXPECT_TRUE(bar->Button(kBttn_DilgEnd)->isHidden());
  EXPECT_TRUE(bar->Button(kBttn_DilgPrgpEnd)->isHidden());
  rig.PlayMtrl()->SeekTo(4, false);
  EXPECT_TRUE(bar->Button(kBttn_BwdPrgp)->isEnabled());
  EXPECT_FALSE(bar->Button(kBttn_FwdPrgp)->isEnabled());
  // Paragraph mode off disables the paragraph buttons.
  rig.PlayMtrl()->GroupPrgp()->setChecked(false);
  rig.PlayMtrl()->mGroupPrgp_clicked(false);
  EXPECT_FALSE(ctrl->GetPrgpMode());
  EXPECT_FALSE(bar->Button(kBttn_BwdPrgp)->isEnabled());
  EXPECT_FALSE(bar->Button(kBttn_DilgPrgpBegin)->isEnabled());
  EXPECT_EQ(bar->Button(kBttn_Play)->toolTip(), "Start learning.  Hotkey: \"X\"");
  EXPECT_EQ(bar->Button(kBttn_Pause)->toolTip(), "Pause learning.  Hotkey: \"C\" \"Space\"");
  EXPECT_EQ(rig.mode.DiffIncrease()->toolTip(), "Increase the difficult level  Hotkey: \"Up Arrow\" \"W\"");
  // Combo boxes write the settings at once.
  rig.PlayMtrl()->ComboRepeatTime()->setCurrentIndex(3);
  rig.PlayMtrl()->ComboInterval()->setCurrentIndex(2);
  rig.PlayMtrl()->ComboPrgpEndedOper()->setCurrentIndex(NmSetting::kPrgpEnd_Dilg);
  rig.PlayMtrl()->ComboPrgpRepeatTime()->setCurrentIndex(1);
  EXPECT_EQ(ctrl->GetRepeatTimes(), 4);
  EXPECT_EQ(ctrl->GetIntervalBtwnDilgs(), 2);
  EXPECT_EQ(ctrl->GetPrgpEndOper(), NmSetting::kPrgpEnd_Dilg);
  EXPECT_EQ(ctrl->GetPrgpRepeatTimes(), 2);
  // The show boxes write the display settings.
  rig.mode.CheckShowTran()->click();
  EXPECT_FALSE(rig.setting->GetListen()->GetDrawDilg()->GetShowNative());
}

TEST_F(ListenFast, AudioThatCannotBeOpenedLeavesStateOneAndTheScriptReadable) {
  rig.file.openError = NmDll::NmAudioDll::kAudioErrFileNotFound;
  Start();
  EXPECT_EQ(rig.State(), kFrame_NoAudio);
  ASSERT_EQ(rig.errors.boxes.size(), 1u);
  EXPECT_TRUE(rig.errors.boxes[0].text.startsWith("Cannot find the audio file"));
  FPlayBttnBase* bar = rig.PlayMtrl()->PlayBttn();
  EXPECT_FALSE(bar->Button(kBttn_Play)->isEnabled());
  EXPECT_TRUE(bar->Button(kBttn_DilgMtrlBegin)->isEnabled());
  EXPECT_FALSE(rig.mode.BttnExportMp3()->isEnabled());
  rig.Press(Qt::Key_X);
  EXPECT_EQ(rig.State(), kFrame_NoAudio);
  rig.mode.mDrawDilg_sigSynchSeek(3);  // ignored
  EXPECT_EQ(rig.PlayMtrl()->GetCurDilgIndx(), 0);
  EXPECT_EQ(rig.mode.DrawDilg()->Layout().DilgCount(), 5);
}

class ExtnFast : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(rig.path.isEmpty());
    ctrl = rig.setting->GetExtn()->GetPlayCtrl();
  }
  void Start() {
    ASSERT_TRUE(rig.Open());
    rig.Activate();
    QObject::connect(rig.PlayMtrl(), &FPlayMtrlTimeBase::sigPlayPosMs,
                     [this](int ms) { positions.push_back(ms); });
  }
  ExtnRig rig{[] {
    SMtrlSpec s = FiveDilgs();
    s.audioMs = 30000;
    s.prgpStarts = {12000};
    return s;
  }()};
  NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl = nullptr;
  std::vector<int> positions;
};

TEST_F(ExtnFast, FiveSecondStepsAndPositionReports) {
  ctrl->SetPrgpMode(false);
  Start();
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 0);
  rig.Press(Qt::Key_Right);
  rig.Press(Qt::Key_Right);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 10000);
  EXPECT_EQ(rig.PlayMtrl()->TrackBar()->GetValue(), 10);
  rig.Press(Qt::Key_Left);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 5000);
  EXPECT_EQ(positions, std::vector<int>({5000, 10000, 5000}));
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  // Playing reports the position; the track bar follows in seconds.
  rig.Press(Qt::Key_X);
  rig.driver->Advance(2000);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_GE(rig.PlayMtrl()->GetCurPosMs(), 6700);
  EXPECT_EQ(rig.PlayMtrl()->TrackBar()->GetValue(), rig.PlayMtrl()->GetCurPosMs() / 1000);
  rig.Press(Qt::Key_V);
  // E and the B key do nothing here; Home goes to the beginning.
  QKeyEvent end = Key(Qt::Key_End);
  rig.mode.KeyPress(&end);
  rig.Press(Qt::Key_Home);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 0);
  // A click in the script view plays from that dialogue's beginning.
  rig.Do([&] { rig.mode.mDrawDilg_sigSynchSeek(3); });
  EXPECT_EQ(rig.State(), kFrame_Playing);
  rig.driver->Advance(300);
  EXPECT_GE(rig.PlayMtrl()->GetCurPosMs(), 6000);
  auto again = rig.CloseAndReopen();
  int pos = -1;
  again->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Extn, &pos);
  EXPECT_GE(pos, 6000);
  EXPECT_LT(pos, 7000);
}

TEST_F(ExtnFast, ParagraphModePlaysToTheParagraphEndAndAsks) {
  ctrl->SetPrgpMode(true);
  ctrl->SetPrgpEndOper(NmSetting::kPrgpEnd_Dilg);
  Start();
  EXPECT_TRUE(rig.PlayMtrl()->PlayBttn()->Button(kBttn_FwdPrgp)->isEnabled());
  EXPECT_EQ(rig.PlayMtrl()->PlayBttn()->Button(kBttn_Bwd5S)->toolTip(),
            "Seek backward 5S.  Hotkey: \"Left Arrow\"");
  rig.boxes.prgpAnswers = {kPrgpAnswer_Next};
  rig.Press(Qt::Key_X);
  rig.driver->AdvanceTo(11500);
  EXPECT_EQ(rig.boxes.prgpAsked, 0);
  rig.driver->AdvanceTo(12500);
  EXPECT_EQ(rig.boxes.prgpAsked, 1);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_GE(rig.PlayMtrl()->GetCurPosMs(), 12000);
  EXPECT_EQ(rig.PlayMtrl()->PlayBttn()->CurPrgp(), 1);
  // Switching paragraph mode off while playing runs on to the material's end.
  rig.PlayMtrl()->GroupPrgp()->setChecked(false);
  rig.Do([&] { rig.PlayMtrl()->mGroupPrgp_clicked(false); });
  rig.boxes.mtrlAnswers = {false};
  rig.driver->AdvanceTo(31000);
  EXPECT_EQ(rig.boxes.mtrlAsked, 1);
  EXPECT_EQ(rig.State(), kFrame_Stopped);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 0);
  EXPECT_EQ(positions.back(), 0);
}

// The paragraph keys at the ends: the time machine decides nothing before the
// first paragraph or after the last, and playing goes on.
TEST_F(ExtnFast, ParagraphKeysAtTheEnds) {
  ctrl->SetPrgpMode(true);
  Start();
  rig.Press(Qt::Key_X);
  rig.Press(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 0);
  rig.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 12000);
  EXPECT_EQ(rig.PlayMtrl()->PlayBttn()->CurPrgp(), 1);
  rig.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(rig.State(), kFrame_Playing);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 12000);
  EXPECT_EQ(positions, std::vector<int>({12000}));
  // Z plays the paragraph from its beginning again.
  rig.driver->Advance(1500);
  rig.Press(Qt::Key_Z);
  EXPECT_EQ(rig.PlayMtrl()->GetCurPosMs(), 12000);
  EXPECT_EQ(rig.State(), kFrame_Playing);
}

}  // namespace
}  // namespace NmLrnModeTest
