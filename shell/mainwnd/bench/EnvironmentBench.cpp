// Benchmark of the learning environment: start-up to the main window shown on a
// library of 1000 materials in 50 libraries, and a reload of the explorer.
// Prints "name: value unit" lines (medians of several runs).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/base/AppFolders.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/FormMain.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "uibase/HotkeyTable.h"

namespace {

// 50 libraries of 20 materials make the 1000 materials; each one has 200 dialogues.
constexpr int kLibs = 50;
constexpr int kMtrlsPerLib = 20;
constexpr int kDilgs = 200;

bool MakeMtrl(const QString& path) {
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), 1, kDilgs, "ogg", "mha", NmMtrlInfo::kDilgType_Txt) !=
      0)
    return false;
  auto* fixed = create->GetFixedCreate();
  for (int i = 0; i < kDilgs; ++i) {
    // Dialogue i runs from 3000*i to 3000*i+2500 ms, so dialogue 2 is 6000–8500 ms, with 500 ms
    // gaps between lines.
    fixed->setDilgBeginMs(i, 3000 * i);
    fixed->setDilgEndMs(i, 3000 * i + 2500);
    fixed->setDilgOrigTxt(i, QString("This is the spoken line number %1.").arg(i));
    fixed->setDilgTranTxt(i, QString("Das ist die gesprochene Zeile Nummer %1.").arg(i));
  }
  return create->WriteMtrl() == 0;
}

// Taken by value, so sorting leaves the caller's samples alone; with 25 samples index 12 is the
// median.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication exists so that no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir tmp;
  const QString appDir = tmp.path() + "/";
  // Materials, user records and settings all land in the temporary folder, which is removed when
  // tmp is destroyed.
  NmApp::SetAppFolders(appDir);
  NmApp::CHotkeyTable::Build();

  QString last;
  for (int l = 0; l < kLibs; ++l) {
    for (int m = 0; m < kMtrlsPerLib; ++m) {
      const QString path =
          appDir + QString("materials/Library %1/Material %2").arg(l, 2, 10, QChar('0')).arg(m);
      QDir().mkpath(QFileInfo(path).path());
      if (!MakeMtrl(path)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
        return 1;
      }
      // The last material written, in native separators, is stored as the last studied one so that
      // start-up reopens it.
      last = QDir::toNativeSeparators(path);
    }
  }
  {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(appDir + "UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(last);
    usr->GetHist()->SetLastLrnMode(1);
    usr->Save();
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(appDir + "Setting.sta");
    // Tips are switched off so that no dialog holds up start-up.
    setting->GetGlbl()->SetShowTips(false);
    setting->UpdateToSettingFile();
  }

  std::vector<double> startMs, reloadMs;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer timer;
    timer.start();
    auto win = std::make_unique<UIMain::TFormMain>();
    win->show();
    while (!win->windowHandle() || !win->windowHandle()->isExposed()) QApplication::processEvents();
    QApplication::processEvents();
    startMs.push_back(timer.nsecsElapsed() / 1e6);
    if (!win->Mtrl()->IsOpened()) {
      std::fprintf(stderr, "the last material was not reopened\n");
      return 1;
    }
    // Five reloads in each of five runs give 25 reload samples, against 5 start-up samples.
    for (int r = 0; r < 5; ++r) {
      timer.restart();
      win->Explorer()->Reload();
      reloadMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    win->CloseUsr();
  }
  std::printf("startup_to_window_1000_mtrls: %.1f ms\n", Median(startMs));
  std::printf("explorer_reload_1000_mtrls: %.1f ms\n", Median(reloadMs));
  return 0;
}
