/*
 * Runs the three creation-library wrappers through one shared table against test libraries. It
 * checks loading on first request, the error boxes for a missing file or a missing export,
 * unloading, and the error-text lookups for each context. Each wrapper is reached only through its
 * static functions, so its loaded state outlives a loop case. Each case therefore ends with
 * unload, so the next test starts with the wrapper unloaded.
 */
#include <gmock/gmock.h>

#include <functional>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "medialibs/testlibs/TestLibState.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

using namespace NmDll;
using testing::StartsWith;

namespace {

// The test library folder comes from VP_TESTLIB_DIR, with a trailing slash so that file names can
// be appended directly.
const QString kLibDir = QStringLiteral(VP_TESTLIB_DIR "/");

// One wrapper seen through its static functions; Create asks for the first object.
struct SWrapper {
  const char* name;
  const char* goodLib;
  const char* exportName;
  std::function<void(const QString&)> setPath;
  std::function<void*()> create;
  // Null for the text loader, which has a single factory; the good-library test then skips the
  // second object.
  std::function<void*()> createSecond;
  std::function<void()> unload;
  std::function<bool()> isLoaded;
};

// exportName is the symbol each wrapper looks up, and it is matched against the start of the
// missing-export error text.
std::vector<SWrapper> Wrappers() {
  using NmFFmpeg::CFfmpegAudioWrapper;
  using NmTxtSubsLoader::CTxtSubLoaderDllWrapper;
  using NmVobSubDll::CVobSubLoaderDllWrapper;
  return {
      {"ffmpeg", "testlib_ffmpeg.so", "GetConverterIntf", CFfmpegAudioWrapper::SetDllPath,
       [] { return static_cast<void*>(CFfmpegAudioWrapper::CreateConverter()); },
       [] { return static_cast<void*>(CFfmpegAudioWrapper::CreateAudioProvider()); },
       CFfmpegAudioWrapper::UnloadDll, CFfmpegAudioWrapper::IsLoaded},
      {"txtsub", "testlib_txtsub.so", "GetIntf", CTxtSubLoaderDllWrapper::SetDllPath,
       [] { return static_cast<void*>(CTxtSubLoaderDllWrapper::CreateLoader()); }, nullptr,
       CTxtSubLoaderDllWrapper::UnloadDll, CTxtSubLoaderDllWrapper::IsLoaded},
      {"vobsub", "testlib_vobsub.so", "GetIntf", CVobSubLoaderDllWrapper::SetDllPath,
       [] { return static_cast<void*>(CVobSubLoaderDllWrapper::CreateVobSubLoader()); },
       [] { return static_cast<void*>(CVobSubLoaderDllWrapper::CreateDvdRipper()); },
       CVobSubLoaderDllWrapper::UnloadDll, CVobSubLoaderDllWrapper::IsLoaded},
  };
}

}  // namespace

TEST(CreationDllWrappers, MissingFileIsTriedAgainAtEachRequest) {
  for (const SWrapper& w : Wrappers()) {
    NmTest::CRecordingErrorSink sink;
    const QString path = kLibDir + "missing.so";
    w.setPath(path);
    EXPECT_EQ(w.create(), nullptr) << w.name;
    // Two requests give two boxes: a file that failed to load is not remembered, so the next
    // request tries to open it again.
    EXPECT_EQ(w.create(), nullptr) << w.name;
    ASSERT_EQ(sink.boxes.size(), 2u) << w.name;
    for (const auto& box : sink.boxes)
      EXPECT_THAT(box.text.toStdString(), StartsWith("Cannot load dll \"" + path.toStdString() + "\"!\n"))
          << w.name;
    EXPECT_FALSE(w.isLoaded()) << w.name;
    w.unload();
  }
}

TEST(CreationDllWrappers, MissingExportIsReportedOnceAndFactoriesGiveNull) {
  for (const SWrapper& w : Wrappers()) {
    NmTest::CRecordingErrorSink sink;
    w.setPath(kLibDir + "testlib_noentry.so");
    EXPECT_EQ(w.create(), nullptr) << w.name;
    // The library itself opened, so the second request raises no new box. Only one box is
    // expected, and IsLoaded stays true until unload.
    EXPECT_EQ(w.create(), nullptr) << w.name;
    ASSERT_EQ(sink.boxes.size(), 1u) << w.name;
    EXPECT_THAT(sink.boxes[0].text.toStdString(),
                StartsWith(std::string("Canot get interface \"") + w.exportName + "\"!\n"))
        << w.name;
    EXPECT_TRUE(w.isLoaded()) << w.name;
    w.unload();
    EXPECT_FALSE(w.isLoaded()) << w.name;
  }
}

