// vantrelo-tool: looks into learning materials from the command line.
//   vantrelo-tool dump MATERIAL [--hist-ext EXT]    the material as JSON
//   vantrelo-tool check MATERIAL [--hist-ext EXT]   "ok" or the error's code and message
//   vantrelo-tool update-v1 OLD_PATH NEW_PATH       converts a version-1 material
//   vantrelo-tool make --media FILE... ...           makes materials (MakeCommand.h)
//   vantrelo-tool export MATERIAL --scope REL --level N [--marks listen|imitate]
//                 [--repeat R] [--interval S] [--out FILE.mp3|FOLDER]
//                                                   the dialogues in scope as MP3
// MATERIAL is the material path without suffix. Exit status: 0 success, 1 the
// material could not be read, converted or exported, 2 bad usage.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <thread>

#include "export/engine/CExptMp3SnglMtrlV2.h"
#include "export/engine/ExportFileName.h"
#include "export/engine/LameEncLib.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/DllModule.h"
#include "material/facade/MtrlErrors.h"
#include "material/facade/MtrlInfoV2.h"
#include "material/facade/MtrlUpdateV1ToV2.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "tools/MakeCommand.h"
#include "tools/MtrlDump.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kLevels = 6;  // difficulty marks 0..5

void Print(FILE* out, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
  std::fputc('\n', out);
}

int Usage() {
  Print(stderr,
        QStringLiteral("usage: vantrelo-tool dump MATERIAL [--hist-ext EXT]\n"
                       "       vantrelo-tool check MATERIAL [--hist-ext EXT]\n"
                       "       vantrelo-tool update-v1 OLD_PATH NEW_PATH\n"
                       "       vantrelo-tool make --media FILE... [--target SUB...] [--native SUB...] "
                       "[--stream N] [--quality LEVEL] --out LIBRARY_FOLDER [--name NAME] [--overwrite]\n"
                       "       vantrelo-tool export MATERIAL --scope >=|>|=|<=|< --level N "
                       "[--marks listen|imitate] [--repeat R] [--interval S] [--out FILE.mp3|FOLDER]"));
  return kExitUsage;
}

QString CodeLine(int code, const QString& path) {
  const QString text = NmMtrlInfo::MtrlErrorText(code, path);
  const QString hex = QStringLiteral("0x%1").arg(static_cast<uint>(code), 8, 16, QLatin1Char('0'));
  return text.isEmpty() ? hex : hex + QLatin1Char(' ') + text;
}

// The version numbers at the start of a fixed file (major, minor).
void ReadFileVersion(const QString& name, int* major, int* minor) {
  QFile file(name);
  QByteArray head;
  if (file.open(QIODevice::ReadOnly)) head = file.read(8);
  auto i16 = [&head](int off) {
    return static_cast<int>(
        static_cast<int16_t>(static_cast<uint8_t>(head[off]) | (static_cast<uint8_t>(head[off + 1]) << 8)));
  };
  *major = head.size() == 8 ? i16(4) : 0;
  *minor = head.size() == 8 ? i16(6) : 0;
}

int OpenOrDump(const QString& command, const QString& path, const QByteArray& histExt) {
  NmMtrlInfoV2::CIMtrlInfoV2 mtrl;
  mtrl.SetHistExt(histExt);
  const int rc = mtrl.LoadFromMtrlFile(path, QFile::encodeName(path));
  if (command == QLatin1String("check")) {
    Print(stdout, rc == 0 ? QStringLiteral("ok") : CodeLine(rc, path));
    return rc == 0 ? 0 : kExitFailed;
  }
  if (rc != 0) {
    Print(stderr, CodeLine(rc, path));
    return kExitFailed;
  }
  const bool withHist = QFile::exists(path + QLatin1Char('.') + QString::fromUtf8(histExt));
  int major = 0, minor = 0;
  ReadFileVersion(path + QStringLiteral(".mf2"), &major, &minor);
  const QJsonDocument doc(NmTool::DumpMtrl(mtrl, withHist, major, minor));
  std::fputs(doc.toJson(QJsonDocument::Indented).constData(), stdout);
  return 0;
}

int UpdateV1(const QString& oldPath, const QString& newPath) {
  NmMtrlInfo::CMtrlUpdateV1ToV2 update;
  QString error;
  if (update.Update(oldPath, newPath, QFile::encodeName(newPath), &error) != 0) {
    Print(stderr,
          error.isEmpty() ? QStringLiteral("\"%1.mtf\" is not a version-1 material.").arg(oldPath) : error);
    return kExitFailed;
  }
  Print(stdout, QStringLiteral("ok"));
  return 0;
}

