/*
 * Parses the words after "export" into a material path, an output path and the exporter's choices,
 * then loads the material, the LAME encoder and the Quorvel audio library, and runs the same
 * exporter as the export dialog until its worker stops. Bad usage returns 2 before anything is
 * loaded. A load, selection or encoding failure prints to standard error and returns 1. The
 * exporter is initialized with the choices before SetMtrl, which yields the number of dialogues in
 * scope, and Start needs the finished output path.
 */
#include "tools/ExportCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <memory>
#include <thread>

#include "export/engine/CExptMp3SnglMtrlV2.h"
#include "export/engine/ExportFileName.h"
#include "export/engine/LameEncLib.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/DllModule.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/LearnerSettingRanges.h"
#include "tools/ToolOutput.h"

namespace NmTool {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kLevels = 6;  // difficulty marks 0..5

struct SExportArgs {
  QString path;
  QString out;
  NmSoundExportMp3::SExportChoices choices;
};

// Parses the export's options; false on bad usage.
bool ParseExportArgs(const QStringList& args, SExportArgs* a) {
  // The position in this list is what goes to cmpRltn, so ">=" gives 0 and "<" gives 4; the same
  // number also goes into the generated file name, so reordering changes both.
  static const QStringList kRltns = {">=", ">", "=", "<=", "<"};
  bool scope = false, level = false;
  for (int k = 0; k < args.size(); ++k) {
    const QString& opt = args[k];
    // A word without "--" is the material path; a second such word is bad usage.
    if (!opt.startsWith(QLatin1String("--"))) {
      if (!a->path.isEmpty()) return false;
      a->path = opt;
      continue;
    }
    // Every option takes a value, so an option as the last word is bad usage.
    if (k + 1 >= args.size()) return false;
    const QString value = args[++k];
    bool ok = true;
    // The number is parsed for every option, but only --level, --repeat and --interval use it; the
    // other branches set ok themselves.
    const int n = value.toInt(&ok);
    if (opt == QLatin1String("--scope")) {
      a->choices.cmpRltn = static_cast<int>(kRltns.indexOf(value));
      scope = a->choices.cmpRltn >= 0;
      ok = scope;
    } else if (opt == QLatin1String("--level")) {
      a->choices.cmpNum = n;
      // Only marks 0 to 5 pass: "--level 5" is accepted, "--level 6" fails.
      level = ok = ok && n >= 0 && n < kLevels;
    } else if (opt == QLatin1String("--marks")) {
      ok = value == QLatin1String("listen") || value == QLatin1String("imitate");
      // Any value but "imitate" selects the listening marks, but ok has already rejected values
      // other than the two names.
      a->choices.markKey = value == QLatin1String("imitate") ? NmMtrlInfo::kHist_Pr : NmMtrlInfo::kHist_Ls;
    } else if (opt == QLatin1String("--repeat")) {
      a->choices.repeatIndx = NmSetting::RepeatIndexOfTimes(n);
      // A count passes only if the clamp leaves it unchanged, so an out-of-range count is bad
      // usage instead of being clamped quietly.
      ok = ok && n == NmSetting::ClampRepeatTimes(n);
    } else if (opt == QLatin1String("--interval")) {
      a->choices.intervalIndx = NmSetting::IntervalIndexOfSeconds(n);
      ok = ok && n == NmSetting::ClampInterval(n);
    } else if (opt == QLatin1String("--out")) {
      a->out = value;
      ok = true;
    } else {
      return false;
    }
    if (!ok) return false;
  }
  // Only --scope and --level are required; marks, repeat and interval keep the defaults of
  // SExportChoices.
  return scope && level && !a->path.isEmpty();
}

int ExportMp3(const SExportArgs& a) {
  using NmDll::NmAudioDll::CAudioDllWrapper;
  // The folders must be set before LibFolder is used for the library path below.
  NmApp::SetAppFoldersForProgram(QCoreApplication::applicationDirPath());
  const QString path = QFileInfo(a.path).absoluteFilePath();
  const std::unique_ptr<NmMtrlInfo::IMtrlInfo> owned(NmMtrlInfo::CreateMtrlInfo());
  NmMtrlInfo::IMtrlInfo& mtrl = *owned;
  const int rc = mtrl.LoadFromMtrlFile(path, QFile::encodeName(path));
  if (rc != 0) {
    Print(stderr, CodeLine(rc, path));
    return kExitFailed;
  }
  QString error;
  if (!NmSoundExportMp3::LameEnc(&error)) {
    Print(stderr, error);
    return kExitFailed;
  }
  const QString quorvel = NmApp::LibFolder() + NmApp::DllFileName("Quorvel");
  // A nonzero result still counts as success when the library is already loaded.
  if (CAudioDllWrapper::Initialize(quorvel) != 0 && !CAudioDllWrapper::IsLoaded()) {
    Print(stderr, QStringLiteral("Cannot load dll \"%1\"!").arg(quorvel));
    return kExitFailed;
  }
  int result = kExitFailed;
  {
    NmSoundExportMp3::CExptMp3SnglMtrlV2 exporter;
    // SetMtrl runs only after Initialize succeeds; -1 marks a failure, 0 means no dialogue in
    // scope, and a positive count is the number to export.
    const int selected = exporter.Initialize(a.choices) == 0 ? exporter.SetMtrl(&mtrl) : -1;
    if (selected < 0) Print(stderr, exporter.GetErrorText());
    QString out =
        a.out.isEmpty() ? NmSoundExportMp3::ExportOutputFolder() : QFileInfo(a.out).absoluteFilePath();
    // An output ending in ".mp3" is used as given; anything else is taken as a folder, and the
    // file name is built from the audio file, the relation index and the level.
    if (!out.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)) {
      if (!out.endsWith(QLatin1Char('/'))) out += QLatin1Char('/');
      out = NmSoundExportMp3::MakeExportFileName(out, mtrl.GetAudioFilePath(), a.choices.cmpRltn,
                                                 QString::number(a.choices.cmpNum));
    }
    if (selected == 0) {
      Print(stderr, QStringLiteral("No dialogue"));
    } else if (selected > 0 && exporter.Start(out) != 0) {
      Print(stderr, QStringLiteral("Canot create mp3 file:\n  %1").arg(out));
    } else if (selected > 0) {
      int shown = -1;
      // Polls every 50 ms and prints only when the count changes.
      while (exporter.IsExporting()) {
        const int count = exporter.GetExportedCount();
        if (count != shown) std::fprintf(stderr, "exported %d of %d dialogues\n", shown = count, selected);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      // The count is printed again because the last dialogues can finish between two polls.
      std::fprintf(stderr, "exported %d of %d dialogues\n", exporter.GetExportedCount(), selected);
      if (exporter.GetError() != NmSoundExportMp3::kExportErr_None) {
        // An unfinished file is no export: it goes.
        Print(stderr, exporter.GetErrorText());
        QFile::remove(out);
      } else {
        // The output path goes to standard output only on success, so scripts can read it.
        Print(stdout, out);
        result = 0;
      }
    }
  }
  CAudioDllWrapper::Uninitialize();
  return result;
}

}  // namespace

int RunExport(const QStringList& args) {
  SExportArgs exportArgs;
  if (!ParseExportArgs(args, &exportArgs)) return kExitUsage;
  return ExportMp3(exportArgs);
}

}  // namespace NmTool
