/*
 * Supports the Zendrof tests: it loads the library's function table once, builds each fixture film
 * once in a single temporary folder by running the ffmpeg command, and produces reference PCM
 * through ffmpeg, ffprobe and libvorbisfile to compare with what the provider and converter give.
 * Fixture calls itself: every film first needs the "speech" WAV, and "cut" and "head" first need
 * "mkv". CRecordingCallback takes every record and every read under one mutex, and its getters
 * hand back copies. Convert drives a converter through its setters in a fixed order, waits for it
 * to finish and answers the last finished code.
 */
#include "medialibs/zendrof/tests/ZendrofTestLib.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <map>
#include "medialibs/testsupport/RuntimeLibLoader.h"

#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmZendrofTest {

using namespace NmDll::NmFFmpeg;

// The level is dropped and texts are joined with no separator; tests search the whole text for a
// phrase such as "damaged packet".
int CRecordingCallback::Log(int, const char* text) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Log += text;
  return 0;
}

int CRecordingCallback::Progress(double fraction) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Progress.push_back(fraction);
  return 0;
}

// Codes are kept in arrival order; Convert takes the last one as the result.
int CRecordingCallback::Finished(int code) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Finished.push_back(code);
  return 0;
}

// A copy is returned, so the caller can inspect it while the converter goes on reporting under the
// lock.
std::vector<double> CRecordingCallback::Progresses() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Progress;
}

std::vector<int> CRecordingCallback::FinishedCodes() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Finished;
}

std::string CRecordingCallback::LogText() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Log;
}

// The lambda runs once, on the first call; a null table from a failed load is kept and returned on
// every later call, with no second attempt.
const SFfmpegDllIntf* Lib() {
  static const SFfmpegDllIntf* table = [] {
    const SFfmpegDllIntf* t = NmLibTest::LoadTable<SFfmpegDllIntf>("Zendrof.so", "GetConverterIntf");
    if (t) {
      // The library-wide log callback is cleared before Init; tests collect log text through each
      // object's own SetCallback.
      t->SetLogCallback(nullptr);
      t->Init();
    }
    return t;
  }();
  return table;
}

namespace {

// One folder for the whole test program, made on first use; it is removed when static objects are
// destroyed at exit.
QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// Answers the program's standard output, or an empty array when it does not start within 10 s or
// ends by crashing or with a non-zero code; only the non-zero or crash case adds a test failure
// carrying its standard error.
QByteArray Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return {};
  // Closing standard input gives the child end of input at once, so a program that reads it is not
  // left waiting.
  p.closeWriteChannel();
  QByteArray out;
  while (p.state() != QProcess::NotRunning) {
    p.waitForReadyRead(1000);
    out += p.readAllStandardOutput();
  }
  // Picks up output that arrived between the last wait and the exit.
  out += p.readAllStandardOutput();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << qPrintable(program) << " " << qPrintable(args.join(' ')) << ": "
                  << p.readAllStandardError().constData();
    return {};
  }
  return out;
}

// "-y" lets a command write over a file of the same name; the result is not checked here, since
// Fixture tests that the file exists.
void Ffmpeg(const QStringList& args) { Run("ffmpeg", QStringList{"-v", "error", "-y"} + args); }

// A 12-second black 64x48 picture at 25 frames per second; as the first input it is stream 0:v of
// each film fixture.
const QStringList kPicture{"-f", "lavfi", "-i", "color=c=black:s=64x48:r=25:d=12"};

}  // namespace

QString TempPath(const QString& name) { return Dir().filePath(name); }

