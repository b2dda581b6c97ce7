// The modes on the real sound library with SDL's disk driver: what intensive
// listening lets the learner hear, and a whole imitation cycle with the
// recording taken from a file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "display/waveform/FAudioDraw.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "lrnmode/FPlayBttnBase.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "lrnmode/TLrnModeImitateV3.h"
#include "lrnmode/TLrnModeListen.h"
#include "lrnmode/internal/FPlayMtrlImitate.h"
#include "lrnmode/tests/LrnModeSoundEnv.h"
#include "material/facade/IMtrlInfo.h"
#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "settings/ISetting.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"
#include "widgets/QVrkSlider.h"
#include "widgets/TSoundVolume.h"

namespace NmLrnModeTest {
namespace {

using namespace NmPlayMtrl;

// How many of this process's open files are the file at path.
int OpenCount(const QString& path) {
  // The links under /proc/self/fd point at resolved paths, so the target is compared in canonical
  // form; a file that does not exist gives an empty target.
  const QString target = QFileInfo(path).canonicalFilePath();
  int n = 0;
  for (const QFileInfo& fd :
       QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
    n += fd.symLinkTarget() == target;
  return n;
}

// Shared set-up of the realtime tests. Members are built in declaration order, so the temporary
// directory exists before anything is written into it. The boxes stay installed, and the error
// sink keeps recording, for the rig's whole life.
struct SRig {
  SRig() {
    NmApp::CHotkeyTable::Build();
    // Only the listening section is switched here; the imitation test that needs paragraph mode
    // off sets the imitation section itself.
    setting->GetListen()->GetPlayCtrl()->SetPrgpMode(false);
  }
  bool Open(const QString& path) {
    if (mtrl->LoadFromMtrlFile(path, path.toLocal8Bit()) != 0) return false;
    // The duration comes from the speech actually loaded (frames × 1000 / kRate, truncated to
    // whole ms), not from the material's own value.
    mtrl->GetFixed()->SetAudioDurMs(static_cast<int>(SpeechPcm().size() * 1000 / kRate));
    return true;
  }
  QTemporaryDir dir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl{NmMtrlInfo::CreateMtrlInfo()};
  std::unique_ptr<NmSetting::ISetting> setting{NmSetting::CreateSetting()};
  CTestBoxes boxes;
  NmTest::CRecordingErrorSink errors;
};

// Each dialogue is played twice with a 1 s interval. The single No to the material-end question
// leaves the frame stopped, so the output file ends after the last dialogue.
TEST(LrnModeRealtime, IntensiveListeningPlaysEachDialogueTwiceWithSilentPauses) {
  ASSERT_TRUE(LoadSoundLibrary());
  // The last dialogue ends at 5600 ms, so the speech must run past it; 7 s leaves room for the
  // trailing silence.
  ASSERT_GT(SpeechPcm().size(), kRate * 7u);
  SRig rig;
  SMtrlSpec spec;
  spec.dilgs = {{1200, 1800}, {3000, 3600}, {5000, 5600}};
  spec.audioMs = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  const QString path = MakeSpokenMtrl(rig.dir.path(), "spoken", spec);
  ASSERT_FALSE(path.isEmpty());
  const QString out = rig.dir.filePath("heard.raw");
  // The disk driver writes everything played into this file, so it is set before the mode is
  // activated and opens the device.
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
  auto* ctrl = rig.setting->GetListen()->GetPlayCtrl();
  ctrl->SetRepeatTimes(2);
  ctrl->SetIntervalBtwnDilgs(1);
  rig.boxes.mtrlAnswers = {false};
  {
    NmLrnMode::TLrnModeListen mode;
    mode.SetMtrl(rig.mtrl.get());
    mode.SetSetting(rig.setting.get());
    ASSERT_TRUE(rig.Open(path));
    mode.Activate();
    ASSERT_EQ(mode.PlayMtrl()->GetFrameState(), kFrame_Stopped);
    mode.PlayMtrl()->PlayBttn()->Button(kBttn_Play)->click();
    // The material-end question is the sign that all six playings are done; 30 s bounds the
    // real-time run.
    ASSERT_TRUE(NmTest::WaitFor([&] { return rig.boxes.mtrlAsked == 1; }, 30000));
    EXPECT_EQ(mode.PlayMtrl()->GetFrameState(), kFrame_Stopped);
    mode.CloseMtrl();
  }
  EXPECT_TRUE(rig.errors.boxes.empty());
  const std::vector<int16_t> heard = NmTest::ReadRawS16(out);
  // Each playing stops at the dialogue's end (its last 3 ms fading out): of the
  // speech that goes on after it, nothing sounds 5 ms past the end.
  constexpr int kFadeFrames = kRate * 3 / 1000;
  constexpr int kEndSlack = kRate * 5 / 1000;
  const auto silent = [&](int64_t from, int64_t to) {
    return std::all_of(heard.begin() + from, heard.begin() + to, [](int16_t s) { return s == 0; });
  };
  int64_t from = 0, lastEnd = -1;
  for (const auto& [b, e] : spec.dilgs) {
    SCOPED_TRACE(b);
    // A 600 ms dialogue gives 600 × kRate / 1000 frames; the reference starts at the dialogue's
    // begin frame and stops kFadeFrames short of its end.
    const int64_t frames = static_cast<int64_t>(e - b) * kRate / 1000;
    const std::vector<int16_t> ref(SpeechPcm().begin() + b * kRate / 1000,
                                   SpeechPcm().begin() + b * kRate / 1000 + frames - kFadeFrames);
    // The search starts after the previous dialogue's second playing, so the dialogues must be
    // heard in order.
    const int64_t first = Find(heard, ref, from);
    ASSERT_GE(first, 0);
    // The second playing is searched for only past the end of the first match, so one playing
    // cannot count twice.
    const int64_t second = Find(heard, ref, first + static_cast<int64_t>(ref.size()));
    ASSERT_GE(second, 0);
    for (int64_t at : {first, second}) {
      ASSERT_LE(static_cast<size_t>(at) + ref.size(), heard.size());
      EXPECT_TRUE(std::equal(ref.begin(), ref.end(), heard.begin() + at));
    }
    // The pause between the playings: 1 s of silence.
    const int64_t gapMs = (second - first - frames) * 1000 / kRate;
    EXPECT_GE(gapMs, 950);
    EXPECT_LE(gapMs, 1300);
    // The silence check starts 5 ms past the first playing's end, so any speech that leaked past
    // the dialogue's end fails here.
    EXPECT_TRUE(silent(first + frames + kEndSlack, second));
    // Nothing but silence between the previous dialogue's second playing and this one.
    if (lastEnd >= 0) {
      EXPECT_TRUE(silent(lastEnd + kEndSlack, first));
    }
    // lastEnd is the end frame of this dialogue's second playing; the next search and the final
    // silence check both start from it.
    lastEnd = second + frames;
    from = lastEnd;
  }
  // After the last playing, nothing is heard until the file ends.
  EXPECT_TRUE(silent(lastEnd + kEndSlack, static_cast<int64_t>(heard.size())));
}

TEST(LrnModeRealtime, ImitationRecordsFromTheFileShowsItAndPlaysItBack) {
  ASSERT_TRUE(LoadSoundLibrary());
  const std::vector<int16_t>& speech = SpeechPcm();
  // The microphone file is cut from the 5 s point, and 1.2 s of it is compared at the end, so the
  // speech must be longer than that.
  ASSERT_GT(speech.size(), kRate * 8u);
  SRig rig;
  SMtrlSpec spec;
  spec.dilgs = {{1000, 2000}};
  spec.audioMs = static_cast<int>(speech.size() * 1000 / kRate);
  const QString path = MakeSpokenMtrl(rig.dir.path(), "spoken", spec);
  ASSERT_FALSE(path.isEmpty());
  const std::vector<int16_t> mic(speech.begin() + kRate * 5, speech.end());
  QFile in(rig.dir.filePath("mic.raw"));
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  // Samples are 16-bit, so the byte count is twice the sample count.
  in.write(reinterpret_cast<const char*>(mic.data()), static_cast<qint64>(mic.size() * 2));
  in.close();
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(in.fileName()));
  const QString backPath = rig.dir.filePath("back.raw");
  // The dialogue's own playback goes to raw.raw; once recording starts, the output is switched so
  // that only later playback lands in back.raw.
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rig.dir.filePath("raw.raw")));
  rig.boxes.mtrlAnswers = {false};
  {
    NmLrnMode::TLrnModeImitateV3 mode;
    mode.resize(900, 700);
    mode.SetMtrl(rig.mtrl.get());
    mode.SetSetting(rig.setting.get());
    ASSERT_TRUE(rig.Open(path));
    mode.Activate();
    mode.show();
    auto* frame = static_cast<FPlayMtrlImitate*>(mode.PlayMtrl());
    NmPlaySound::TPlaySoundImitateV2* w = frame->PlaySound();
    ASSERT_EQ(frame->GetFrameState(), kFrame_Stopped);
    frame->PlayBttn()->Button(kBttn_Play)->click();
    ASSERT_TRUE(NmTest::WaitFor([&] { return w->StateText() == "Recording"; }, 10000));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(backPath));
    // The recording is complete when it is played back.
    ASSERT_TRUE(NmTest::WaitFor([&] { return w->StateText() == "Play Recording"; }, 10000));
    auto* rec = w->RecWave()->Display();
    // The recording's waveform has been drawn to its last column by the time it is played back.
    EXPECT_EQ(rec->State(), NmDisplayAudio::NmComm::FAudioDraw::kState_Complete);
    EXPECT_EQ(rec->ColumnsDrawn(), rec->Columns().ColumnCount());
    NmDataBuf::CExpDataBufMem* store = w->RecWave()->Player().Data();
    // Stored bytes / 2 gives samples, then ms; the bounds allow the 1892 ms recorder run to end
    // 150 ms early or 250 ms late in real time.
    const int64_t ms = store->GetStored() / 2 * 1000 / kRate;
    EXPECT_GE(ms, 1892 - 150);
    EXPECT_LE(ms, 1892 + 250);
    // The cycle's end is the material's end: asked, answered No.
    ASSERT_TRUE(NmTest::WaitFor([&] { return rig.boxes.mtrlAsked == 1; }, 20000));
    EXPECT_EQ(frame->GetFrameState(), kFrame_Stopped);
    mode.CloseMtrl();
  }
  // Heard back: the recording's first R ms, which the file's first samples are.
  const std::vector<int16_t> back = NmTest::ReadRawS16(backPath);
  // kRate × 12 / 10 frames is the first 1200 ms of the microphone file.
  const std::vector<int16_t> ref(mic.begin(), mic.begin() + kRate * 12 / 10);
  // Find searches the whole back.raw, so leading silence before the playback does not matter.
  const int64_t at = Find(back, ref, 0);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + ref.size(), back.size());
  EXPECT_TRUE(std::equal(ref.begin(), ref.end(), back.begin() + at));
}

