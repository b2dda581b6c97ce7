// The imitation widget on SDL's dummy device with the cycle fired by the test:
// the texts, the count-down cells, "Play Rec", the signals, both waveforms,
// the play line and redrawing on resize; the recording mixer's fallback box.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <type_traits>

#include "display/waveform/FAudioDraw.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "playback/imitate/internal/RecordingMixer.h"
#include "playback/imitate/tests/ImitateTestEnv.h"
#include "settings/CSettingPlayCtrl.h"
#include "tests/support/TestSupport.h"
#include "widgets/FColorProgressBar.h"
#include "widgets/QVrkSlider.h"
#include "widgets/TSoundVolume.h"

namespace NmImitateTest {
namespace {

using NmDisplayAudio::NmComm::FAudioDraw;
using NmPlaySound::TPlaySoundImitateV2;

int LitCells(TPlaySoundImitateV2& w) {
  int n = 0;
  for (int i = 0; i < w.CountDown()->CellCount(); ++i) n += w.CountDown()->IsCellOn(i);
  return n;
}

// The whole display drawn: every column, on a picture of the widget's size.
void ExpectDrawn(FAudioDraw* d) {
  EXPECT_EQ(d->State(), FAudioDraw::kState_Complete);
  EXPECT_EQ(d->ColumnsDrawn(), d->Columns().ColumnCount());
  EXPECT_EQ(d->Picture().size(), d->size());
}

class ImitateWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSoundLibrary());
    ASSERT_FALSE(SpeechPath().isEmpty());
    NmApp::SetAppFolders(NmTest::AppDir());  // the buttons' and cells' images
    m_Widget = std::make_unique<TPlaySoundImitateV2>(nullptr, std::unique_ptr<CTestTimer>(m_Timer));
    m_Widget->resize(760, 320);
    m_Widget->show();
    m_Ctrl.SetRepeatTimes(1);
    m_Widget->iSetPlayCtrl(&m_Ctrl);
  }
  // Fires the cycle's timer; the steps that stop a player run once it was heard
  // to its end, as they would in real time.
  void Fire() {
    ASSERT_TRUE(m_Timer->active);
    TPlaySoundImitateV2& w = *m_Widget;
    if (w.Cycle().Step() == 3) {
      ASSERT_TRUE(NmTest::WaitFor([&] { return w.RawWave()->HeardTo(w.Cycle().LoadedMs()); }));
    }
    if (w.Cycle().Step() == 10) {
      ASSERT_TRUE(NmTest::WaitFor([&] { return w.RecWave()->HeardTo(w.Cycle().RecordLengthMs() + 100); }));
    }
    m_Timer->active = false;
    w.mImitateCtrlTimer_Tick();
  }
  void FireToStep(int step) {
    for (int i = 0; i < 100 && m_Widget->Cycle().Step() != step; ++i) Fire();
    ASSERT_EQ(m_Widget->Cycle().Step(), step);
  }

  CTestTimer* m_Timer = new CTestTimer;  // owned by the widget
  NmSettingPlayCtrl::CSettingPlayCtrlDilg m_Ctrl{1, 0};
  std::unique_ptr<TPlaySoundImitateV2> m_Widget;
};

