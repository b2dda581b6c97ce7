// A whole imitation cycle in real time on SDL's disk driver: the dialogue is
// heard, the recording comes from a file, is drawn, and is heard back.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "display/waveform/FAudioDraw.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "playback/imitate/tests/ImitateTestEnv.h"
#include "settings/CSettingPlayCtrl.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmImitateTest {
namespace {

using NmDisplayAudio::NmComm::FAudioDraw;
using NmPlaySound::TPlaySoundImitateV2;

constexpr int kRate = 22050;

TEST(ImitateRealtime, RecordsFromTheMicrophoneFileShowsItAndPlaysItBack) {
  ASSERT_TRUE(LoadSoundLibrary());
  const std::vector<int16_t>& speech = SpeechPcm();
  // Over 8 s of speech is needed: the microphone takes everything from 5 s on, and the dialogue is
  // 1000-2000 ms.
  ASSERT_GT(speech.size(), kRate * 8u);
  QTemporaryDir dir;
  // The "microphone": speech from 5 s on.
  const std::vector<int16_t> mic(speech.begin() + kRate * 5, speech.end());
  QFile in(dir.filePath("mic.raw"));
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  // Samples are 16-bit, so the byte count is twice the sample count.
  in.write(reinterpret_cast<const char*>(mic.data()), static_cast<qint64>(mic.size() * 2));
  in.close();
  // SDL's disk driver reads its capture from this file, so the recording is exactly the mic
  // samples from their first one.
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(in.fileName()));
  // The players hold the device only while they play, and the disk driver
  // starts its file anew at each opening: one file for each.
  const QString rawPath = dir.filePath("raw.raw"), backPath = dir.filePath("back.raw");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawPath));

  std::vector<int16_t> recorded;
  {
    NmSettingPlayCtrl::CSettingPlayCtrlDilg ctrl(1, 0);
    TPlaySoundImitateV2 w;
    w.resize(760, 320);
    w.show();
    w.iSetPlayCtrl(&ctrl);
    ASSERT_EQ(w.iInitialize(), 0);
    ASSERT_EQ(w.iOpenFile(SpeechPath()), 0);
    int ended = 0;
    QObject::connect(&w, &TPlaySoundImitateV2::sigPlayEnded, [&] { ++ended; });
    // A 1000 ms range gives R = trunc(1.2 × 1000) = 1200 ms.
    ASSERT_EQ(w.iPlay(1000, 2000), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return w.StateText() == "Recording"; }, 10000));
    // Switched only once recording has begun, so the dialogue's playing stays in raw.raw and the
    // later play-back goes to back.raw.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(backPath));
    EXPECT_EQ(w.RecWave()->Display()->State(), FAudioDraw::kState_Drawing);
    ASSERT_TRUE(NmTest::WaitFor([&] { return ended == 1; }, 20000));
    EXPECT_EQ(w.StateText(), "Stopped");

    FAudioDraw* rec = w.RecWave()->Display();
    EXPECT_EQ(rec->State(), FAudioDraw::kState_Complete);
    EXPECT_EQ(rec->ColumnsDrawn(), rec->Columns().ColumnCount());
    NmDataBuf::CExpDataBufMem* store = w.RecWave()->Player().Data();
    // The recorder ran R + 692 ms = 1892 ms, to the frame.
    EXPECT_EQ(store->GetStored(), int64_t{1892} * kRate / 1000 * 2);
    // Rewind first, so that Read starts at the first stored byte rather than where storing
    // stopped.
    store->Rewind();
    recorded.resize(static_cast<size_t>(store->GetSize() / 2));
    store->Read(recorded.data(), store->GetSize());
    EXPECT_EQ(w.iTerminate(), 0);
  }
  ASSERT_FALSE(recorded.empty());
  // The recording must match the mic file's beginning sample for sample, with nothing dropped or
  // shifted.
  EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), mic.begin()));

  // Heard: the dialogue, then exactly the first R + 100 ms of the recording.
  struct {
    QString path;
    std::vector<int16_t> ref;
  } heard[] = {{rawPath, {speech.begin() + kRate, speech.begin() + kRate * 2}},
               {backPath, {recorded.begin(), recorded.begin() + kRate * 13 / 10}}};
  for (const auto& h : heard) {
    SCOPED_TRACE(h.path.toStdString());
    const std::vector<int16_t> out = NmTest::ReadRawS16(h.path);
    // A negative result means the reference is nowhere in the output.
    const int64_t at = Find(out, h.ref, 0);
    ASSERT_GE(at, 0);
    // Checked before the comparison so that std::equal never reads past the end of out.
    ASSERT_LE(static_cast<size_t>(at) + h.ref.size(), out.size());
    EXPECT_TRUE(std::equal(h.ref.begin(), h.ref.end(), out.begin() + at));
    // Anything non-zero after the reference would be sound beyond the range's end.
    EXPECT_TRUE(std::all_of(out.begin() + at + h.ref.size(), out.end(), [](int16_t v) { return v == 0; }))
        << "sound after the end";
  }
}

// The ranges end at frame counts that truncate unevenly. For example, 4321-4322 gives frames 95278
// to 95300, only 22 frames.
TEST(ImitateRealtime, RangesOfAwkwardLengthsPlayToTheirLastFrame) {
  ASSERT_TRUE(LoadSoundLibrary());
  const std::vector<int16_t>& speech = SpeechPcm();
  QTemporaryDir dir;
  TPlaySoundImitateV2 w;
  w.resize(760, 320);
  w.show();
  ASSERT_EQ(w.iInitialize(), 0);
  ASSERT_EQ(w.iOpenFile(SpeechPath()), 0);
  for (const auto& [b, e] : {std::pair{500, 3275}, {1234, 1317}, {2001, 2998}, {4321, 4322}}) {
    SCOPED_TRACE(testing::Message() << b << "-" << e);
    // Each range is written to a file of its own, named after its begin.
    const QString out = dir.filePath(QString("raw%1.raw").arg(b));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
    // The range is only set here; the "Play Raw" click is what plays it.
    ASSERT_EQ(w.iSeek(b, e), 0);
    w.PlayRawButton()->click();
    ASSERT_TRUE(NmTest::WaitFor([&] { return w.Cycle().Step() == 3 && !w.RawWave()->IsPlaying(); }, 10000));
    // Waiting for the player's own state as well means the file is complete before it is read.
    ASSERT_TRUE(NmTest::WaitFor(
        [&] { return w.RawWave()->Player().GetState() != NmPlaySound::CMemPlayer::kState_Playing; }, 5000));
    // The frame bounds use the same truncating ms × rate / 1000 as above.
    const std::vector<int16_t> ref(speech.begin() + int64_t{b} * kRate / 1000,
                                   speech.begin() + int64_t{e} * kRate / 1000);
    const std::vector<int16_t> heard = NmTest::ReadRawS16(out);
    const int64_t at = Find(heard, ref, 0);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), heard.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), heard.begin() + at));
  }
  EXPECT_EQ(w.iTerminate(), 0);
}

}  // namespace
}  // namespace NmImitateTest