// Checks that leaving imitation releases the capture file and the decoder's file, and that the
// play bars share one library volume.
TEST(LrnModeRealtime, LeavingImitationClosesTheRecorderAndTheDecoderAndTheVolumeIsOne) {
  ASSERT_TRUE(LoadSoundLibrary());
  SRig rig;
  SMtrlSpec spec;
  spec.dilgs = {{1000, 2000}, {3000, 3700}};
  spec.audioMs = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  const QString path = MakeSpokenMtrl(rig.dir.path(), "spoken", spec);
  ASSERT_FALSE(path.isEmpty());
  // SDL's disk driver reads the "microphone" from this file while the capture device is open.
  const QString mic = rig.dir.filePath("mic.raw");
  QFile in(mic);
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  // This writes kRate × 2 × 4 bytes, which is 4 s of silent 16-bit samples.
  in.write(QByteArray(kRate * 2 * 4, 0));
  in.close();
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(mic));
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rig.dir.filePath("out.raw")));
  // The probe is a separate output from the same library, used to read and set the playback volume
  // outside the frames. Its starting volume is saved and restored at the end.
  auto* probe = NmDll::NmAudioDll::CAudioDllWrapper::Intf()->CreateAudioOut();
  ASSERT_EQ(probe->Init(), 0);
  const int volume = probe->GetVolume();
  // 201 differs from the saved volume, so a frame that shows it must have read the library's
  // volume.
  probe->SetVolume(201);
  {
    NmLrnMode::TLrnModeImitateV3 imitate;
    NmLrnMode::TLrnModeListen listen;
    for (NmLrnMode::TLrnModeBase* mode :
         {static_cast<NmLrnMode::TLrnModeBase*>(&imitate), static_cast<NmLrnMode::TLrnModeBase*>(&listen)}) {
      mode->SetMtrl(rig.mtrl.get());
      mode->SetSetting(rig.setting.get());
    }
    ASSERT_TRUE(rig.Open(path));
    // The second round checks that activating again reopens the devices that the first round
    // released.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      imitate.Activate();
      auto* frame = static_cast<FPlayMtrlImitate*>(imitate.PlayMtrl());
      ASSERT_EQ(frame->GetFrameState(), kFrame_Stopped);
      // The capture device is open as soon as the mode is activated, before anything plays.
      EXPECT_EQ(OpenCount(mic), 1);
      // The material's audio is the file beside it with ".ogg" added, and it holds exactly one
      // handle.
      EXPECT_EQ(OpenCount(path + ".ogg"), 1);
      // The play bar shows the library's one playback volume and moves it.
      EXPECT_EQ(frame->SoundVolume()->GetVolume(), 201);
      frame->SoundVolume()->Slider()->setValue(90);  // as the learner moves it
      // Moving the frame's slider changes the library volume, which the player's own control then
      // shows.
      EXPECT_EQ(probe->GetVolume(), 90);
      EXPECT_EQ(frame->PlaySound()->SoundVolume()->GetVolume(), 90);
      frame->PlaySound()->SoundVolume()->Slider()->setValue(201);
      EXPECT_EQ(frame->SoundVolume()->GetVolume(), 201);
      frame->PlayBttn()->Button(kBttn_Play)->click();
      ASSERT_TRUE(NmTest::WaitFor([&] { return frame->PlaySound()->StateText() == "Recording"; }, 10000));
      // Switching to intensive listening mid-recording gives every device back.
      imitate.DeActivate();
      listen.Activate();
      // Deactivating mid-recording closed the capture file; only the listening mode's own player
      // holds the audio file.
      EXPECT_EQ(OpenCount(mic), 0);
      EXPECT_EQ(OpenCount(path + ".ogg"), 1);  // intensive listening's own player
      EXPECT_FALSE(frame->PlaySound()->IsInitialized());
      listen.DeActivate();
      // After listening is deactivated as well, no handle on the audio file remains.
      EXPECT_EQ(OpenCount(path + ".ogg"), 0);
    }
  }
  // This volume is shared by the whole library, so leaving 201 would change what later tests hear.
  probe->SetVolume(volume);  // the other tests compare samples at full volume
  probe->Uninit();
  probe->Release(1);
  EXPECT_TRUE(rig.errors.boxes.empty());
}

