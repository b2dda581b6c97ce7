/*
 * Builds demo materials from built-in sentence lists by driving external programs. Each English
 * line is spoken by espeak-ng, then normalised and measured with sox. The lines are joined between
 * generated silences into one track, and ffmpeg wraps that track as a film or a sound file.
 * Subtitle files are written with cue times taken from the running sum of the piece lengths. Every
 * helper reports failure through the shared error string, and MakeDemoMtrl stops at the first one
 * before handing media and subtitles to the tool's make command.
 */
#include "tools/demo/DemoLibrary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>

namespace NmDemo {

namespace {

constexpr int kGapMs = 700;   // silence between two sentences
constexpr int kLeadMs = 500;  // silence before the first one
// Every piece is resampled to this rate, mono and 16-bit, because sox needs matching formats to
// join its inputs into one file.
constexpr int kSampleRate = 22050;

// Waits up to 30 s for the program to start and 120 s for it to finish. A timeout, a crash or a
// non-zero exit fails with the program's trimmed standard error. Standard output is stored only
// when out is given.
bool Run(const QString& program, const QStringList& args, QString* error, QByteArray* out = nullptr) {
  QProcess proc;
  proc.start(program, args);
  if (!proc.waitForStarted(30000) || !proc.waitForFinished(120000) ||
      proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
    *error =
        QString("%1 failed: %2").arg(program, QString::fromLocal8Bit(proc.readAllStandardError()).trimmed());
    // A program that never started has no useful standard error, so the message is replaced.
    if (proc.error() == QProcess::FailedToStart) *error = QString("%1 is not installed").arg(program);
    return false;
  }
  if (out) *out = proc.readAllStandardOutput();
  return true;
}

// Length of a sound file in ms, as sox reads it.
int DurationMs(const QString& file, QString* error) {
  QByteArray out;
  // soxi -D prints the length in seconds as a decimal. The fraction is cut, not rounded, so 2.3456
  // s gives 2345 ms. -1 marks failure, and callers test for len < 0.
  if (!Run("soxi", {"-D", file}, error, &out)) return -1;
  bool ok = false;
  const double seconds = out.trimmed().toDouble(&ok);
  if (!ok) {
    *error = "cannot read the length of " + file;
    return -1;
  }
  return static_cast<int>(seconds * 1000);
}

// "hh:mm:ss,mmm"
QString SrtTime(int ms) {
  // Hours are not wrapped, and each field is zero-padded. For example, 3723004 ms gives
  // 01:02:03,004: 1 h, 62 min % 60 = 2, 3723 s % 60 = 3, and 4 ms left over.
  return QString("%1:%2:%3,%4")
      .arg(ms / 3600000, 2, 10, QChar('0'))
      .arg(ms / 60000 % 60, 2, 10, QChar('0'))
      .arg(ms / 1000 % 60, 2, 10, QChar('0'))
      .arg(ms % 1000, 3, 10, QChar('0'));
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error) {
  QFile f(path);
  // Counts as written only if the file opens and the byte count written equals the size; a short
  // write fails.
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) return true;
  *error = "cannot write " + path;
  return false;
}

bool Silence(const QString& file, int ms, QString* error) {
  // With -n, sox reads no input and writes silence. The length is given to trim in seconds with
  // three decimals, so 700 ms becomes 0.700.
  return Run("sox",
             {"-n", "-r", QString::number(kSampleRate), "-c", "1", "-b", "16", file, "trim", "0",
              QString::number(ms / 1000.0, 'f', 3)},
             error);
}

}  // namespace

std::vector<SDemoMtrl> DemoMaterials() {
  return {
      {"Everyday",
       "Greetings",
       kMedia_FilmTwoSubs,
       {{{"Good morning. How are you today?", "Guten Morgen. Wie geht es dir heute?"},
         {"I am fine, thank you. And you?", "Mir geht es gut, danke. Und dir?"},
         {"Very well. It is a beautiful day.", "Sehr gut. Es ist ein schöner Tag."}},
        {{"Would you like a cup of coffee?", "Möchtest du eine Tasse Kaffee?"},
         {"Yes, please. With a little milk.", "Ja, bitte. Mit ein wenig Milch."}}}},
      {"Everyday",
       "Shopping",
       kMedia_SoundTargetOnly,
       {{{"How much does this jacket cost?", "Wie viel kostet diese Jacke?"},
         {"It costs forty dollars.", "Sie kostet vierzig Dollar."},
         {"Do you have it in blue?", "Haben Sie sie in Blau?"},
         {"Yes, here is a blue one in your size.", "Ja, hier ist eine blaue in Ihrer Größe."}}}},
      {"Travel",
       "At the station",
       kMedia_FilmUtf16Native,
       {{{"When does the next train to London leave?", "Wann fährt der nächste Zug nach London?"},
         {"It leaves at half past ten from platform four.", "Er fährt um halb elf von Gleis vier."}},
        {{"One return ticket, please.", "Eine Rückfahrkarte, bitte."},
         {"That will be twenty pounds.", "Das macht zwanzig Pfund."}}}},
  };
}

