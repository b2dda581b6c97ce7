// vp-soak: a random learner at the real main window (see LearnerSoak.h) over a
// generated library (SoakLibrary.h), then every material and history reopened
// with vantrelo-tool. scripts/soak runs it.
//
//   vp-soak [--seconds N | --minutes N] [--seed N] [--replay STEP_FILE] [--out DIR] [--app APP_DIR]
//
// Exit code 0 when every step kept the invariants and every file reopens;
// otherwise the seed and the step file to replay are printed.

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>

#include "foundation/base/AppFolders.h"
#include "foundation/base/DllModule.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "shell/MsgBoxErrorSink.h"
#include "shell/mainwnd/FormMain.h"
#include "shell/mainwnd/tests/soak/LearnerSoak.h"
#include "shell/mainwnd/tests/soak/SoakLibrary.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

namespace {

// The running soak, set only while it exists, so Qt messages before or after it are not logged.
NmSoak::CLearnerSoak* gSoak = nullptr;
QtMessageHandler gPrevHandler = nullptr;

// Qt's own warnings go into the step file beside the step that caused them.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The offscreen platform's complaint about every dialog's size hints is noise.
  if (gSoak && type != QtDebugMsg && type != QtInfoMsg && !text.contains("propagateSizeHints"))
    gSoak->Log("qt: " + text);
  // Fatal and critical messages still go to the handler that was installed before, so they are
  // reported as Qt would.
  if (type == QtFatalMsg || type == QtCriticalMsg) gPrevHandler(type, context, text);
}

// Runs the tool for at most 300000 ms (five minutes); a timeout gives -1 and "did not finish", a
// crash -1, otherwise the exit code and standard output followed by standard error.
QString RunTool(const QString& tool, const QStringList& args, int* code) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(300000)) {
    *code = -1;
    return QStringLiteral("did not finish");
  }
  *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Every material below root reopened with the tool: "check" says ok and
