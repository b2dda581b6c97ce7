#include "tools/demo/DemoLibrary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>

#include "material/facade/IMtrlInfo.h"

namespace NmDemo {

namespace {

constexpr int kGapMs = 700;   // silence between two sentences
constexpr int kLeadMs = 500;  // silence before the first one
constexpr int kSampleRate = 22050;

bool Run(const QString& program, const QStringList& args, QString* error, QByteArray* out = nullptr) {
  QProcess proc;
  proc.start(program, args);
  if (!proc.waitForStarted(30000) || !proc.waitForFinished(120000) ||
      proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
    *error =
        QString("%1 failed: %2").arg(program, QString::fromLocal8Bit(proc.readAllStandardError()).trimmed());
    if (proc.error() == QProcess::FailedToStart) *error = QString("%1 is not installed").arg(program);
    return false;
  }
  if (out) *out = proc.readAllStandardOutput();
  return true;
}

// Length of a sound file in ms, as sox reads it.
int DurationMs(const QString& file, QString* error) {
  QByteArray out;
  if (!Run("soxi", {"-D", file}, error, &out)) return -1;
  bool ok = false;
  const double seconds = out.trimmed().toDouble(&ok);
  if (!ok) {
    *error = "cannot read the length of " + file;
    return -1;
  }
  return static_cast<int>(seconds * 1000);
}

bool Silence(const QString& file, int ms, QString* error) {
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
       {{{"Good morning. How are you today?", "Guten Morgen. Wie geht es dir heute?"},
         {"I am fine, thank you. And you?", "Mir geht es gut, danke. Und dir?"},
         {"Very well. It is a beautiful day.", "Sehr gut. Es ist ein schöner Tag."}},
        {{"Would you like a cup of coffee?", "Möchtest du eine Tasse Kaffee?"},
         {"Yes, please. With a little milk.", "Ja, bitte. Mit ein wenig Milch."}}}},
      {"Everyday",
       "Shopping",
       {{{"How much does this jacket cost?", "Wie viel kostet diese Jacke?"},
         {"It costs forty dollars.", "Sie kostet vierzig Dollar."},
         {"Do you have it in blue?", "Haben Sie sie in Blau?"},
         {"Yes, here is a blue one in your size.", "Ja, hier ist eine blaue in Ihrer Größe."}}}},
      {"Travel",
       "At the station",
       {{{"When does the next train to London leave?", "Wann fährt der nächste Zug nach London?"},
         {"It leaves at half past ten from platform four.", "Er fährt um halb elf von Gleis vier."}},
        {{"One return ticket, please.", "Eine Rückfahrkarte, bitte."},
         {"That will be twenty pounds.", "Das macht zwanzig Pfund."}}}},
  };
}

int MakeDemoMtrl(const QString& folder, const SDemoMtrl& mtrl, const QString& work, QString* error) {
  const QString libDir = folder + "/" + mtrl.library;
  if (!QDir().mkpath(libDir) || !QDir().mkpath(work)) {
    *error = "cannot create " + libDir;
    return -1;
  }
  const QString gap = work + "/gap.wav";
  const QString lead = work + "/lead.wav";
  if (!Silence(gap, kGapMs, error) || !Silence(lead, kLeadMs, error)) return -1;

  // Speak each sentence, then join them with pauses; the dialogue times follow
  // the lengths of the pieces.
  struct STimed {
    const SDemoLine* line;
    int beginMs;
    int endMs;
  };
  std::vector<STimed> timed;
  std::vector<std::pair<int, int>> prgpRanges;  // first and last dialogue of each paragraph
  QStringList pieces{lead};
  int pos = kLeadMs;
  for (const auto& prgp : mtrl.paragraphs) {
    const int first = static_cast<int>(timed.size());
    for (const SDemoLine& line : prgp) {
      const QString wav = work + QString("/s%1.wav").arg(timed.size());
      if (!Run("espeak-ng", {"-v", "en-us", "-s", "140", "-w", wav, line.target}, error)) return -1;
      // espeak-ng speaks at 22050 Hz mono; make sure the pieces match.
      const QString norm = work + QString("/n%1.wav").arg(timed.size());
      if (!Run("sox", {wav, "-r", QString::number(kSampleRate), "-c", "1", "-b", "16", norm}, error))
        return -1;
      const int len = DurationMs(norm, error);
      if (len < 0) return -1;
      timed.push_back({&line, pos, pos + len});
      pieces << norm << gap;
      pos += len + kGapMs;
    }
    prgpRanges.emplace_back(first, static_cast<int>(timed.size()) - 1);
  }

  const QString joined = work + "/joined.wav";
  if (!Run("sox", QStringList(pieces) << joined, error)) return -1;
  const QString mtrlPath = libDir + "/" + mtrl.name;
  if (!Run("ffmpeg",
           {"-nostdin", "-loglevel", "error", "-y", "-i", joined, "-c:a", "libvorbis", "-q:a", "3",
            mtrlPath + ".ogg"},
           error))
    return -1;
  const int totalMs = DurationMs(joined, error);
  if (totalMs < 0) return -1;

  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  int res = create->CreateMtrl(mtrlPath, QFile::encodeName(mtrlPath), static_cast<int>(prgpRanges.size()),
                               static_cast<int>(timed.size()), "ogg", "mha", NmMtrlInfo::kDilgType_Txt);
  NmMtrlInfo::IMtrlInfoFixedCreate* fixed = create->GetFixedCreate();
  if (res == 0) res = fixed->SetStreamNames("en", "English", "de", "German");
  for (int i = 0; res == 0 && i < static_cast<int>(timed.size()); ++i) {
    res = fixed->setDilgBeginMs(i, timed[i].beginMs);
    if (res == 0) res = fixed->setDilgEndMs(i, timed[i].endMs);
    if (res == 0) res = fixed->setDilgOrigTxt(i, timed[i].line->target);
    if (res == 0) res = fixed->setDilgTranTxt(i, timed[i].line->native);
  }
  // Paragraphs split in the pause after their last dialogue.
  for (int p = 0; res == 0 && p < static_cast<int>(prgpRanges.size()); ++p) {
    const int begin = p == 0 ? 0 : timed[prgpRanges[p].first].beginMs - kGapMs / 2;
    const int end = p + 1 == static_cast<int>(prgpRanges.size())
                        ? totalMs
                        : timed[prgpRanges[p].second].endMs + kGapMs / 2;
    res = fixed->setPrgpTimeRange(p, begin, end);
  }
  if (res == 0) res = create->WriteMtrl();
  if (res != 0) {
    *error = QString("writing %1 failed with code 0x%2").arg(mtrlPath).arg(res, 8, 16, QChar('0'));
    return -1;
  }
  return 0;
}

}  // namespace NmDemo