int MakeDemoMtrl(const QString& folder, const SDemoMtrl& mtrl, const QString& work, const QString& tool,
                 QString* error) {
  const QString libDir = folder + "/" + mtrl.library;
  if (!QDir().mkpath(libDir) || !QDir().mkpath(work)) {
    *error = "cannot create " + libDir;
    return -1;
  }
  // The two silences are made once per material and reused for every gap.
  const QString gap = work + "/gap.wav";
  const QString lead = work + "/lead.wav";
  if (!Silence(gap, kGapMs, error) || !Silence(lead, kLeadMs, error)) return -1;

  // Speak each sentence, then join them with pauses; the subtitle times follow
  // the lengths of the pieces.
  struct STimed {
    const SDemoLine* line;
    int beginMs;
    int endMs;
  };
  std::vector<STimed> timed;
  // The track starts with the lead silence, and pos starts at its length, so every cue time is
  // measured from the start of the joined file.
  QStringList pieces{lead};
  int pos = kLeadMs;
  for (const auto& prgp : mtrl.paragraphs) {
    for (const SDemoLine& line : prgp) {
      // Piece files are numbered by timed.size() before the push, so numbers run on across
      // paragraphs and never repeat.
      const QString wav = work + QString("/s%1.wav").arg(timed.size());
      if (!Run("espeak-ng", {"-v", "en-us", "-s", "140", "-w", wav, line.target}, error)) return -1;
      // espeak-ng speaks at 22050 Hz mono; make sure the pieces match.
      const QString norm = work + QString("/n%1.wav").arg(timed.size());
      if (!Run("sox", {wav, "-r", QString::number(kSampleRate), "-c", "1", "-b", "16", norm}, error))
        return -1;
      const int len = DurationMs(norm, error);
      if (len < 0) return -1;
      // Worked numbers: a first sentence of 1800 ms gets the cue 500-2300, and pos moves to 500 +
      // 1800 + 700 = 3000. The line pointer points into mtrl, which outlives this call.
      timed.push_back({&line, pos, pos + len});
      pieces << norm << gap;
      pos += len + kGapMs;
    }
    // A longer pause between paragraphs.
    pieces << gap;
    // Each gap appended to pieces is matched by the same step in pos, so pos stays equal to the
    // length joined so far.
    pos += kGapMs;
  }
  const QString joined = work + "/joined.wav";
  // sox joins its input files in order into the last argument. The list is copied so that pieces
  // itself is not changed.
  if (!Run("sox", QStringList(pieces) << joined, error)) return -1;

  // The raw files a learner would have: a film or a sound file, and subtitles.
  const QString base = work + "/" + QString(mtrl.name).replace(' ', '_');
  QString media;
  // The black 320x240 picture at 10 frames per second is the video input, and -shortest ends the
  // film when the speech track ends.
  QStringList filmArgs{"-nostdin", "-loglevel", "error",    "-y",
                       "-f",       "lavfi",     "-i",       "color=c=black:s=320x240:r=10",
                       "-i",       joined,      "-shortest"};
  switch (mtrl.media) {
    case kMedia_FilmTwoSubs:
      media = base + ".mkv";
      if (!Run("ffmpeg", filmArgs + QStringList{"-c:v", "mpeg4", "-c:a", "aac", media}, error)) return -1;
      break;
    case kMedia_SoundTargetOnly:
      media = base + ".mp3";
      if (!Run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-i", joined, "-c:a", "libmp3lame", media},
               error))
        return -1;
      break;
    case kMedia_FilmUtf16Native:
      media = base + ".avi";
      if (!Run("ffmpeg", filmArgs + QStringList{"-c:v", "mpeg4", "-c:a", "libmp3lame", media}, error))
        return -1;
      break;
  }
  QString target, native;
  // Target and native cues share the same number and times; cues are numbered from 1 with CRLF
  // line ends.
  for (int i = 0; i < int(timed.size()); ++i) {
    const QString times = SrtTime(timed[i].beginMs) + " --> " + SrtTime(timed[i].endMs);
    target += QString("%1\r\n%2\r\n%3\r\n\r\n").arg(i + 1).arg(times, timed[i].line->target);
    native += QString("%1\r\n%2\r\n%3\r\n\r\n").arg(i + 1).arg(times, timed[i].line->native);
  }
  QStringList args{"make", "--media", media, "--target", base + ".en.srt"};
  // The target subtitles are always written as UTF-8. A native file exists only for the two film
  // kinds, and the sound-only kind gets none even though its native text is built.
  if (!WriteFile(base + ".en.srt", target.toUtf8(), error)) return -1;
  if (mtrl.media == kMedia_FilmTwoSubs) {
    if (!WriteFile(base + ".de.srt", native.toLatin1(), error)) return -1;
    args << "--native" << base + ".de.srt";
  } else if (mtrl.media == kMedia_FilmUtf16Native) {
    // Writes UTF-16 little-endian with a byte-order mark in front.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    if (!WriteFile(base + ".de.srt", utf16.encode(native), error)) return -1;
    args << "--native" << base + ".de.srt";
  }
  // --overwrite lets a second run replace a material of the same name in the library.
  args << "--out" << libDir << "--name" << mtrl.name << "--overwrite";
  // The result is 0 only when the tool exits normally with status 0.
  return Run(tool, args, error) ? 0 : -1;
}

}  // namespace NmDemo
