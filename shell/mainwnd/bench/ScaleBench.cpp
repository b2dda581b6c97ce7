// Benchmark of a large library and a film-length material, run by
// scripts/bench.d/scale with SDL's disk driver:
//   bench_scale APP_DIR LONG_AUDIO SHORT_AUDIO
// A library of 10,000 materials in 500 folders (small materials sharing one
// short sound file through links) and one 3-hour material with 5,000
// dialogues over LONG_AUDIO. Prints "name: value unit" lines:
// - start-up to a usable window (the last material open in its mode);
// - the explorer expanding a folder (every folder once, the median and the worst);
// - opening the long material from the explorer, and each mode taking it;
// - from the play key to the first sound the device received, in each playing
//   mode at the start, the middle and the end of the film;
// - a mark key's handling, with the repaint it causes;
// - the peak memory of the program with the long material open.

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/base/AppFolders.h"
#include "lrnmode/FPlayMtrlBase.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "lrnmode/FPlayMtrlTimeBase.h"
#include "lrnmode/LrnBoxes.h"
#include "lrnmode/TLrnModeDilgBase.h"
#include "lrnmode/TLrnModeTimeBase.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/FormMain.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "uibase/HotkeyTable.h"

namespace {

constexpr int kFolders = 500;
constexpr int kMtrlsPerFolder = 20;
constexpr int kLongDilgs = 5000;
constexpr int kLongMs = 3 * 3600 * 1000;
constexpr int kLongPrgps = 250;

// The questions at a paragraph's or the material's end are answered at once.
class CQuietBoxes : public NmPlayMtrl::ILrnBoxes {
 public:
  int AskPrgpEnd(QWidget*) override { return NmPlayMtrl::kPrgpAnswer_Stop; }
  bool AskMtrlEnd(QWidget*) override { return false; }
};

bool MakeMtrl(const QString& path, int prgps, int dilgs, int spanMs) {
  QDir().mkpath(QFileInfo(path).path());
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), prgps, dilgs, "ogg", "mha",
                         NmMtrlInfo::kDilgType_Txt) != 0)
    return false;
  auto* fixed = create->GetFixedCreate();
  const int step = spanMs / dilgs;
  for (int i = 0; i < dilgs; ++i) {
    fixed->setDilgBeginMs(i, step * i + 137);
    fixed->setDilgEndMs(i, step * i + step * 4 / 5);
    fixed->setDilgOrigTxt(i, QString("This is the spoken line number %1 of the film.").arg(i));
    fixed->setDilgTranTxt(i, QString("Das ist die gesprochene Zeile Nummer %1 des Films.").arg(i));
  }
  for (int p = 0; p < prgps; ++p) fixed->setPrgpTimeRange(p, spanMs / prgps * p, spanMs / prgps * (p + 1));
  return create->WriteMtrl() == 0;
}

// A link to the shared sound file; a copy where links are not allowed.
bool LinkAudio(const QString& audio, const QString& to) {
  return ::link(QFile::encodeName(audio).constData(), QFile::encodeName(to).constData()) == 0 ||
         QFile::copy(audio, to);
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The main thread's processor time in ms: on a loaded machine the wall-clock
// figures wait for a processor, this one does not.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void Key(QWidget* win, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(win, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(win, &release);
}

// SDL's disk output: where it ends now, and whether sound (a non-zero byte)
// arrived after that place.
class CDiskOutput {
 public:
  explicit CDiskOutput(const QString& path) : m_Path(path) {}
  qint64 End() const { return QFileInfo(m_Path).size(); }
  bool SoundAfter(qint64& from) const {
    QFile f(m_Path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.size() < from) from = 0;  // the device was opened again
    f.seek(from);
    const QByteArray bytes = f.readAll();
    for (char b : bytes)
      if (b != 0) return true;
    from += bytes.size();
    return false;
  }

 private:
  QString m_Path;
};

