// The imitation mode's cycle through the injected timer: the steps and waits
// of a 1 s dialogue (the recorder runs 1892 ms), then the frame's decision.
// Which section of the settings each mode's frame takes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <numeric>
#include <utility>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "lrnmode/FPlayBttnBase.h"
#include "lrnmode/TLrnModeImitateV3.h"
#include "lrnmode/internal/FPlayMtrlExtn.h"
#include "lrnmode/internal/FPlayMtrlImitate.h"
#include "lrnmode/internal/FPlayMtrlListen.h"
#include "lrnmode/tests/LrnModeSoundEnv.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "playback/testsupport/TestImitateTimer.h"
#include "settings/ISetting.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"

namespace NmLrnModeTest {
namespace {

using namespace NmPlayMtrl;

using NmPlaySoundTest::CTestTimer;

TEST(LrnModeImitate, StepsAndWaitsOfAOneSecondDialogue) {
  ASSERT_TRUE(LoadSoundLibrary());
  NmApp::CHotkeyTable::Build();
  QTemporaryDir dir;
  SMtrlSpec spec;
  spec.dilgs = {{1000, 2000}, {4000, 4500}};
  spec.audioMs = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  const QString path = MakeSpokenMtrl(dir.path(), "spoken", spec);
  ASSERT_FALSE(path.isEmpty());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  setting->GetImitate()->GetPlayCtrl()->SetPrgpMode(false);
  CTestBoxes boxes;
  NmTest::CRecordingErrorSink errors;
  auto* timer = new CTestTimer;
  NmLrnMode::TLrnModeImitateV3 mode;
  mode.SetImitateTimer(std::unique_ptr<NmPlaySound::IImitateTimer>(timer));
  mode.SetMtrl(mtrl.get());
  mode.SetSetting(setting.get());
  ASSERT_EQ(mtrl->LoadFromMtrlFile(path, path.toLocal8Bit()), 0);
  mode.Activate();
  auto* frame = static_cast<FPlayMtrlImitate*>(mode.PlayMtrl());
  NmPlaySound::TPlaySoundImitateV2* w = frame->PlaySound();
  ASSERT_EQ(frame->GetFrameState(), kFrame_Stopped);
  std::vector<int> announced;
  QObject::connect(frame, &FPlayMtrlDilgBase::sigPlayDilgIndx, [&](int i) { announced.push_back(i); });

  frame->PlayBttn()->Button(kBttn_Play)->click();
  EXPECT_EQ(frame->GetFrameState(), kFrame_Playing);
  size_t recFrom = 0, recTo = 0;
  const std::vector<char> voice(22050 * 2, 1);
  for (int i = 0; i < 40 && announced.empty(); ++i) {
    ASSERT_TRUE(timer->active);
    // The steps that stop a player run once it was heard to its end, as in real time.
    if (w->Cycle().Step() == 3) {
      ASSERT_TRUE(NmTest::WaitFor([&] { return w->RawWave()->HeardTo(w->Cycle().LoadedMs()); }));
    }
    if (w->Cycle().Step() == 10) {
      ASSERT_TRUE(NmTest::WaitFor([&] { return w->RecWave()->HeardTo(w->Cycle().RecordLengthMs() + 100); }));
    }
    // The recorder delivers a second of sound.
    if (w->Cycle().Step() == 6 && recFrom == timer->intervals.size() - 1)
      w->Receiver()->Receive(voice.data(), static_cast<int>(voice.size()));
    timer->active = false;
    const QString before = w->StateText();
    w->mImitateCtrlTimer_Tick();
    if (before != "Recording" && w->StateText() == "Recording") recFrom = timer->intervals.size() - 1;
    if (before == "Recording" && w->Cycle().Step() == 7) recTo = timer->intervals.size() - 1;
  }
  const std::vector<int> expected = {10,  1000, 10,  500, 200, 200, 200, 200, 200,  10,  600, 200,
                                     200, 200,  200, 200, 200, 92,  10,  500, 1200, 100, 200};
  ASSERT_GE(timer->intervals.size(), expected.size());
  EXPECT_EQ(std::vector<int>(timer->intervals.begin(), timer->intervals.begin() + expected.size()), expected);
  // From the recorder's start to its stop.
  EXPECT_EQ(std::accumulate(timer->intervals.begin() + recFrom, timer->intervals.begin() + recTo, 0), 1892);
  // The cycle's end moves the frame on to the next dialogue, whose cycle starts.
  EXPECT_EQ(announced, std::vector<int>({1}));
  EXPECT_EQ(frame->GetFrameState(), kFrame_Playing);
  EXPECT_EQ(timer->intervals.back(), 10);
  // A press on the player's buttons stops the frame's own progression.
  w->PlayRawButton()->click();
  EXPECT_EQ(frame->GetFrameState(), kFrame_Stopped);
  mode.CloseMtrl();
  EXPECT_TRUE(errors.boxes.empty());
}

// Each mode's frame takes its own section of the settings: its combo boxes
// write there and nowhere else, and its button bar follows that section's
// paragraph mode.
TEST(LrnModeSettings, EachFrameTakesItsOwnSection) {
  ASSERT_TRUE(LoadSoundLibrary());
  NmApp::CHotkeyTable::Build();
  using NmSetting::ISetting;
  using NmSettingPlayCtrl::ISettingPlayCtrlBase;
  // A frame given the settings, as both kinds of pointer; the dialogue one
  // null for the time frame.
  using Frames = std::pair<FPlayMtrlBase*, FPlayMtrlDilgBase*>;
  struct SCase {
    const char* mode;
    Frames (*make)(ISetting&);
    ISettingPlayCtrlBase* (*section)(ISetting&);
  };
  const SCase cases[] = {
      {"extensive listening",
       [](ISetting& s) {
         auto* f = new FPlayMtrlExtn;
         f->SetSetting(&s);
         return Frames(f, nullptr);
       },
       [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetExtn()->GetPlayCtrl(); }},
      {"intensive listening",
       [](ISetting& s) {
         auto* f = new FPlayMtrlListen;
         f->SetSetting(&s);
         return Frames(f, f);
       },
       [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetListen()->GetPlayCtrl(); }},
      {"imitation",
       [](ISetting& s) {
         auto* f = new FPlayMtrlImitate;
         f->SetSetting(&s);
         return Frames(f, f);
       },
       [](ISetting& s) -> ISettingPlayCtrlBase* { return s.GetImitate()->GetPlayCtrl(); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mode);
    std::unique_ptr<ISetting> setting(NmSetting::CreateSetting());
    const auto [frame, dilg] = c.make(*setting);
    std::unique_ptr<FPlayMtrlBase> owner(frame);
    frame->ComboPrgpRepeatTime()->setCurrentIndex(2);
    frame->ComboPrgpEndedOper()->setCurrentIndex(NmSetting::kPrgpEnd_Stop);
    for (const SCase& other : cases) {
      SCOPED_TRACE(other.mode);
      const bool own = &other == &c;
      EXPECT_EQ(other.section(*setting)->GetPrgpRepeatTimes(), own ? 3 : 1);
      EXPECT_EQ(other.section(*setting)->GetPrgpEndOper() == NmSetting::kPrgpEnd_Stop, own);
    }
    if (dilg) {
      EXPECT_EQ(dilg->DilgCtrl(), c.section(*setting));
      dilg->ComboRepeatTime()->setCurrentIndex(4);
      EXPECT_EQ(dilg->DilgCtrl()->GetRepeatTimes(), 5);
    }
  }
}

}  // namespace
}  // namespace NmLrnModeTest