struct SExportArgs {
  QString path;
  QString out;
  NmSoundExportMp3::SExportChoices choices;
};

// Parses the export's options; false on bad usage.
bool ParseExportArgs(const QStringList& args, SExportArgs* a) {
  static const QStringList kRltns = {">=", ">", "=", "<=", "<"};
  bool scope = false, level = false;
  for (int k = 0; k < args.size(); ++k) {
    const QString& opt = args[k];
    if (!opt.startsWith(QLatin1String("--"))) {
      if (!a->path.isEmpty()) return false;
      a->path = opt;
      continue;
    }
    if (k + 1 >= args.size()) return false;
    const QString value = args[++k];
    bool ok = true;
    const int n = value.toInt(&ok);
    if (opt == QLatin1String("--scope")) {
      a->choices.cmpRltn = static_cast<int>(kRltns.indexOf(value));
      scope = a->choices.cmpRltn >= 0;
      ok = scope;
    } else if (opt == QLatin1String("--level")) {
      a->choices.cmpNum = n;
      level = ok = ok && n >= 0 && n < kLevels;
    } else if (opt == QLatin1String("--marks")) {
      ok = value == QLatin1String("listen") || value == QLatin1String("imitate");
      a->choices.markKey = value == QLatin1String("imitate") ? NmMtrlInfo::kHist_Pr : NmMtrlInfo::kHist_Ls;
    } else if (opt == QLatin1String("--repeat")) {
      a->choices.repeatIndx = n - 1;
      ok = ok && n >= 1 && n <= 5;
    } else if (opt == QLatin1String("--interval")) {
      a->choices.intervalIndx = n;
      ok = ok && n >= 0 && n <= 4;
    } else if (opt == QLatin1String("--out")) {
      a->out = value;
      ok = true;
    } else {
      return false;
    }
    if (!ok) return false;
  }
  return scope && level && !a->path.isEmpty();
}

int ExportMp3(const SExportArgs& a) {
  using NmDll::NmAudioDll::CAudioDllWrapper;
  NmApp::SetAppFolders(QCoreApplication::applicationDirPath());
  const QString path = QFileInfo(a.path).absoluteFilePath();
  NmMtrlInfoV2::CIMtrlInfoV2 mtrl;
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
  if (CAudioDllWrapper::Initialize(quorvel) != 0 && !CAudioDllWrapper::IsLoaded()) {
    Print(stderr, QStringLiteral("Cannot load dll \"%1\"!").arg(quorvel));
    return kExitFailed;
  }
  int result = kExitFailed;
  {
    NmSoundExportMp3::CExptMp3SnglMtrlV2 exporter;
    const int selected = exporter.Initialize(a.choices) == 0 ? exporter.SetMtrl(&mtrl) : -1;
    QString out =
        a.out.isEmpty() ? NmSoundExportMp3::ExportOutputFolder() : QFileInfo(a.out).absoluteFilePath();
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
      while (exporter.IsExporting()) {
        const int count = exporter.GetExportedCount();
        if (count != shown) std::fprintf(stderr, "exported %d of %d dialogues\n", shown = count, selected);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::fprintf(stderr, "exported %d of %d dialogues\n", exporter.GetExportedCount(), selected);
      Print(stdout, out);
      result = 0;
    }
  }
  CAudioDllWrapper::Uninitialize();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  if (args.isEmpty()) return Usage();
  const QString command = args.takeFirst();
  if (command == QLatin1String("make")) return NmTool::RunMake(args);
  if (command == QLatin1String("update-v1")) {
    if (args.size() != 2) return Usage();
    return UpdateV1(QFileInfo(args[0]).absoluteFilePath(), QFileInfo(args[1]).absoluteFilePath());
  }
  if (command == QLatin1String("export")) {
    SExportArgs exportArgs;
    if (!ParseExportArgs(args, &exportArgs)) return Usage();
    return ExportMp3(exportArgs);
  }
  if (command != QLatin1String("dump") && command != QLatin1String("check")) return Usage();

  QByteArray histExt = "mha";
  QString path;
  for (int k = 0; k < args.size(); ++k) {
    if (args[k] == QLatin1String("--hist-ext") && k + 1 < args.size()) {
      histExt = args[++k].toUtf8();
    } else if (path.isEmpty() && !args[k].startsWith(QLatin1String("--"))) {
      path = args[k];
    } else {
      return Usage();
    }
  }
  if (path.isEmpty() || histExt.isEmpty()) return Usage();
  // The program always names materials by full path; so does the tool.
  return OpenOrDump(command, QFileInfo(path).absoluteFilePath(), histExt);
}
