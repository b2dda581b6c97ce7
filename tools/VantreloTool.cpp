// vantrelo-tool: looks into learning materials from the command line.
//   vantrelo-tool dump MATERIAL [--hist-ext EXT]    the material as JSON
//   vantrelo-tool check MATERIAL [--hist-ext EXT]   "ok" or the error's code and message
//   vantrelo-tool update-v1 OLD_PATH NEW_PATH [--overwrite]
//                                                   converts a version-1 material and copies its sound
//   vantrelo-tool make --media FILE... ...           makes materials (MakeCommand.h)
//   vantrelo-tool make --media FILE --vobsub IDX ... a picture material from a VobSub pair
//   vantrelo-tool make --dvd PATH ...                a picture material from a DVD
//   vantrelo-tool export MATERIAL --scope REL --level N [--marks listen|imitate]
//                 [--repeat R] [--interval S] [--out FILE.mp3|FOLDER]
//                                                   the dialogues in scope as MP3
// MATERIAL is the material path without suffix. Exit status: 0 success, 1 the
// material could not be read, converted or exported, 2 bad usage.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "material/facade/IMtrlInfoInspect.h"
#include "material/facade/MtrlErrors.h"
#include "mtrlmake/CUpdateDriver.h"
#include "mtrlmake/MtrlBackup.h"
#include "tools/ExportCommand.h"
#include "tools/MakeCommand.h"
#include "tools/MtrlDump.h"
#include "tools/ToolOutput.h"

namespace {

using NmTool::CodeLine;
using NmTool::Print;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  Print(stderr,
        QStringLiteral(
            "usage: vantrelo-tool dump MATERIAL [--hist-ext EXT]\n"
            "       vantrelo-tool check MATERIAL [--hist-ext EXT]\n"
            "       vantrelo-tool update-v1 OLD_PATH NEW_PATH [--overwrite]\n"
            "       vantrelo-tool make --media FILE... [--target SUB...] [--native SUB...] "
            "[--stream N] [--quality LEVEL] --out LIBRARY_FOLDER [--name NAME] [--overwrite]\n"
            "       vantrelo-tool make --media FILE --vobsub IDX [--target-lang N] [--native-lang N] ...\n"
            "       vantrelo-tool make --dvd PATH [--title T --pgc P --angle A] [--target-lang N] "
            "[--native-lang N] [--keep-rip] ...\n"
            "       vantrelo-tool export MATERIAL --scope >=|>|=|<=|< --level N "
            "[--marks listen|imitate] [--repeat R] [--interval S] [--out FILE.mp3|FOLDER]"));
  return kExitUsage;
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
  const std::unique_ptr<NmMtrlInfo::IMtrlInfoInspect> inspect = NmMtrlInfo::CreateMtrlInfoInspect();
  NmMtrlInfo::IMtrlInfo& mtrl = *inspect->GetMtrl();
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
  const QJsonDocument doc(NmTool::DumpMtrl(*inspect, withHist, major, minor));
  std::fputs(doc.toJson(QJsonDocument::Indented).constData(), stdout);
  return 0;
}

// The update wizard's steps (CUpdateDriver) for one material, the question
// answered by --overwrite: the sound file is copied, then the material
// converted; a material that fails leaves nothing of itself behind, and an
// existing NEW_PATH material (either file) is replaced only with --overwrite
// and only by a complete one.
class CUpdateHost : public NmMtrlMake::NmUpdate::IUpdateDriverHost {
 public:
  CUpdateHost(bool overwrite, QEventLoop* loop) : mOverwrite(overwrite), mLoop(loop) {}
  void AddLog(const QString& text) override { Print(stderr, text); }
  void SetProgress(int, int, int) override {}
  bool AskOverwrite(const QString& target) override {
    if (!mOverwrite) {
      mDeclined = true;
      Print(stderr,
            QStringLiteral("This material exist: \"%1\" is kept (--overwrite replaces it).").arg(target));
    }
    return mOverwrite;
  }
  void ConvertingStateChanged(NmMtrlMake::EuConvertStatus status) override {
    if (status != NmMtrlMake::kConvStatus_Converting) mLoop->quit();
  }
  void MtrlMgrChanged() override {}
  bool Declined() const { return mDeclined; }

 private:
  bool mOverwrite;
  QEventLoop* mLoop;
  bool mDeclined = false;
};

int UpdateV1(const QString& oldPath, const QString& newPath, bool overwrite) {
  QEventLoop loop;
  CUpdateHost host(overwrite, &loop);
  NmMtrlMake::NmUpdate::CUpdateDriver driver(&host);
  driver.Start({{oldPath, newPath}});
  loop.exec();
  if (!driver.IsComplete() || driver.Failures() > 0 || host.Declined()) return kExitFailed;
  Print(stdout, QStringLiteral("ok"));
  return 0;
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
    const bool overwrite = args.removeAll(QStringLiteral("--overwrite")) > 0;
    if (args.size() != 2) return Usage();
    // NEW_PATH ends in the material's name, as given: "lib/.." names no material.
    if (!NmMtrlMake::IsMtrlFileName(QFileInfo(args[1]).fileName())) {
      Print(stderr, NmMtrlMake::MtrlFileNameError());
      return kExitUsage;
    }
    return UpdateV1(QFileInfo(args[0]).absoluteFilePath(), QFileInfo(args[1]).absoluteFilePath(), overwrite);
  }
  if (command == QLatin1String("export")) {
    const int rc = NmTool::RunExport(args);
    return rc == kExitUsage ? Usage() : rc;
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