// Checks both modes when a dialogue runs past the audio: listening plays what exists and reports
// it, and imitation plays the existing part before recording.
TEST(LrnModeRealtime, AudioShorterThanTheLastDialoguePlaysWhatExistsInBothModesAndSaysSo) {
  ASSERT_TRUE(LoadSoundLibrary());
  const std::vector<int16_t>& speech = SpeechPcm();
  const int lengthMs = static_cast<int>(speech.size() * 1000 / kRate);
  SRig rig;
  SMtrlSpec spec;
  // The last dialogue runs 1.3 s past the audio's end.
  spec.dilgs = {{1000, 1600}, {lengthMs - 700, lengthMs + 1300}};
  spec.audioMs = lengthMs;
  const QString path = MakeSpokenMtrl(rig.dir.path(), "short", spec);
  ASSERT_FALSE(path.isEmpty());
  const QString mic = rig.dir.filePath("mic.raw");
  QFile in(mic);
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  in.write(reinterpret_cast<const char*>(speech.data()), static_cast<qint64>(speech.size() * 2));
  in.close();
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(mic));
  ASSERT_TRUE(rig.Open(path));
  rig.setting->GetImitate()->GetPlayCtrl()->SetPrgpMode(false);
  // What exists of the last dialogue, up to its last few ms that the listening player fades out.
  const std::vector<int16_t> tail(speech.end() - kRate * 690 / 1000, speech.end() - kRate * 10 / 1000);

  const QString listenOut = rig.dir.filePath("listen.raw");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(listenOut));
  // The same boxes serve both modes, so there is one No for each mode's material-end question.
  rig.boxes.mtrlAnswers = {false, false};
  {
    NmLrnMode::TLrnModeListen mode;
    mode.SetMtrl(rig.mtrl.get());
    mode.SetSetting(rig.setting.get());
    mode.Activate();
    FPlayMtrlDilgBase* frame = mode.PlayMtrl();
    ASSERT_EQ(frame->GetFrameState(), kFrame_Stopped);
    // This seeks to the last dialogue; the wait below shows the playing reaches the material's end
    // instead of hanging on the missing audio.
    ASSERT_EQ(frame->SeekTo(1, true), 0);
    // The playing ends with the audio: the material's end is reached, nothing hangs.
    ASSERT_TRUE(NmTest::WaitFor([&] { return rig.boxes.mtrlAsked == 1; }, 10000));
    mode.DeActivate();
  }
  // Exactly one error box is raised during listening, and its text must contain "ends".
  ASSERT_EQ(rig.errors.boxes.size(), 1u);
  EXPECT_TRUE(rig.errors.boxes[0].text.contains("ends")) << rig.errors.boxes[0].text.toStdString();
  {
    const std::vector<int16_t> heard = NmTest::ReadRawS16(listenOut);
    const int64_t at = Find(heard, tail, 0);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + tail.size(), heard.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), heard.begin() + at));
  }

  const QString rawOut = rig.dir.filePath("raw.raw");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawOut));
  {
    NmLrnMode::TLrnModeImitateV3 mode;
    mode.SetMtrl(rig.mtrl.get());
    mode.SetSetting(rig.setting.get());
    mode.Activate();
    auto* frame = static_cast<FPlayMtrlImitate*>(mode.PlayMtrl());
    NmPlaySound::TPlaySoundImitateV2* w = frame->PlaySound();
    ASSERT_EQ(frame->GetFrameState(), kFrame_Stopped);
    ASSERT_EQ(frame->SeekTo(1, true), 0);
    // The imitation player states that it plays only the part that exists before it starts
    // recording.
    ASSERT_TRUE(NmTest::WaitFor([&] { return w->StateText().startsWith("Playing the first 70"); }, 5000))
        << w->StateText().toStdString();
    ASSERT_TRUE(NmTest::WaitFor([&] { return w->StateText() == "Recording"; }, 10000));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rig.dir.filePath("back.raw")));
    // The count includes the question already asked in listening, so 2 means imitation reached the
    // material's end as well.
    ASSERT_TRUE(NmTest::WaitFor([&] { return rig.boxes.mtrlAsked == 2; }, 20000));
    mode.DeActivate();
  }
  const std::vector<int16_t> heard = NmTest::ReadRawS16(rawOut);
  // All 700 existing ms must appear in raw.raw, with no fade margin as in the listening check.
  const std::vector<int16_t> all(speech.end() - kRate * 700 / 1000, speech.end());
  const int64_t at = Find(heard, all, 0);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + all.size(), heard.size());
  EXPECT_TRUE(std::equal(all.begin(), all.end(), heard.begin() + at));
}