// Each result, an empty or missing path included, is stored by name, so a fixture is made and a
// failure reported at most once; an unknown name gives an empty path and a failure.
QString Fixture(const QString& name) {
  static std::map<QString, QString> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  QString path;
  if (name == "speech") {
    path = NmTest::MakeSpeech(Dir().path(), "speech", NmTest::DefaultSpeechText(), {48000, 2, "wav"});
  } else {
    const QString speech = Fixture("speech");
    if (name == "mkv" || name == "mp4") {
      path = TempPath("film." + name);
      Ffmpeg(kPicture + QStringList{"-i", speech, "-c:v", "mpeg4", "-c:a", "aac", path});
    } else if (name == "avi") {
      path = TempPath("film.avi");
      Ffmpeg(kPicture + QStringList{"-i", speech, "-c:v", "mpeg4", "-c:a", "libmp3lame", path});
    } else if (name == "mpg") {
      path = TempPath("film.mpg");
      // "-itsoffset 0.7" delays the speech input's timestamps by 0.7 s, the value LeadIn answers
      // for "mpg".
      Ffmpeg(kPicture + QStringList{"-itsoffset", "0.7", "-i", speech, "-c:v", "mpeg2video", "-c:a", "mp2",
                                    "-f", "mpeg", path});
    } else if (name == "two") {
      path = TempPath("two.mkv");
      // Inputs are 0 the picture, 1 the speech, 2 an 8-second 1 kHz tone; the maps make audio
      // stream 0 the speech and audio stream 1 the tone.
      Ffmpeg(kPicture + QStringList{"-i", speech, "-f", "lavfi", "-i", "sine=f=1000:r=44100:d=8", "-map",
                                    "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a", "aac",
                                    path});
    } else if (name == "video") {
      path = TempPath("video.mkv");
      Ffmpeg(kPicture + QStringList{"-c:v", "mpeg4", path});
    } else if (name == "long") {
      path = TempPath("long.flac");
      Ffmpeg({"-f", "lavfi", "-i", "sine=f=300:r=22050:d=600", path});
    } else if (name == "cut" || name == "head") {
      // "cut" keeps the first in.size() / 2 bytes of the mkv, "head" its first 300; a failed open
      // leaves no file and the check below reports it.
      QFile in(Fixture("mkv"));
      path = TempPath(name + ".mkv");
      QFile out(path);
      if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.read(name == "cut" ? in.size() / 2 : 300));
    } else if (name == "garbage") {
      path = TempPath("garbage.avi");
      QFile out(path);
      if (out.open(QIODevice::WriteOnly)) {
        // 20000 bytes, each the top eight bits of a linear congruential state; the fixed seed
        // gives the same bytes on every run.
        QByteArray bytes(20000, 0);
        uint32_t x = 12345;
        for (char& c : bytes) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
        out.write(bytes);
      }
    }
  }
  if (path.isEmpty() || !QFile::exists(path)) ADD_FAILURE() << "cannot make fixture " << qPrintable(name);
  made[name] = path;
  return path;
}

