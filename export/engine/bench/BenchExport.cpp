// MP3 export benchmark, run by scripts/bench.d/export:
//   bench_export APP_DIR LONG.ogg
// Makes a material of 200 dialogues of 3 s spread over LONG (about an hour),
// exports them all with the exporter, and encodes the same PCM (read from the
// sound library with the same chunk rounding, written as a WAV) with the lame
// command at 128 kbit/s CBR for reference. Each side runs three times; the
// fastest run counts. Prints "name: value unit" lines.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "export/engine/CExptMp3SnglMtrlV2.h"
#include "export/engine/LameEncLib.h"
#include "foundation/base/AppFolders.h"
#include "material/facade/IMtrlInfo.h"
#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace {

using NmDll::NmAudioDll::CAudioDllWrapper;
constexpr int kDialogues = 200;
constexpr int kDialogueMs = 3000;
// Dialogues start 18 s apart from 1 s on, so the last (199) begins at 1000 + 199 * 18000 = 3583000
// ms, just under an hour.
constexpr int kStepMs = 18000;
constexpr int kRuns = 3;

// The material is made beside the OGG under its path without the last four characters; answers
// that path, or empty when creating or writing it fails.
QString MakeMtrl(const QString& ogg) {
  const QString path = ogg.chopped(4);
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), 0, kDialogues, "ogg", "mha", 0) != 0)
    return QString();
  for (int i = 0; i < kDialogues; ++i) {
    // Each dialogue spans kDialogueMs from its start, leaving 15 s of unused sound before the next
    // one.
    create->GetFixedCreate()->setDilgBeginMs(i, 1000 + i * kStepMs);
    create->GetFixedCreate()->setDilgEndMs(i, 1000 + i * kStepMs + kDialogueMs);
    create->GetFixedCreate()->setDilgOrigTxt(i, QStringLiteral("Line %1").arg(i));
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

// The exported PCM as a 16-bit WAV; answers its frames (0 on failure).
long long WriteReferenceWav(const QString& ogg, const QString& wav, int* rate) {
  NmDll::NmAudioDll::IAudioProvider* p = CAudioDllWrapper::Intf()->CreateAudioProvider();
  int channels = 0, bits = 0;
  if (p->OpenFile(QFile::encodeName(ogg).constData()) != 0 || p->GetWaveFmt(rate, &channels, &bits) < 0) {
    p->Release(1);
    return 0;
  }
  // 576 frames of 16-bit samples per read, e.g. 2304 bytes for stereo; bytesPerSec also assumes 2
  // bytes per sample.
  const int chunk = 576 * 2 * channels;
  const long long bytesPerSec = 2LL * channels * *rate;
  QByteArray pcm;
  std::vector<char> buf(static_cast<size_t>(chunk));
  for (int i = 0; i < kDialogues; ++i) {
    p->SetPos((1000 + i * kStepMs) / 1000.0);
    // Whole chunks are taken while the bytes so far last under 3 s, so each dialogue rounds up to
    // a chunk: at 44100 Hz stereo (176400 bytes/s) the loop stops once e reaches 529200, after 230
    // chunks of 2304 bytes, 529920 bytes in all.
    for (long long e = 0; e * 1000 / bytesPerSec < kDialogueMs; e += chunk) {
      int got = 0;
      // Reads until the chunk is full; at the end of the file a read of less than one byte stops
      // it and the partial chunk is kept.
      while (got < chunk) {
        const int n = p->Read(buf.data() + got, chunk - got);
        if (n < 1) break;
        got += n;
      }
      pcm.append(buf.data(), got);
    }
  }
  p->Release(1);
  // Appends the n low bytes of v, least significant first, as WAV fields need.
  auto le = [](QByteArray* b, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) b->append(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  // A 44-byte header: RIFF size is 36 + data, an fmt chunk of 16 bytes with format 1, block align
  // 2 * channels and 16 bits, then the data size.
  QByteArray head("RIFF");
  le(&head, static_cast<uint32_t>(36 + pcm.size()), 4);
  head.append("WAVEfmt ");
  le(&head, 16, 4);
  le(&head, 1, 2);
  le(&head, static_cast<uint32_t>(channels), 2);
  le(&head, static_cast<uint32_t>(*rate), 4);
  le(&head, static_cast<uint32_t>(bytesPerSec), 4);
  le(&head, static_cast<uint32_t>(2 * channels), 2);
  le(&head, 16, 2);
  head.append("data");
  le(&head, static_cast<uint32_t>(pcm.size()), 4);
  QFile f(wav);
  // 0 when the file cannot be opened or not every byte is written.
  if (!f.open(QIODevice::WriteOnly) || f.write(head + pcm) != head.size() + pcm.size()) return 0;
  // Frames are bytes divided by the block size of one frame.
  return pcm.size() / (2 * channels);
}

// Seconds from Start until the worker ends, polled every 2 ms; setup is not timed. -1 when setup
// fails, not all 200 dialogues are selected, or the export ends with an error.
double ExportOnce(NmMtrlInfo::IMtrlInfo* mtrl, const QString& out) {
  NmSoundExportMp3::CExptMp3SnglMtrlV2 exporter;
  NmSoundExportMp3::SExportChoices choices;  // marks >= 0: every dialogue
  if (exporter.Initialize(choices) != 0 || exporter.SetMtrl(mtrl) != kDialogues) return -1;
  // Removes the previous run's file so every run writes a new one.
  QFile::remove(out);
  QElapsedTimer t;
  t.start();
  if (exporter.Start(out) != 0) return -1;
  while (exporter.IsExporting()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const double seconds = t.nsecsElapsed() / 1e9;
  if (exporter.GetError() != NmSoundExportMp3::kExportErr_None) {
    std::fprintf(stderr, "%s\n", qPrintable(exporter.GetErrorText()));
    return -1;
  }
  return seconds;
}

// The time includes starting the lame process; a run over 600000 ms (10 minutes) or a nonzero exit
// code counts as a failure (-1).
double LameOnce(const QString& wav, const QString& out) {
  QElapsedTimer t;
  t.start();
  QProcess p;
  p.start("lame", {"--quiet", "-b", "128", "--cbr", wav, out});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
  return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_export APP_DIR LONG.ogg\n");
    return 2;
  }
  const QString appDir = QString::fromLocal8Bit(argv[1]);
  const QString ogg = QDir().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
  NmApp::SetAppFolders(appDir);
  QString error;
  // error is filled only by LameEnc; a failed sound library leaves it empty.
  if (CAudioDllWrapper::Initialize(appDir + "/Quorvel.so") != 0 || !NmSoundExportMp3::LameEnc(&error)) {
    std::fprintf(stderr, "cannot load the libraries %s\n", qPrintable(error));
    return 1;
  }
  const QString path = MakeMtrl(ogg);
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  if (path.isEmpty() || mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) {
    std::fprintf(stderr, "cannot make the material\n");
    return 1;
  }
  QTemporaryDir dir;
  int rate = 0;
  const long long frames = WriteReferenceWav(ogg, dir.filePath("ref.wav"), &rate);
  if (frames == 0) {
    std::fprintf(stderr, "cannot write the reference WAV\n");
    return 1;
  }
  // Starting at 1e9 lets the first real run become the best.
  double best = 1e9, bestLame = 1e9;
  for (int k = 0; k < kRuns; ++k) {
    const double e = ExportOnce(mtrl.get(), dir.filePath("export.mp3"));
    const double l = LameOnce(dir.filePath("ref.wav"), dir.filePath("lame.mp3"));
    if (e < 0 || l < 0) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
    best = std::min(best, e);
    bestLame = std::min(bestLame, l);
  }
  // Sound length from the reference frames, e.g. 200 dialogues of about 3 s give about 600 s, so
  // an export of 6 s prints 100.0 x realtime.
  const double soundSeconds = static_cast<double>(frames) / rate;
  std::printf("export_seconds: %.3f s\n", best);
  std::printf("export_lame_seconds: %.3f s\n", bestLame);
  // Above 1 means the exporter took longer than the lame command.
  std::printf("export_ratio: %.3f x\n", best / bestLame);
  std::printf("export_speed: %.1f x realtime\n", soundSeconds / best);
  mtrl->CloseMtrl();
  CAudioDllWrapper::Uninitialize();
  return 0;
}
