/*
 * Shared helpers for the Quorvel tests. Lib() loads the library table on its first call, hooks the
 * log sink in before Init, and every later helper goes through it. Speech caches generated files
 * by their parameters. StraightDecode decodes a whole file with the library's own provider. Align
 * and Find locate a reference signal inside captured output.
 */
#include "medialibs/quorvel/tests/QuorvelTestLib.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>
#include "medialibs/testsupport/RuntimeLibLoader.h"

#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmQuorvelTest {

using namespace NmDll::NmAudioDll;

CLogSink& Sink() {
  static CLogSink sink;
  return sink;
}

const SAudioDllIntf* Lib() {
  // A function-local static initialiser runs once, so a failed load stays null for the whole
  // program and each test checks Lib() against nullptr.
  static const SAudioDllIntf* table = [] {
    const SAudioDllIntf* t = NmLibTest::LoadTable<SAudioDllIntf>("Quorvel.so", "AudioGetIntf");
    if (t) {
      t->SetLogCallback(&Sink());
      t->Init();
    }
    return t;
  }();
  return table;
}

QString Speech(const QString& baseName, int rate, int channels, const QString& ext) {
  static QTemporaryDir dir;
  static std::map<QString, QString> made;
  // The key doubles as the file name once its dot is replaced: "mic", 22050, 1, "ogg" gives
  // mic_22050_1.ogg and name mic_22050_1_ogg.
  const QString key = QString("%1_%2_%3.%4").arg(baseName).arg(rate).arg(channels).arg(ext);
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  const QString path =
      NmTest::MakeSpeech(dir.path(), QString(key).replace('.', '_'), NmTest::DefaultSpeechText(),
                         NmTest::SSpeechFormat{rate, channels, ext});
  made[key] = path;
  return path;
}

std::vector<int16_t> StraightDecode(const QString& path, int* rate, int* channels) {
  std::vector<int16_t> pcm;
  IAudioProvider* p = Lib()->CreateAudioProvider();
  p->Init();
  if (p->OpenFile(QFile::encodeName(path).constData()) == 0) {
    int r = 0, c = 0, b = 0;
    p->GetWaveFmt(&r, &c, &b);
    if (rate) *rate = r;
    if (channels) *channels = c;
    std::vector<int16_t> buf(3000);
    int n;
    // Read reports bytes: 6000 bytes fill the 3000-sample buffer exactly, and n / 2 samples are
    // appended each round.
    while ((n = p->Read(reinterpret_cast<char*>(buf.data()), 6000)) > 0)
      pcm.insert(pcm.end(), buf.begin(), buf.begin() + n / 2);
  }
  p->Uninit();
  p->Release(1);
  return pcm;
}

int64_t Align(const std::vector<int16_t>& out, const std::vector<int16_t>& ref) {
  auto nz = [](const std::vector<int16_t>& v) {
    auto it = std::find_if(v.begin(), v.end(), [](int16_t s) { return s != 0; });
    return it == v.end() ? int64_t{-1} : static_cast<int64_t>(it - v.begin());
  };
  const int64_t j = nz(out), k = nz(ref);
  // If j < k, out's sound starts earlier than ref's, and no non-negative offset can place ref
  // there.
  if (j < 0 || k < 0 || j < k) return -1;
  return j - k;
}

int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from) {
  const auto first = std::find_if(ref.begin(), ref.end(), [](int16_t s) { return s != 0; });
  if (first == ref.end() || from < 0) return -1;
  const auto lead = first - ref.begin();
  // At most 400 samples are matched, fewer when ref ends sooner; lead is taken off the hit so the
  // result points at ref's start, not at its first non-zero sample.
  const auto last = first + std::min<std::ptrdiff_t>(400, ref.end() - first);
  const auto at = std::search(out.begin() + std::min<size_t>(out.size(), static_cast<size_t>(from)),
                              out.end(), first, last);
  if (at == out.end() || at - out.begin() < lead) return -1;
  return (at - out.begin()) - lead;
}

}  // namespace NmQuorvelTest