long PeakKb() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLong();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_scale APP_DIR LONG_AUDIO SHORT_AUDIO\n");
    return 2;
  }
  const QString appBin = QString::fromLocal8Bit(argv[1]);
  const QString longAudio = QString::fromLocal8Bit(argv[2]);
  const QString shortAudio = QString::fromLocal8Bit(argv[3]);
  const QString diskOut = qEnvironmentVariable("SDL_DISKAUDIOFILE");
  if (diskOut.isEmpty()) {
    std::fprintf(stderr, "SDL_DISKAUDIOFILE is not set\n");
    return 2;
  }
  if (NmDll::NmAudioDll::CAudioDllWrapper::Initialize(appBin + "/Quorvel.so") != 0) {
    std::fprintf(stderr, "cannot load the sound library\n");
    return 1;
  }
  QTemporaryDir tmp;
  const QString appDir = tmp.path() + "/";
  NmApp::SetAppFolders(appDir);
  NmApp::CHotkeyTable::Build();
  CQuietBoxes boxes;
  NmPlayMtrl::SetLrnBoxes(&boxes);

  // The library: one small material made once, its files laid out 10,000 times.
  QElapsedTimer timer;
  timer.start();
  const QString lib = appDir + "materials/";
  const QString model = tmp.path() + "/model";
  if (!MakeMtrl(model, 1, 12, 30000)) return 1;
  QFile mf2(model + ".mf2"), mha(model + ".mha");
  if (!mf2.open(QIODevice::ReadOnly) || !mha.open(QIODevice::ReadOnly)) return 1;
  const QByteArray mf2Bytes = mf2.readAll(), mhaBytes = mha.readAll();
  for (int f = 0; f < kFolders; ++f) {
    const QString folder = lib + QString("Folder %1").arg(f, 3, 10, QChar('0'));
    QDir().mkpath(folder);
    for (int m = 0; m < kMtrlsPerFolder; ++m) {
      const QString path = folder + QString("/Material %1").arg(m, 2, 10, QChar('0'));
      if (!WriteBytes(path + ".mf2", mf2Bytes) || !WriteBytes(path + ".mha", mhaBytes) ||
          !LinkAudio(shortAudio, path + ".ogg")) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
        return 1;
      }
    }
  }
  const QString longMtrl = QDir::toNativeSeparators(lib + "Folder 250/Long film");
  if (!MakeMtrl(longMtrl, kLongPrgps, kLongDilgs, kLongMs) || !LinkAudio(longAudio, longMtrl + ".ogg"))
    return 1;
  std::printf("library_generation_10000_mtrls: %.1f s\n", Ms(timer) / 1000);
  std::fflush(stdout);
  const QString first = QDir::toNativeSeparators(lib + "Folder 499/Material 19");
  {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(appDir + "UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(first);
    usr->GetHist()->SetLastLrnMode(1);
    usr->Save();
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(appDir + "Setting.sta");
    setting->GetGlbl()->SetShowTips(false);
    setting->UpdateToSettingFile();
  }

  // Start-up to a usable window: shown, exposed, the last material open.
  std::vector<double> startMs, startCpu;
  std::unique_ptr<UIMain::TFormMain> win;
  for (int run = 0; run < 3; ++run) {
    if (win) {
      win->CloseUsr();
      win.reset();
    }
    timer.restart();
    double cpu = CpuMs();
    win = std::make_unique<UIMain::TFormMain>();
    win->resize(1200, 800);
    win->show();
    while (!win->windowHandle() || !win->windowHandle()->isExposed()) QApplication::processEvents();
    QApplication::processEvents();
    startMs.push_back(Ms(timer));
    startCpu.push_back(CpuMs() - cpu);
    if (!win->Mtrl()->IsOpened()) {
      std::fprintf(stderr, "the last material was not reopened\n");
      return 1;
    }
  }
  std::printf("startup_to_window_10000_mtrls: %.1f ms\n", Median(startMs));
  std::printf("startup_to_window_10000_mtrls_worst: %.1f ms\n", Max(startMs));
  std::printf("startup_to_window_10000_mtrls_cpu: %.1f ms\n", Median(startCpu));
  std::fflush(stdout);

  // The explorer: every folder expanded once from collapsed.
  if (win->Explorer()->isHidden()) win->OpenButton()->click();
  QTreeView* view = win->Explorer()->View();
  QAbstractItemModel* model2 = view->model();
  std::vector<QModelIndex> folders;
  for (int r = 0; r < model2->rowCount(); ++r) {
    const QModelIndex root = model2->index(r, 0);
    for (int f = 0; f < model2->rowCount(root); ++f) folders.push_back(model2->index(f, 0, root));
    view->expand(root);
  }
  view->collapseAll();
  for (int r = 0; r < model2->rowCount(); ++r) view->expand(model2->index(r, 0));
  QApplication::processEvents();
  std::vector<double> expandMs, expandCpu;
  for (const QModelIndex& folder : folders) {
    timer.restart();
    const double cpu = CpuMs();
    view->expand(folder);
    view->scrollTo(model2->index(0, 0, folder));
    view->viewport()->repaint();
    QApplication::processEvents();
    expandMs.push_back(Ms(timer));
    expandCpu.push_back(CpuMs() - cpu);
    view->collapse(folder);
  }
  std::printf("explorer_folders: %zu count\n", folders.size());
  std::printf("explorer_expand_folder_median: %.2f ms\n", Median(expandMs));
  std::printf("explorer_expand_folder_worst: %.2f ms\n", Max(expandMs));
  std::printf("explorer_expand_folder_cpu_worst: %.2f ms\n", Max(expandCpu));
  std::fflush(stdout);

  // The long material, opened from the explorer in intensive listening.
  win->mBttnLrnMode_Click(1);
  QApplication::processEvents();
  timer.restart();
  double cpu = CpuMs();
  emit win->Explorer()->sigOpenNewMtrl(longMtrl);
  QApplication::processEvents();
  std::printf("open_3h_5000_dilgs: %.1f ms\n", Ms(timer));
  std::printf("open_3h_5000_dilgs_cpu: %.1f ms\n", CpuMs() - cpu);
  if (win->Mtrl()->GetMtrlPath() != longMtrl) {
    std::fprintf(stderr, "the long material was not opened\n");
    return 1;
  }

  // Each playing mode: taking the material, then the play key at three places.
  const CDiskOutput out(diskOut);
  const char* const names[] = {"extensive", "listen", "imitate"};
  std::vector<double> allStarts;
  for (int mode : {0, 1, 2}) {
    timer.restart();
    cpu = CpuMs();
    win->mBttnLrnMode_Click(mode);
    QApplication::processEvents();
    std::printf("mode_%s_takes_3h_material: %.1f ms\n", names[mode], Ms(timer));
    std::printf("mode_%s_takes_3h_material_cpu: %.1f ms\n", names[mode], CpuMs() - cpu);
    QWidget* widget = win->ModeWidget(mode);
    NmPlayMtrl::FPlayMtrlBase* frame = nullptr;
    if (mode == 0) {
      frame = static_cast<NmLrnMode::TLrnModeTimeBase*>(widget)->PlayMtrl();
    } else {
      frame = static_cast<NmLrnMode::TLrnModeDilgBase*>(widget)->PlayMtrl();
    }
    std::vector<double> starts;
    for (int dilg : {3, kLongDilgs / 2 + 17, kLongDilgs - 5}) {
      if (mode == 0) {
        static_cast<NmLrnMode::TLrnModeTimeBase*>(widget)->mDrawDilg_sigSynchSeek(dilg);
      } else {
        static_cast<NmLrnMode::TLrnModeDilgBase*>(widget)->mDrawDilg_sigSynchSeek(dilg);
      }
      QApplication::processEvents();
      // Whatever the stopped device still plays has been written.
      for (int i = 0; i < 20; ++i) {
        QThread::msleep(5);
        QApplication::processEvents();
      }
      qint64 from = out.End();
      timer.restart();
      Key(win.get(), Qt::Key_X);
      bool heard = false;
      while (!heard && timer.elapsed() < 5000) {
        QApplication::processEvents();
        heard = out.SoundAfter(from);
        if (!heard) QThread::usleep(300);
      }
      const double ms = heard ? Ms(timer) : -1;
      if (frame->FrameState() != NmPlayMtrl::kFrame_Playing && !heard)
        std::fprintf(stderr, "mode %s did not play at dialogue %d\n", names[mode], dilg);
      starts.push_back(ms);
      allStarts.push_back(ms);
      Key(win.get(), Qt::Key_V);
      QApplication::processEvents();
    }
    std::printf("play_key_to_sound_%s_worst: %.1f ms\n", names[mode], Max(starts));
  }
  std::printf("play_key_to_sound_worst: %.1f ms\n", Max(allStarts));

  // Marks in intensive listening: the key and the repaint it causes.
  win->mBttnLrnMode_Click(1);
  QApplication::processEvents();
  std::vector<double> markMs;
  for (int i = 0; i < 40; ++i) {
    timer.restart();
    Key(win.get(), i % 2 ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    markMs.push_back(Ms(timer));
  }
  std::printf("mark_key_median: %.2f ms\n", Median(markMs));
  std::printf("mark_key_worst: %.2f ms\n", Max(markMs));
  std::printf("peak_memory_3h_material_open: %.1f MB\n", PeakKb() / 1024.0);
  std::fflush(stdout);
  win->CloseUsr();
  win.reset();
  NmPlayMtrl::SetLrnBoxes(nullptr);
  return 0;
}