// Checks that imitation with no capture device stops, explains why, and stays on the same
// dialogue.
TEST(LrnModeRealtime, WithoutAMicrophoneImitationStopsAndSaysWhy) {
  ASSERT_TRUE(LoadSoundLibrary());
  SRig rig;
  SMtrlSpec spec;
  spec.dilgs = {{1000, 1600}, {3000, 3700}};
  spec.audioMs = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  const QString path = MakeSpokenMtrl(rig.dir.path(), "spoken", spec);
  ASSERT_FALSE(path.isEmpty());
  // SDL's disk driver has no capture device when its input file is missing.
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(rig.dir.filePath("no-microphone.raw")));
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rig.dir.filePath("out.raw")));
  NmLrnMode::TLrnModeImitateV3 mode;
  mode.SetMtrl(rig.mtrl.get());
  mode.SetSetting(rig.setting.get());
  ASSERT_TRUE(rig.Open(path));
  mode.Activate();
  auto* frame = static_cast<FPlayMtrlImitate*>(mode.PlayMtrl());
  NmPlaySound::TPlaySoundImitateV2* w = frame->PlaySound();
  frame->PlayBttn()->Button(kBttn_Play)->click();
  // The frame is Playing right after the click; the recorder's failure stops it later, within 10
  // s.
  ASSERT_EQ(frame->GetFrameState(), kFrame_Playing);
  ASSERT_TRUE(NmTest::WaitFor([&] { return frame->GetFrameState() == kFrame_Stopped; }, 10000));
  EXPECT_EQ(w->StateText(),
            "The recorder cannot start: check that a microphone is connected and that recording is allowed.");
  EXPECT_FALSE(w->PlayRecButton()->isEnabled());
  // The cycle is back at step 0 and the recording's play button stays disabled, since nothing was
  // recorded.
  EXPECT_EQ(w->Cycle().Step(), 0);
  EXPECT_EQ(frame->GetCurDilgIndx(), 0);  // no move on to the next dialogue
  mode.DeActivate();
}

}  // namespace
}  // namespace NmLrnModeTest
