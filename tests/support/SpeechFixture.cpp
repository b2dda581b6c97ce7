/*
 * Makes speech recordings for tests by running espeak-ng and then ffmpeg as child processes, and
 * reads raw 16-bit sample files back into memory.
 */
#include "tests/support/SpeechFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>

namespace NmTest {

namespace {

bool RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  // Up to 10 s to start and 120 s to run; a crash or a nonzero exit code fails just like a tool
  // that cannot start.
  if (!p.waitForStarted(10000) || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(p.errorString()));
    return false;
  }
  return true;
}

}  // namespace

QString DefaultSpeechText() {
  return QStringLiteral(
      "Good morning. Where is the station, please? Turn left at the bank, then walk straight on for two "
      "minutes. Thank you very much. You are welcome, and have a nice day. The weather is lovely today, "
      "is it not?");
}

QString MakeSpeech(const QString& folder, const QString& baseName, const QString& text,
                   const SSpeechFormat& format) {
  // The intermediate file ends in .speech.wav so it cannot clash with an output whose extension is
  // wav.
  const QString wav = QDir(folder).filePath(baseName + ".speech.wav");
  const QString out = QDir(folder).filePath(baseName + "." + format.ext);
  if (!RunTool("espeak-ng", {"-w", wav, text})) return QString();
  // -y lets ffmpeg overwrite an existing output, and -v error limits its messages to errors.
  QStringList args{"-v",
                   "error",
                   "-y",
                   "-i",
                   wav,
                   "-ar",
                   QString::number(format.rate),
                   "-ac",
                   QString::number(format.channels)};
  if (format.ext == "ogg")
    args << "-c:a"
         << "libvorbis"
         << "-q:a"
         << "3";
  if (format.ext == "wav")
    args << "-c:a"
         << "pcm_s16le";
  args << out;
  const bool ok = RunTool("ffmpeg", args);
  // The intermediate file is removed whether or not the conversion worked.
  QFile::remove(wav);
  return ok ? out : QString();
}

std::vector<int16_t> ReadRawS16(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  // The integer division drops an odd trailing byte; samples are copied in host order without
  // swapping.
  std::vector<int16_t> pcm(static_cast<size_t>(data.size()) / 2);
  std::memcpy(pcm.data(), data.constData(), pcm.size() * 2);
  return pcm;
}

}  // namespace NmTest