// "dump" (material and history) gives JSON. The failures, one a line.
QStringList CheckLibrary(const QString& tool, const QString& root, int* count) {
  QStringList failures;
  QDirIterator it(root, {"*.mf2"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    // chopped(4) removes ".mf2", leaving the path without suffix that the tool takes; count grows
    // for every material, passing or not.
    const QString path = it.next().chopped(4);
    ++*count;
    int code = 0;
    const QString check = RunTool(tool, {"check", path}, &code);
    // The check passes only when it exits 0 and prints nothing but "ok".
    if (code != 0 || check.trimmed() != "ok") failures << "check " + path + ": " + check.trimmed();
    const QString dump = RunTool(tool, {"dump", path}, &code);
    QJsonParseError error;
    // The dump must parse as a whole JSON document; only the first 300 characters go into the
    // failure.
    QJsonDocument::fromJson(dump.toUtf8(), &error);
    if (code != 0 || error.error != QJsonParseError::NoError)
      failures << "dump " + path + ": " + dump.left(300).trimmed();
  }
  return failures;
}

// ru_maxrss is in kilobytes on Linux, hence the division by 1024 below.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  // Set only when not given, so the soak runs without a display or a sound device by default.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);

  NmSoak::SSoakOptions opt;
  // Two random_device draws, the first shifted 20 bits left and combined with the second.
  opt.seed = std::random_device()();
  opt.seed = (opt.seed << 20) ^ std::random_device()();
  QString out;
  QString replayFile;
  QString appDir = qEnvironmentVariable("VP_APP_DIR", QStringLiteral(VP_SOAK_APP_DIR));
  const QStringList args = QCoreApplication::arguments();
  // Each option takes the next argument as its value; a missing value reads as 0, and --minutes
  // 1.5 gives 90 s. Anything else prints the usage and exits 64.
  for (int i = 1; i < args.size(); ++i) {
    const QString a = args[i];
    const QString v = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == "--seconds" || a == "--minutes") {
      opt.seconds = static_cast<int>(v.toDouble() * (a == "--minutes" ? 60 : 1));
      ++i;
    } else if (a == "--seed") {
      opt.seed = v.toULongLong();
      ++i;
    } else if (a == "--replay") {
      replayFile = v;
      ++i;
    } else if (a == "--out") {
      out = v;
      ++i;
    } else if (a == "--app") {
      appDir = v;
      ++i;
    } else {
      fprintf(stderr,
              "usage: vp-soak [--seconds N | --minutes N] [--seed N] [--replay STEP_FILE] [--out DIR] [--app "
              "APP_DIR]\n");
      return 64;
    }
  }
  if (!replayFile.isEmpty()) {
    // Read before the output folder is emptied (it may hold the file). The
    // seed of the recorded run decides the library and the unrecorded answers.
    QFile f(replayFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
      fprintf(stderr, "soak: cannot read %s\n", qPrintable(replayFile));
      return 64;
    }
    opt.replay = QString::fromUtf8(f.readAll()).split('\n');
    // A first line "seed N" overrides --seed, so the replay gets the recorded run's library.
    if (opt.replay[0].startsWith("seed ")) opt.seed = opt.replay[0].mid(5).toULongLong();
  }
  std::unique_ptr<QTemporaryDir> tmp;
  if (out.isEmpty()) {
    // The folder is kept on failure so its step file can be replayed; it is removed only when the
    // run passes.
    tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vp-soak-XXXXXX");
    tmp->setAutoRemove(false);
    out = tmp->path();
  }
  out = QDir(out).absolutePath();
  // Only an earlier run's output is replaced.
  if (!QDir(out).isEmpty() && !QFileInfo::exists(out + "/steps.txt")) {
    fprintf(stderr, "soak: %s is not empty and holds no earlier run\n", qPrintable(out));
    return 64;
  }
  // The output folder is emptied before each run.
  QDir(out).removeRecursively();
  QDir().mkpath(out);
  const QString data = out + "/data/";
  opt.stepFile = out + "/steps.txt";
  fprintf(stderr, "soak: seed %llu, %d s, output in %s\n", static_cast<unsigned long long>(opt.seed),
          opt.seconds, qPrintable(out));

  // The program's folders: run-time libraries and images from the build, all
  // that is written in the output folder.
  NmApp::SetAppFolders(QDir(appDir).absolutePath() + "/", data);
  // The empty entry makes the data folder itself.
  for (const char* sub : {"", "output/", "materials", "tmp/"}) NmApp::CheckCreateDir(data + sub);
  NmDbg::DbgLog().OpenLogFile(QFile::encodeName(data + "appdbg.log").constData());

  // One generator draws the library first and then the settings and user records, so one seed
  // decides all of them.
  std::mt19937_64 rng(opt.seed);
  const QString root = data + "materials";
  const NmSoak::SSoakLibrary lib = NmSoak::MakeSoakLibrary(root, out + "/raw", rng);
  if (!lib.error.isEmpty()) {
    fprintf(stderr, "soak: cannot make the library: %s\n", qPrintable(lib.error));
    return 1;
  }
  opt.rawFiles = lib.rawFiles;
  opt.folders = {out + "/raw", root, root + "/Mixed", data + "output"};
  {
    // Where the learner left off, and how the modes were set.
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(NmApp::UsrFolder() + "Setting.sta");
    // Tips show in about one run of four; each mode's paragraph mode is drawn separately.
    setting->GetGlbl()->SetShowTips(rng() % 4 == 0);
    setting->GetExtn()->GetPlayCtrl()->SetPrgpMode(rng() % 2 == 0);
    setting->GetListen()->GetPlayCtrl()->SetPrgpMode(rng() % 2 == 0);
    setting->GetImitate()->GetPlayCtrl()->SetPrgpMode(rng() % 2 == 0);
    setting->UpdateToSettingFile();
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(NmApp::UsrFolder() + "UsrInfo.mgr");
    // Four runs in five start with a random library material as the last one learnt; the last mode
    // is 0, 1 or 2.
    if (rng() % 5 != 0)
      usr->GetHist()->SetLastMtrlPath(
          lib.materials[static_cast<int>(rng() % static_cast<quint64>(lib.materials.size()))]);
    usr->GetHist()->SetLastLrnMode(static_cast<int>(rng() % 3));
    usr->Save();
  }

  // Start-up as the program does it.
  NmApp::CHotkeyTable::Build();
  UIMain::CMsgBoxErrorSink errorBoxes;
  NmApp::SetErrorBoxSink(&errorBoxes);
  // The sound library must load (exit 1 otherwise); the other libraries are only given their paths
  // here.
  const int sound =
      NmDll::NmAudioDll::CAudioDllWrapper::Initialize(NmApp::LibFolder() + NmApp::DllFileName("Quorvel"));
  if (sound != 0) {
    fprintf(stderr, "soak: cannot load the sound library (%d) from %s\n", sound,
            qPrintable(NmApp::LibFolder()));
    return 1;
  }
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(NmApp::LibFolder() + NmApp::DllFileName("Zendrof"));
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(NmApp::DataFolder() +
                                                              NmApp::DllFileName("Bexlin"));
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(NmApp::DataFolder() + NmApp::DllFileName("Tamrix"));
  NmApp::InitLevelColors(NmApp::kLevelCount);

  int rc = 0;
  qint64 steps = 0;
  int boxes = 0;
  QElapsedTimer clock;
  clock.start();
  {
    // The soak starts before the window is made so the boxes its start-up shows are answered; the
    // message handler is restored and gSoak cleared before the soak is destroyed.
    NmSoak::CLearnerSoak soak(opt);
    gSoak = &soak;
    gPrevHandler = qInstallMessageHandler(OnQtMessage);
    soak.Start();
    auto* win = new UIMain::TFormMain;
    soak.SetWindow(win);
    win->resize(1100, 760);
    win->show();
    rc = soak.Run();
    qInstallMessageHandler(gPrevHandler);
    gSoak = nullptr;
    steps = soak.Steps();
    boxes = soak.BoxesAnswered();
    delete win;
  }
  const double seconds = clock.elapsed() / 1000.0;
  // Unloaded only after the window is deleted.
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
  NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
  NmApp::SetErrorBoxSink(nullptr);
  NmDbg::DbgLog().CloseLogFile();

  // Everything the program wrote reopens.
  int count = 0;
  // Everything is reopened after the program is shut down: each material with the tool, then the
  // user records and the settings.
  QStringList failures = CheckLibrary(QDir(appDir).absoluteFilePath("vantrelo-tool"), root, &count);
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  if (usr->Load(NmApp::UsrFolder() + "UsrInfo.mgr") != 0) failures << "the user records do not load";
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  if (setting->LoadFromSettingFile(NmApp::UsrFolder() + "Setting.sta") != 0)
    failures << "the settings do not load";

  // The 0.001 s floor keeps the rate finite when no time has passed.
  fprintf(stderr, "soak: %lld steps in %.1f s (%.1f steps/s), %d boxes answered, peak memory %ld MB\n",
          static_cast<long long>(steps), seconds, steps / std::max(seconds, 0.001), boxes,
          PeakRssKb() / 1024);
  fprintf(stderr, "soak: %d materials reopened with vantrelo-tool\n", count);
  for (const QString& f : failures) fprintf(stderr, "soak: FAILED: %s\n", qPrintable(f));
  // A failed step or file gives exit code 2 with the seed and the step file to replay.
  if (rc != 0 || !failures.isEmpty()) {
    fprintf(stderr, "soak: seed %llu, steps in %s\nsoak: replay with --replay %s or --seed %llu\n",
            static_cast<unsigned long long>(opt.seed), qPrintable(opt.stepFile), qPrintable(opt.stepFile),
            static_cast<unsigned long long>(opt.seed));
    return 2;
  }
  // Only a temporary output folder is removed, and only on a pass; one given with --out is kept.
  if (tmp) QDir(out).removeRecursively();
  fprintf(stderr, "soak: passed\n");
  return 0;
}