double StartTime(const QString& path, const QString& stream) {
  return QString::fromUtf8(Run("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                                           "stream=start_time", "-of", "csv=p=0", path}))
      .split(QRegularExpression("[,\\s]"))
      .first()
      .toDouble();
}

double LeadIn(const QString& name) { return name == "mpg" ? 0.7 : 0.0; }

// Little-endian, signed, 16-bit words are asked from ov_read and copied straight into the samples;
// a failed open leaves rate 0 and no samples.
SPcm ReadOgg(const QString& path) {
  SPcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(QFile::encodeName(path).constData(), &vf) != 0) return pcm;
  const vorbis_info* info = ov_info(&vf, -1);
  pcm.rate = static_cast<int>(info->rate);
  pcm.channels = info->channels;
  char buf[8192];
  int section = 0;
  long n;
  while ((n = ov_read(&vf, buf, sizeof(buf), 0, 2, 1, &section)) > 0) {
    const size_t at = pcm.samples.size();
    // ov_read answers bytes, so n / 2 samples are added; the loop stops at 0 (end) or a negative
    // error, keeping what was read.
    pcm.samples.resize(at + static_cast<size_t>(n) / 2);
    std::memcpy(pcm.samples.data() + at, buf, static_cast<size_t>(n));
  }
  ov_clear(&vf);
  return pcm;
}

// ffprobe prints e.g. "48000,2": rate 48000 and channels min(2, 2); a non-zero rate or channels
// argument replaces the probed one, and more than two channels are asked as two.
SPcm FfmpegDecode(const QString& path, int audioIndex, int rate, int channels) {
  const QString probe = QString::fromUtf8(
      Run("ffprobe", {"-v", "error", "-select_streams", QString("a:%1").arg(audioIndex), "-show_entries",
                      "stream=sample_rate,channels", "-of", "csv=p=0", path}));
  const QStringList parts = probe.trimmed().split(',');
  SPcm pcm;
  // No stream a:audioIndex gives output without a comma, so an empty PCM with rate 0 comes back.
  if (parts.size() < 2) return pcm;
  pcm.rate = rate ? rate : parts[0].toInt();
  pcm.channels = channels ? channels : std::min(parts[1].toInt(), 2);
  const QByteArray raw =
      Run("ffmpeg", {"-v", "error", "-i", path, "-map", QString("0:a:%1").arg(audioIndex), "-ar",
                     QString::number(pcm.rate), "-ac", QString::number(pcm.channels), "-f", "s16le", "-"});
  // An odd byte count drops its last byte.
  pcm.samples.resize(static_cast<size_t>(raw.size()) / 2);
  std::memcpy(pcm.samples.data(), raw.constData(), pcm.samples.size() * 2);
  return pcm;
}

// Nothing open makes GetOutputFormat fail, which answers an empty PCM with rate 0.
SPcm ProviderRead(IFFmpegAudioProvider* p) {
  SPcm pcm;
  int bits = 0;
  if (p->GetOutputFormat(&pcm.rate, &pcm.channels, &bits) != 0) return pcm;
  std::vector<int16_t> buf(4096);
  int n;
  // 8190 bytes is 4095 samples, fewer than the 4096 the buffer holds and not a whole number of
  // stereo frames; whatever byte count Read answers is appended as n / 2 samples.
  while ((n = p->Read(reinterpret_cast<char*>(buf.data()), 8190)) > 0)
    pcm.samples.insert(pcm.samples.end(), buf.begin(), buf.begin() + n / 2);
  // The loop also stops on a negative Read; this check fails the test in that case.
  EXPECT_EQ(n, 0);
  return pcm;
}

int Convert(const QString& in, const QString& out, int rate, int channels, double quality,
            CRecordingCallback* cb, int stream) {
  // A local recorder stands in when cb is null; it outlives the converter, which is destroyed
  // before return.
  CRecordingCallback own;
  if (!cb) cb = &own;
  IFFmpegConverter* c = Lib()->CreateConverter();
  c->SetCallback(cb);
  // A rate of 0 leaves the converter's sample rate unset; quality and channels are always passed.
  if (rate) c->SetSampleRate(rate);
  c->SetQuality(quality);
  c->SetChannels(channels);
  c->Reset();
  int rc = c->SetInputFile(QFile::encodeName(in).constData());
  // Each call runs only when the one before answered 0, so the first failing code is returned.
  if (rc == 0) rc = c->SetOutputFile(QFile::encodeName(out).constData());
  if (rc == 0) rc = c->SelectAudioStream(stream);
  if (rc == 0) rc = c->Start();
  if (rc == 0) {
    EXPECT_TRUE(NmTest::WaitFor([&] { return c->IsFinished(); }, 120000));
    const std::vector<int> codes = cb->FinishedCodes();
    // -100 stands for a converter that reported no Finished call within the 120 s wait.
    rc = codes.empty() ? -100 : codes.back();
  }
  c->Destroy();
  return rc;
}

// Scores each lag by the plain dot product of channel 0 and keeps the highest; equal scores keep
// the smaller lag. Lags whose window leaves out are skipped, and when none fits (or ref's range
// leaves ref) the answer is 0. Example: refFrom 1000, len 500, maxLag 10 compares ref frames
// 1000..1499 with out windows starting at 990 to 1010.
int BestLag(const SPcm& out, const SPcm& ref, int64_t refFrom, int len, int maxLag) {
  double best = -1e300;
  int bestLag = 0;
  for (int lag = -maxLag; lag <= maxLag; ++lag) {
    const int64_t o = refFrom + lag;
    if (o < 0 || o + len > out.Frames() || refFrom + len > ref.Frames()) continue;
    double sum = 0;
    for (int i = 0; i < len; ++i)
      sum += static_cast<double>(out.samples[static_cast<size_t>((o + i) * out.channels)]) *
             ref.samples[static_cast<size_t>((refFrom + i) * ref.channels)];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return bestLag;
}

}  // namespace NmZendrofTest