TEST_F(ImitateWidget, RunsACycleWithItsTextsCellsButtonsAndSignals) {
  TPlaySoundImitateV2& w = *m_Widget;
  EXPECT_EQ(w.PlayRawButton()->text(), "Play Raw");
  EXPECT_EQ(w.RecordButton()->text(), "Record");
  EXPECT_EQ(w.PlayRecButton()->text(), "Play Rec");
  EXPECT_EQ(w.RecSettingButton()->text(), "Rec Setting");
  EXPECT_EQ(w.iPlay(1000, 2000), -1);  // not initialized, no file
  ASSERT_EQ(w.iInitialize(), 0);
  EXPECT_EQ(w.iPlay(1000, 2000), -1);  // no file
  ASSERT_EQ(w.iOpenFile(SpeechPath()), 0);
  int ended = 0, clicked = 0;
  QObject::connect(&w, &TPlaySoundImitateV2::sigPlayEnded, [&] { ++ended; });
  QObject::connect(&w, &TPlaySoundImitateV2::sigCtrlBttnClicked, [&] { ++clicked; });

  ASSERT_EQ(w.iPlay(1000, 2000), 0);
  EXPECT_FALSE(w.PlayRecButton()->isEnabled());
  ExpectDrawn(w.RawWave()->Display());
  EXPECT_EQ(w.RawWave()->Player().Data()->GetStored(), 44100);
  EXPECT_EQ(m_Timer->intervals.back(), 10);

  Fire();
  EXPECT_EQ(w.StateText(), "Playing");
  EXPECT_TRUE(w.RawWave()->IsPlaying());
  // The play line follows the dialogue's player.
  ASSERT_TRUE(NmTest::WaitFor([&] { return w.RawWave()->Display()->PlayLineX() > 0; }));
  FireToStep(4);
  EXPECT_FALSE(w.RawWave()->IsPlaying());
  EXPECT_EQ(w.RawWave()->Display()->PlayLineX(), -1);
  for (int lit = 1; lit <= 5; ++lit) {
    Fire();
    EXPECT_EQ(w.StateText(), "Preparing");
    EXPECT_EQ(LitCells(w), lit);
  }
  FireToStep(6);
  EXPECT_EQ(w.StateText(), "Recording");
  EXPECT_EQ(w.RecWave()->Display()->LengthMs(), 1200);
  // What the recorder delivers goes to the recording's display: here speech.
  const std::vector<int16_t>& pcm = SpeechPcm();
  w.Receiver()->Receive(reinterpret_cast<const char*>(pcm.data() + 3 * 22050), 22050 * 2 * 2);
  ASSERT_TRUE(
      NmTest::WaitFor([&] { return w.RecWave()->Display()->State() == FAudioDraw::kState_Complete; }));
  for (int lit = 4; lit >= 0; --lit) {
    Fire();
    EXPECT_EQ(LitCells(w), lit);
  }
  FireToStep(7);
  EXPECT_TRUE(w.PlayRecButton()->isEnabled());
  ExpectDrawn(w.RecWave()->Display());
  Fire();
  Fire();
  EXPECT_EQ(w.StateText(), "Play Recording");
  EXPECT_TRUE(w.RecWave()->IsPlaying());
  ASSERT_TRUE(NmTest::WaitFor([&] { return w.RecWave()->Display()->PlayLineX() > 0; }));
  FireToStep(0);
  EXPECT_EQ(w.StateText(), "Stopped");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(clicked, 0);
  EXPECT_FALSE(m_Timer->active);

  // A resize redraws both waveforms from their PCM at the new width.
  const int before = w.RawWave()->Display()->Columns().ColumnCount();
  w.resize(1100, 420);
  ASSERT_TRUE(NmTest::WaitFor([&] { return w.RawWave()->Display()->width() > 600; }));
  ExpectDrawn(w.RawWave()->Display());
  ExpectDrawn(w.RecWave()->Display());
  EXPECT_GT(w.RawWave()->Display()->Columns().ColumnCount(), before);

  const QString artifacts = qEnvironmentVariable("VP_ARTIFACT_DIR");
  if (!artifacts.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(artifacts));
    EXPECT_TRUE(w.grab().save(artifacts + "/imitate_widget.png"));
  }

  // "Record" takes over: the frame hears of it once, the recording is cleared.
  w.RecordButton()->click();
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(w.PlayRecButton()->isEnabled());
  EXPECT_EQ(w.Cycle().Step(), 4);
  EXPECT_EQ(w.RecWave()->Display()->ColumnsDrawn(), 0);
  ASSERT_EQ(w.iStop(), 0);
  EXPECT_EQ(w.StateText(), "Stopped");
  EXPECT_EQ(LitCells(w), 0);

  EXPECT_EQ(w.iCloseFile(), 0);
  EXPECT_EQ(w.iPlay(1000, 2000), -1);
  EXPECT_EQ(w.iTerminate(), 0);
  EXPECT_EQ(w.iTerminate(), -1);
}

TEST_F(ImitateWidget, AFileThatCannotBeOpenedShowsTheLibrarysMessage) {
  NmTest::CRecordingErrorSink sink;
  ASSERT_EQ(m_Widget->iInitialize(), 0);
  EXPECT_EQ(m_Widget->iOpenFile("/no/such/file.ogg"), -1);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_TRUE(sink.boxes[0].text.contains("/no/such/file.ogg"));
  EXPECT_FALSE(m_Widget->IsOpened());
}

// Like the dialogue player, the imitation player takes a dialogue mode's
// play-control settings only: the time mode's cannot even be handed to it.
TEST_F(ImitateWidget, TakesOnlyADialogueModesPlayControlSettings) {
  using NmSettingPlayCtrl::CSettingPlayCtrlTime;
  static_assert(!std::is_invocable_v<decltype(&TPlaySoundImitateV2::iSetPlayCtrl), TPlaySoundImitateV2&,
                                     CSettingPlayCtrlTime*>);
  EXPECT_EQ(m_Widget->iSetPlayCtrl(nullptr), 0);
  EXPECT_EQ(m_Widget->iSetPlayCtrl(&m_Ctrl), 0);
}

TEST_F(ImitateWidget, ThePlaybackVolumeControlSetsTheProgramsOneVolume) {
  ASSERT_EQ(m_Widget->iInitialize(), 0);
  auto* probe = NmDll::NmAudioDll::CAudioDllWrapper::Intf()->CreateAudioOut();
  ASSERT_EQ(probe->Init(), 0);
  EXPECT_EQ(m_Widget->SoundVolume()->GetVolume(), probe->GetVolume());
  int reported = -1;
  QObject::connect(m_Widget.get(), &TPlaySoundImitateV2::sigVolumeChanged, [&](int v) { reported = v; });
  for (int volume : {100, 255}) {
    m_Widget->SoundVolume()->Slider()->setValue(volume);  // as the learner moves it
    EXPECT_EQ(probe->GetVolume(), volume);
    EXPECT_EQ(reported, volume);  // the frame's control follows
  }
  // The frame's control: the player interface sets and shows the same volume.
  EXPECT_EQ(m_Widget->iSetVolume(120), 0);
  EXPECT_EQ(probe->GetVolume(), 120);
  EXPECT_EQ(m_Widget->SoundVolume()->GetVolume(), 120);
  EXPECT_EQ(m_Widget->iGetVolume(), 120);
  probe->SetVolume(255);
  probe->Uninit();
  probe->Release(1);
}

TEST(RecordingMixer, WithoutAMixerTheLearnerIsToldSo) {
  NmTest::CRecordingErrorSink sink;
  EXPECT_FALSE(NmPlaySound::OpenRecordingMixer("vp-no-such-mixer"));
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_TRUE(sink.boxes[0].text.contains("vp-no-such-mixer"));
  // A program that is there starts, and nothing is shown.
  EXPECT_TRUE(NmPlaySound::OpenRecordingMixer("true"));
  EXPECT_EQ(sink.boxes.size(), 1u);
}

}  // namespace
}  // namespace NmImitateTest
