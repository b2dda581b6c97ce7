/*
 * Function-local statics make the library load, the speech file and its decoded samples happen
 * once per process and be shared by every test that asks for them. DiskOutput and Find help tests
 * that compare what the disk output wrote with the speech's samples.
 */
#include "playback/testsupport/SoundTestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmPlaySoundTest {

using NmDll::NmAudioDll::CAudioDllWrapper;

bool LoadSoundLibrary() {
  // Initialize answering 0 means success; the result is kept, so a failed load is never retried.
  static const bool loaded = CAudioDllWrapper::Initialize(NmTest::AppDir() + "/Quorvel.so") == 0;
  return loaded;
}

QString SpeechPath() {
  // The static directory lives until the process exits, so the speech file stays on disk for later
  // tests.
  static QTemporaryDir dir;
  static const QString path = NmTest::MakeSpeech(dir.path(), "speech", NmTest::DefaultSpeechText());
  return path;
}

const std::vector<int16_t>& SpeechPcm() {
  static const std::vector<int16_t> pcm = [] {
    std::vector<int16_t> all;
    // Without the library the empty result is kept just the same.
    if (!LoadSoundLibrary()) return all;
    NmDll::NmAudioDll::IAudioProvider* p = CAudioDllWrapper::Intf()->CreateAudioProvider();
    if (p->OpenFile(QFile::encodeName(SpeechPath()).constData()) == 0) {
      std::vector<int16_t> buf(4096);
      int n;
      while ((n = p->Read(reinterpret_cast<char*>(buf.data()), 8192)) > 0)
        all.insert(all.end(), buf.begin(), buf.begin() + n / 2);
    }
    p->Release(1);
    return all;
  }();
  return pcm;
}

QString DiskOutput(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name + ".raw");
  // Points SDL's disk audio driver at this raw file; it has to be set before the output is opened.
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
  return path;
}

// Skips the leading zeros of ref, looks in out from `from` onward for up to 400 samples starting
// at ref's first non-zero sample, and returns where ref itself would start. Example: 10 leading
// zeros and a match at 510 give 500. A match earlier than the zero lead, an all-zero ref or a
// negative from gives -1.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from) {
  const auto first = std::find_if(ref.begin(), ref.end(), [](int16_t s) { return s != 0; });
  if (first == ref.end() || from < 0) return -1;
  const auto lead = first - ref.begin();
  const auto last = first + std::min<std::ptrdiff_t>(400, ref.end() - first);
  const auto at = std::search(out.begin() + std::min<size_t>(out.size(), static_cast<size_t>(from)),
                              out.end(), first, last);
  if (at == out.end() || at - out.begin() < lead) return -1;
  return (at - out.begin()) - lead;
}

}  // namespace NmPlaySoundTest
