/*
 * Tests the sound-library wrapper against the test libraries in VP_TESTLIB_DIR, and tests the
 * code-to-message mapping. Each failing library must give -1, exactly one error box and nothing
 * loaded. A good one must load, run Init once, route its log through the sink and unload on
 * Uninitialize, and an Init failure must be returned with the library kept. The message test
 * checks each code against its expected text, where an empty text means no box.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "foundation/dbglog/DbgLog.h"
#include "medialibs/testlibs/TestLibState.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"
#include "tests/support/TestSupport.h"

using NmDll::NmAudioDll::CAudioDllWrapper;
using testing::StartsWith;

namespace {

const QString kLibDir = QStringLiteral(VP_TESTLIB_DIR "/");

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  // A log that cannot be read or does not exist yet reads as empty, so contains() is simply false
  // until the line is written.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(AudioDllWrapper, RefusesBadLibrariesAndLeavesNothingLoaded) {
  struct SCase {
    QString file;
    std::string box;  // start of the box text
  };
  const SCase cases[] = {
      {"missing.so",
       "Cannot load dll \"" + (kLibDir + "missing.so").toStdString() + "\"!\n2:No such file or directory"},
      {"testlib_noentry.so", "Canot get interface \"AudioGetIntf\"!\n"},
      {"testlib_audio_v1.so",
       "Incorrect version of dll \"" + (kLibDir + "testlib_audio_v1.so").toStdString() + "\"!\n"},
  };
  for (const SCase& c : cases) {
    NmTest::CRecordingErrorSink sink;
    EXPECT_EQ(CAudioDllWrapper::Initialize(kLibDir + c.file), -1) << c.file.toStdString();
    ASSERT_EQ(sink.boxes.size(), 1u) << c.file.toStdString();
    EXPECT_EQ(sink.boxes[0].title, "Error");
    EXPECT_THAT(sink.boxes[0].text.toStdString(), StartsWith(c.box));
    EXPECT_FALSE(CAudioDllWrapper::IsLoaded());
    EXPECT_EQ(CAudioDllWrapper::Intf(), nullptr);
  }
  // The v1 library's recorded state shows that its Init never ran, because the version check
  // refuses it first.
  STestLibState* v1 = OpenTestLibState(VP_TESTLIB_DIR "/testlib_audio_v1.so");
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v1->initCalls, 0);
}

TEST(AudioDllWrapper, LoadsRunsAndUnloadsAGoodLibrary) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString logPath = tmp.path() + "/appdbg.log";
  // The log goes to a file of its own, so the sink's output can be read back.
  ASSERT_EQ(NmDbg::DbgLog().OpenLogFile(QFile::encodeName(logPath).constData()), 0);

  STestLibState* state = OpenTestLibState(VP_TESTLIB_DIR "/testlib_audio.so");
  ASSERT_NE(state, nullptr);
  NmTest::CRecordingErrorSink sink;
  ASSERT_EQ(CAudioDllWrapper::Initialize(kLibDir + "testlib_audio.so"), 0);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_TRUE(CAudioDllWrapper::IsLoaded());
  ASSERT_NE(CAudioDllWrapper::Intf(), nullptr);
  EXPECT_EQ(static_cast<void*>(CAudioDllWrapper::Intf()->CreateFilePlayer()), &state->objects[0]);
  EXPECT_EQ(state->initCalls, 1);
  ASSERT_NE(state->logSink, nullptr);

  // The sink writes into the sound library's category: its minimum level is 2,
  // its base indent 2, and the sink adds 2 more.
  state->logSink->Log(1, "not written");
  // The level-1 line above is dropped below the minimum; level 2 is written after four tabs, with
  // its two strings joined by a space.
  state->logSink->Log(2, "open", "file.ogg\n");
  // Polled with WaitFor, since the line need not be in the file the moment Log returns.
  EXPECT_TRUE(NmTest::WaitFor([&] { return ReadFile(logPath).contains("\t\t\t\topen file.ogg\n"); }));
  EXPECT_FALSE(ReadFile(logPath).contains("not written"));

  // A second Initialize is refused before anything is loaded again, so Init has still run only
  // once.
  EXPECT_EQ(CAudioDllWrapper::Initialize(kLibDir + "testlib_audio.so"), -1);  // already loaded
  EXPECT_EQ(state->initCalls, 1);

  CAudioDllWrapper::Uninitialize();
  EXPECT_EQ(state->uninitCalls, 1);
  EXPECT_FALSE(CAudioDllWrapper::IsLoaded());
  EXPECT_EQ(CAudioDllWrapper::Intf(), nullptr);
  NmDbg::DbgLog().CloseLogFile();
}

TEST(AudioDllWrapper, InitFailureIsReturnedAndTheLibraryStays) {
  STestLibState* state = OpenTestLibState(VP_TESTLIB_DIR "/testlib_audio.so");
  ASSERT_NE(state, nullptr);
  state->initResult = 0x20000006;
  EXPECT_EQ(CAudioDllWrapper::Initialize(kLibDir + "testlib_audio.so"), 0x20000006);
  EXPECT_TRUE(CAudioDllWrapper::IsLoaded());
  // Unloaded here, since the wrapper's state is process-wide and a library left loaded would make
  // later Initialize calls refuse with -1.
  CAudioDllWrapper::Uninitialize();
  EXPECT_EQ(state->uninitCalls, 1);
}

TEST(AudioErrorBox, TextsOfPlayerAndOutputCodes) {
  const std::pair<int, const char*> cases[] = {
      {0x20000000, "Unknown error!"},
      {0x20000001, "Cannot find the audio file:\n  \"/m/a.ogg\"!"},
      {0x20400001, "Cannot find the audio file:\n  \"/m/a.ogg\"!"},
      {0x20400005, "Cannot support this type of audio file:\n  \"/m/a.ogg\"!"},
      {0x20000007, "Cannot open the default wave out device!"},
      {0x20400006, ""},  // the output codes stop at 5
      {0x20000008, ""},
      {-1, ""},
  };
  for (const auto& [code, text] : cases) {
    NmTest::CRecordingErrorSink sink;
    // A non-empty expected text means true and one box with exactly that text; an empty one means
    // false and no box.
    EXPECT_EQ(NmDll::NmAudioDll::ShowAudioErrorBox(code, "/m/a.ogg"), *text != 0) << std::hex << code;
    ASSERT_EQ(sink.boxes.size(), *text ? 1u : 0u) << std::hex << code;
    if (*text) {
      EXPECT_EQ(sink.boxes[0].text, text) << std::hex << code;
    }
  }
}
