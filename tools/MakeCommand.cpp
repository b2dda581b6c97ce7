#include "tools/MakeCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "foundation/base/ErrorBox.h"
#include "mtrlmake/CConvertDriver.h"
#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"

namespace NmTool {

namespace {

using NmMtrlMake::CConvertDriver;
using NmMtrlMake::EuConvertStatus;

void Err(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
  if (!text.endsWith('\n')) std::fputc('\n', stderr);
}

int Usage() {
  Err("usage: vantrelo-tool make --media FILE... [--target SUB...] [--native SUB...] [--stream N]\n"
      "                          [--quality LEVEL] --out LIBRARY_FOLDER [--name NAME] [--overwrite]\n"
      "  LEVEL: Best, \"Very Good\", Good, Average (default), Bad, \"Very Bad\", Worst");
  return 2;
}

// Error boxes of the libraries and converters go to standard error.
class CStderrBoxes : public NmApp::IErrorBoxSink {
 public:
  CStderrBoxes() { NmApp::SetErrorBoxSink(this); }
  ~CStderrBoxes() override { NmApp::SetErrorBoxSink(nullptr); }
  void ShowWarning(const QString& title, const QString& text) override { Err(title + ": " + text); }
};

class CToolHost : public NmMtrlMake::IConvertDriverHost {
 public:
  explicit CToolHost(bool overwrite) : mOverwrite(overwrite) {}
  void SetStatus(const QString& text) override {
    if (!text.trimmed().isEmpty()) Err(text.trimmed());
  }
  void AddLog(const QString& text) override { Err(text.trimmed()); }
  void ClearLog() override {}
  void SetProgress(int percent) override {
    if (percent / 10 == mLastTenth) return;
    mLastTenth = percent / 10;
    Err(QString("  %1%").arg(percent));
  }
  void SetGroupProgress(int done, int total, int) override {
    mLastTenth = -1;
    Err(QString("%1 finished, %2 in total").arg(done).arg(total));
  }
  bool AskOverwrite(const QString& name) override {
    if (!mOverwrite) Err(QString("This material exist: \"%1\" is kept (--overwrite replaces it).").arg(name));
    return mOverwrite;
  }
  bool AskDeleteUnfinished() override { return true; }
  void ShowStartFailure(const QString& text) override { Err(text); }
  void ConvertingStateChanged(EuConvertStatus status) override {
    if (status != NmMtrlMake::kConvStatus_Converting) QCoreApplication::exit(0);
  }
  void MtrlMgrChanged() override {}

 private:
  bool mOverwrite;
  int mLastTenth = -1;
};

int QualityLevel(const QString& name) {
  for (int level = 0; level < NmMtrlMake::kAudioQ_Count; ++level) {
    const QString known = NmMtrlMake::AudioQualityName(level);
    if (name.compare(known, Qt::CaseInsensitive) == 0 ||
        name.compare(QString(known).remove(' '), Qt::CaseInsensitive) == 0)
      return level;
  }
  return -1;
}

QString Absolute(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

}  // namespace

int RunMake(const QStringList& args) {
  QStringList medias, targets, natives;
  QString out, name;
  int stream = 0, quality = NmMtrlMake::kAudioQ_Average;
  bool overwrite = false;
  QStringList* list = nullptr;
  for (int k = 0; k < args.size(); ++k) {
    const QString& a = args[k];
    const bool hasValue = k + 1 < args.size();
    if (a == "--media") {
      list = &medias;
    } else if (a == "--target") {
      list = &targets;
    } else if (a == "--native") {
      list = &natives;
    } else if (a == "--stream" && hasValue) {
      bool ok = false;
      stream = args[++k].toInt(&ok);
      if (!ok || stream < 0) return Usage();
      list = nullptr;
    } else if (a == "--quality" && hasValue) {
      quality = QualityLevel(args[++k]);
      if (quality < 0) return Usage();
      list = nullptr;
    } else if (a == "--out" && hasValue) {
      out = args[++k];
      list = nullptr;
    } else if (a == "--name" && hasValue) {
      name = args[++k];
      list = nullptr;
    } else if (a == "--overwrite") {
      overwrite = true;
      list = nullptr;
    } else if (list && !a.startsWith("--")) {
      list->append(Absolute(a));
    } else {
      return Usage();
    }
  }
  if (medias.isEmpty() || out.isEmpty() || (medias.size() > 1 && !name.isEmpty())) return Usage();
  if (name.contains('/') || name.contains('\\')) {
    Err("A material name cannot hold a folder separator.");
    return 2;
  }
  for (const QString& f : medias + targets + natives) {
    if (!QFileInfo(f).isFile()) {
      Err(QString("No such file: %1").arg(f));
      return 1;
    }
  }
  if (!QDir().mkpath(out)) {
    Err(QString("Cannot create the library folder %1").arg(out));
    return 1;
  }

  const QString appDir = QCoreApplication::applicationDirPath() + QDir::separator();
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(appDir + "Zendrof.so");
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(appDir + "Bexlin.so");
  CStderrBoxes boxes;
  CToolHost host(overwrite);

  std::unique_ptr<NmMtrlMake::NmCommon::IRawStffsGrouping> grouping;
  const bool group = medias.size() > 1;
  if (group) {
    auto g = std::make_unique<NmMtrlMake::NmCommon::CGroup2SubsGrouping>();
    g->SetLists(targets, natives, medias);
    g->BuildCandidates();
    for (const auto& c : g->Candidates())
      if (c.state == NmMtrlMake::NmCommon::SRawStffGroup::kNone)
        Err(QString("No subtitle file for %1: not made.").arg(c.mediaPath));
    g->BuildGroups();
    for (int i = 0; i < g->GetCount(); ++i) g->SetAudioStream(i, stream);
    grouping = std::move(g);
  } else {
    auto g = std::make_unique<NmMtrlMake::NmCommon::CSingle2SubsGrouping>();
    g->SetMediaFile(medias[0]);
    if (!targets.isEmpty()) g->SetSubFile(targets[0]);
    if (!natives.isEmpty()) g->SetNativeFile(natives[0]);
    g->SetAudioStream(0, stream);
    g->Finish();
    if (!name.isEmpty()) g->SetMtrlName(0, name);
    QString derived;
    g->GetMtrlName(0, derived);
    if (derived.isEmpty()) g->SetMtrlName(0, QFileInfo(medias[0]).fileName());
    grouping = std::move(g);
  }
  if (grouping->GetCount() == 0) {
    Err("No material to make.");
    return 1;
  }

  int result = 1;
  {
    CConvertDriver driver(&host, group);
    driver.SetKind(CConvertDriver::kKind_TxtSub);
    driver.SetGrouping(grouping.get());
    if (driver.Start(false, QString(), Absolute(out), quality)) {
      QCoreApplication::exec();
      result = driver.IsComplete() && driver.Failures() == 0 ? 0 : 1;
    }
  }
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
  return result;
}

}  // namespace NmTool