TEST(CreationDllWrappers, GoodLibraryLoadsOnceOnFirstRequestAndUnloads) {
  for (const SWrapper& w : Wrappers()) {
    NmTest::CRecordingErrorSink sink;
    // OpenTestLibState exposes the test library's call counters and object slots, and the
    // factories must hand back the addresses of those slots unchanged.
    STestLibState* state = OpenTestLibState((kLibDir + w.goodLib).toLocal8Bit().constData());
    ASSERT_NE(state, nullptr) << w.name;
    w.setPath(kLibDir + w.goodLib);
    EXPECT_FALSE(w.isLoaded()) << w.name;  // nothing before the first request
    EXPECT_EQ(state->initCalls, 0) << w.name;

    // The first request loads the library, calls its init and installs a non-null log sink. Later
    // requests reuse the loaded library, so both counters stay at one.
    EXPECT_EQ(w.create(), &state->objects[0]) << w.name;
    if (w.createSecond) {
      EXPECT_EQ(w.createSecond(), &state->objects[1]) << w.name;
    }
    EXPECT_EQ(w.create(), &state->objects[0]) << w.name;
    EXPECT_TRUE(sink.boxes.empty()) << w.name;
    EXPECT_EQ(state->initCalls, 1) << w.name;
    EXPECT_EQ(state->setLogCalls, 1) << w.name;
    EXPECT_NE(state->logSink, nullptr) << w.name;

    // Unloading calls uninit once and sets the log sink a second time, to null.
    w.unload();
    EXPECT_FALSE(w.isLoaded()) << w.name;
    EXPECT_EQ(state->uninitCalls, 1) << w.name;
    EXPECT_EQ(state->setLogCalls, 2) << w.name;  // cleared before unloading
    EXPECT_EQ(state->logSink, nullptr) << w.name;
  }
}

TEST(CreationDllWrappers, TextLoaderIsDestroyedThroughItsLibrary) {
  using NmTxtSubsLoader::CTxtSubLoaderDllWrapper;
  STestLibState* state = OpenTestLibState(VP_TESTLIB_DIR "/testlib_txtsub.so");
  ASSERT_NE(state, nullptr);
  CTxtSubLoaderDllWrapper::SetDllPath(kLibDir + "testlib_txtsub.so");
  NmTxtSubsLoader::ITxtSubLoader* loader = CTxtSubLoaderDllWrapper::CreateLoader();
  ASSERT_NE(loader, nullptr);
  // DestroyLoader hands the object back to the library that made it.
  CTxtSubLoaderDllWrapper::DestroyLoader(loader);
  EXPECT_EQ(state->objects[1], 1);  // the library saw its own loader come back
  CTxtSubLoaderDllWrapper::UnloadDll();
}

TEST(CreationErrorTexts, LookupByContext) {
  EXPECT_EQ(FfmpegErrorText(0x3000003), "AudioConvert: Unupported file formate.");
  EXPECT_EQ(FfmpegErrorText(0x3000013), "AudioConvert: Decoding error.");
  // A code with no entry in its table gives an empty string; so do kDvdRipStoppedByUser and 266251
  // for the ripper.
  EXPECT_EQ(FfmpegErrorText(0x3000014), "");
  // The same code means different things to the two subtitle loaders.
  EXPECT_EQ(TxtSubLoaderErrorText(0x40001), "Have no input file!");
  EXPECT_EQ(VobSubLoaderErrorText(0x40001), "Internal dll error.");
  EXPECT_EQ(TxtSubLoaderErrorText(0x40003), "");
  EXPECT_EQ(VobSubLoaderErrorText(0x4000a), "Cannot process .rar file.");
  EXPECT_EQ(DvdRipperErrorText(266243),
            "No disc found\n Put DVD disc into drive, click SearchDVD button again.");
  EXPECT_EQ(DvdRipperErrorText(kDvdRipStoppedByUser), "");
  EXPECT_EQ(DvdRipperErrorText(266251), "");
  EXPECT_EQ(DvdRipperErrorText(266268), "No vob subtitles exists.");
}
