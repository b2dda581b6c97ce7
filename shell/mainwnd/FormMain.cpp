/*
 * Builds the main window: a bar of tool buttons, a splitter with the material explorer and a host
 * for the learning modes, and a status bar. The constructor creates the material manager,
 * material, history auto-save, user records and settings, hands the material and settings to every
 * mode, and restores the last material and mode through OpenUsr. m_CurMode points into m_Modes and
 * is the one mode that is shown and active. Saving goes through SaveAndCloseMtrl or CloseUsr,
 * which offer Retry, Cancel or Discard when a file cannot be written.
 */
#include "shell/mainwnd/FormMain.h"

#include <QApplication>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/fileio/AtomicFile.h"
#include "material/facade/HistAutoSave.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/dialog/TMtrlMgrDialog.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/internal/FIntroTips.h"
#include "shell/mainwnd/internal/TAbout.h"
#include "shell/mainwnd/internal/WebLinks.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "uibase/HotkeyTable.h"

namespace UIMain {

namespace {

// Height of the top bar. Each button group is 4 pixels lower, so that it fits inside the bar.
constexpr int kBarHeight = 48;
// The intro dialog is started by a timer, so it runs from the event loop after showEvent has
// returned.
constexpr int kIntroDelayMs = 10;
constexpr int kExplorerMaxWidth = 400;

// Texts shared with other windows are translated in the "QtAppBase" context.
QString AppBaseText(const char* text) { return QCoreApplication::translate("QtAppBase", text); }

// The reason a file could not be written, as the learner can act on it.
QString WriteProblemText(const QString& path) {
  // Maps the reason that NmFileIo finds to a text; any result other than a full disk or a
  // read-only folder gets the general text.
  switch (NmFileIo::FindWriteProblem(path)) {
    case NmFileIo::kWrite_DiskFull:
      return QCoreApplication::translate("TFormMain", "the disk is full");
    case NmFileIo::kWrite_ReadOnly:
      return QCoreApplication::translate("TFormMain", "the folder is read-only");
    default:
      return QCoreApplication::translate("TFormMain", "the file cannot be written");
  }
}

// The icon is loaded from DataFolder()'s images folder. Font and text are set before sizeHint is
// read, so that the minimum width fits the 12-point label.
QToolButton* MakeButton(QWidget* parent, const QString& text, const char* icon) {
  auto* bttn = new QToolButton(parent);
  bttn->setFocusPolicy(Qt::NoFocus);
  bttn->setAutoRaise(true);
  bttn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QFont font = bttn->font();
  font.setPointSize(12);
  font.setWeight(QFont::Normal);
  bttn->setFont(font);
  bttn->setIconSize(QSize(36, 36));
  bttn->setIcon(QIcon(NmApp::DataFolder() + "images/" + icon));
  bttn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  bttn->setText(text);
  // Never narrower than its text: an elided label would hide the mode's name.
  bttn->setMinimumWidth(bttn->sizeHint().width());
  return bttn;
}

QFrame* MakeGroup(QWidget* parent, int minWidth) {
  auto* group = new QFrame(parent);
  group->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  group->setMinimumSize(minWidth, 40);
  // 48 - 4 = 44 pixels, which overrides the 40-pixel minimum height set above.
  group->setFixedHeight(kBarHeight - 4);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(1);
  return group;
}

}  // namespace

// The material named on the command line is kept until OpenUsr takes it through TakeGivenMtrl.
TFormMain::TFormMain(QWidget* parent, const QString& mtrlToOpen) : QWidget(parent), m_GivenMtrl(mtrlToOpen) {
  BuildWidgets();

  // Single-shot; showEvent starts it at most once.
  mTimerShowIntro = new QTimer(this);
  mTimerShowIntro->setSingleShot(true);
  mTimerShowIntro->setInterval(kIntroDelayMs);
  connect(mTimerShowIntro, &QTimer::timeout, this, &TFormMain::mTimerShowIntro_timeout);
  connect(mBttnLibMgr, &QToolButton::clicked, this, &TFormMain::mBttnLibMgr_clicked);
  connect(mBttnMtrlOpen, &QToolButton::clicked, this, &TFormMain::mBttnMtrlOpen_Click);
  connect(mBttnHome, &QToolButton::clicked, this, &TFormMain::mBttnHome_Click);
  connect(mBttnHelp, &QToolButton::clicked, this, &TFormMain::mBttnHelp_Click);
  connect(mBttnAbout, &QToolButton::clicked, this, &TFormMain::mBttnAbout_Click);
  connect(mMnplMtrlFrame, &NmMtrlMgr::UiListTree::TListAllWidget::sigOpenNewMtrl, this,
          &TFormMain::mMnplMtrlFrame_sigOpenNewMtrl);
  connect(mMnplMtrlFrame, &NmMtrlMgr::UiListTree::TListAllWidget::sigMtrlClicked, this,
          &TFormMain::mMnplMtrlFrame_sigMtrlClicked);

  // Created before CreateModes, which hands m_Mtrl and m_Setting to every mode. m_Mtrl must also
  // exist before the auto-save, which is given its pointer.
  m_MtrlMgr = NmMtrlMgr::CreateMtrlMgr();
  m_Mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
  m_HistAutoSave = std::make_unique<NmMtrlInfo::CHistAutoSave>(m_Mtrl.get());
  m_UsrInfo = NmUsrMgr::CreateUsrInfo();
  // These part pointers come from m_UsrInfo and m_Setting and are used only while those objects
  // live.
  m_UsrGnrl = m_UsrInfo->GetGnrl();
  m_UsrHist = m_UsrInfo->GetHist();
  m_Setting = NmSetting::CreateSetting();
  m_SettingGlbl = m_Setting->GetGlbl();
  // The suffix and root are set before Reload lists the library in the explorer.
  m_MtrlMgr->SetMtrlSuffix(NmMtrlInfo::GetMtrlExt());
  m_MtrlMgr->AddRoot(NmApp::WritableFolder() + "materials");
  // The user records are loaded before OpenUsr, which reads the settings extension and the history
  // from them.
  m_UsrInfo->Load(NmApp::UsrFolder() + "UsrInfo.mgr");

  CreateModes();
  mMnplMtrlFrame->SetMtrlMgr(m_MtrlMgr.get());
  mMnplMtrlFrame->Reload();

  // Hidden at start; OpenUsr shows it when no material could be opened.
  SetExplorerShown(false);
  // -1 keeps the current user that the records name.
  OpenUsr(-1);

  // A quit that did not come through the close question (the session ends, a
  // termination signal) still saves the learning environment.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
    // CloseUsr without the question only logs failed saves. After an accepted close m_UsrClosed is
    // already set, so nothing is saved twice.
    if (!m_UsrClosed) CloseUsr();
  });
}

TFormMain::~TFormMain() {
  // The modes hold the facade and the settings: they go first.
  for (int i = 0; i < m_ModeCount; ++i) delete m_Modes[i].frame.widget;
  m_ModeCount = 0;
  // m_CurMode points into m_Modes, so it is cleared along with the count.
  m_CurMode = nullptr;
  m_MtrlMgr.reset();
  m_HistAutoSave.reset();
  m_Mtrl.reset();
  m_UsrInfo.reset();
  m_Setting.reset();
}

// Creates every member widget that the constructor connects to, so it must run first.
void TFormMain::BuildWidgets() {
  setWindowTitle("VantreloPro");
  resize(1024, 700);

  auto* bar = new QFrame(this);
  bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  bar->setFixedHeight(kBarHeight);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(1);

  QFrame* left = MakeGroup(bar, 360);
  mBttnLibMgr = MakeButton(left, QCoreApplication::translate("TFormMain", "New"), "main_lib.png");
  mBttnMtrlOpen = MakeButton(left, QCoreApplication::translate("TFormMain", "Open"), "main_open.png");
  auto* line = new QFrame(left);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  mBttnExtn = MakeButton(left, QCoreApplication::translate("TFormMain", "Extensive"), "main_extn.png");
  mBttnListen = MakeButton(left, QCoreApplication::translate("TFormMain", "Listen"), "main_lstn.png");
  mBttnImitate = MakeButton(left, QCoreApplication::translate("TFormMain", "Imitate"), "main_imit.png");
  mBttnModify = MakeButton(left, QCoreApplication::translate("TFormMain", "Modify"), "main_modify.png");
  // The order here sets the order in the bar: library manager and Open, a separator, then the four
  // mode buttons.
  for (QWidget* w : std::initializer_list<QWidget*>{mBttnLibMgr, mBttnMtrlOpen, line, mBttnExtn, mBttnListen,
                                                    mBttnImitate, mBttnModify})
    left->layout()->addWidget(w);

  QFrame* right = MakeGroup(bar, 240);
  mBttnHome = MakeButton(right, QCoreApplication::translate("TFormMain", "Home"), "main_home.png");
  mBttnHelp = MakeButton(right, QCoreApplication::translate("TFormMain", "Help"), "main_help.png");
  mBttnAbout = MakeButton(right, QCoreApplication::translate("TFormMain", "About"), "main_about.png");
  for (QWidget* w : {mBttnHome, mBttnHelp, mBttnAbout}) right->layout()->addWidget(w);

  barLayout->addWidget(left);
  barLayout->addStretch();
  barLayout->addWidget(right);

  // These hotkey ids are the same ones keyPressEvent handles. The two trailing spaces in each tip
  // separate it from the "Hotkey:" text that ToolTip appends.
  const struct {
    QToolButton* bttn;
    const char* tip;
    int hotkey;
  } tips[] = {
      {mBttnLibMgr, QT_TRANSLATE_NOOP("TFormMain", "Create new learning materials  "), 0},
      {mBttnMtrlOpen, QT_TRANSLATE_NOOP("TFormMain", "Toggle material explorer  "), 1},
      {mBttnExtn, QT_TRANSLATE_NOOP("TFormMain", "Enter extensive listening mode  "), 2},
      {mBttnListen, QT_TRANSLATE_NOOP("TFormMain", "Enter intensive listening mode  "), 3},
      {mBttnImitate, QT_TRANSLATE_NOOP("TFormMain", "Enter imitate mode  "), 4},
      {mBttnModify, QT_TRANSLATE_NOOP("TFormMain", "Enter modification mode  "), 5},
  };
  for (const auto& t : tips)
    t.bttn->setToolTip(
        NmApp::CHotkeyTable::ToolTip(QCoreApplication::translate("TFormMain", t.tip), {t.hotkey}));
  mBttnHome->setToolTip(QCoreApplication::translate("TFormMain", "Enter home webpage"));
  mBttnHelp->setToolTip(QCoreApplication::translate("TFormMain", "Help"));
  mBttnAbout->setToolTip(QCoreApplication::translate("TFormMain", "About this software"));

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  mMnplMtrlFrame = new NmMtrlMgr::UiListTree::TListAllWidget(splitter);
  mMnplMtrlFrame->setMaximumWidth(kExplorerMaxWidth);
  mModeHost = new QFrame(splitter);
  auto* hostLayout = new QHBoxLayout(mModeHost);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  splitter->addWidget(mMnplMtrlFrame);
  splitter->addWidget(mModeHost);
  // Stretch goes only to the mode host, so widening the window never widens the explorer beyond
  // its 400-pixel cap.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);

  mStatusBar = new QStatusBar(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(splitter, 1);
  layout->addWidget(mStatusBar);
}

void TFormMain::CreateModes() {
  // The position in this array gives each mode its id, and that id is also its index in m_Modes.
  QToolButton* const buttons[kModeCount] = {mBttnExtn, mBttnListen, mBttnImitate, mBttnModify};
  mBttnGroupMode = new QButtonGroup(this);
  // Not exclusive. The pressed look is set by hand with setDown, while idClicked still reports
  // each click.
  mBttnGroupMode->setExclusive(false);
  for (int id = 0; id < kModeCount; ++id) {
    SModeFrame frame = CreateModeFrame(id, mModeHost);
    mModeHost->layout()->addWidget(frame.widget);
    m_Modes[id] = {id, frame, buttons[id]};
    mBttnGroupMode->addButton(buttons[id], id);
  }
  m_ModeCount = kModeCount;
  m_CurMode = nullptr;
  // All modes start hidden; OpenUsr shows and activates one. Every mode shares the one material
  // and settings object.
  for (int i = 0; i < m_ModeCount; ++i) {
    m_Modes[i].frame.widget->hide();
    m_Modes[i].frame.frame->SetMtrl(m_Mtrl.get());
    m_Modes[i].frame.frame->SetSetting(m_Setting.get());
  }
  connect(mBttnGroupMode, &QButtonGroup::idClicked, this, &TFormMain::mBttnLrnMode_Click);
}

TFormMain::SModeEntry* TFormMain::FindMode(int id) {
  for (int i = 0; i < m_ModeCount; ++i) {
    if (m_Modes[i].id == id) return &m_Modes[i];
  }
  // An unknown id falls back to the first mode, so a stored mode of -1 or one out of range still
  // gives a valid entry.
  return &m_Modes[0];
}

int TFormMain::CurMode() const { return m_CurMode ? m_CurMode->id : -1; }

QToolButton* TFormMain::ModeButton(int mode) const {
  // Indexing by mode works because ids equal indices in m_Modes.
  return mode >= 0 && mode < m_ModeCount ? m_Modes[mode].button : nullptr;
}

QWidget* TFormMain::ModeWidget(int mode) const {
  return mode >= 0 && mode < m_ModeCount ? m_Modes[mode].frame.widget : nullptr;
}

void TFormMain::SetExplorerShown(bool shown) {
  mMnplMtrlFrame->setVisible(shown);
  // The Open button is shown pressed while the explorer is visible.
  mBttnMtrlOpen->setDown(shown);
}

void TFormMain::ShowStatus(const QString& text) { mStatusBar->showMessage(text); }

void TFormMain::OpenUsr(int usrIndex) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, "UIMain::TFormMain::OpenUsr",
                          "Restore learning env!\n");
  if (usrIndex != -1) m_UsrInfo->SetCurUsr(usrIndex);
  // The settings file is "Setting." plus the user's settings extension, in the user folder.
  m_SettingPath = NmApp::UsrFolder() + "Setting" + "." + m_UsrGnrl->GetSettingExt();
  m_Setting->LoadFromSettingFile(m_SettingPath);
  // Set before any material is loaded, since the history file is named with this extension.
  m_Mtrl->SetHistExt(m_UsrGnrl->GetHistExt().toUtf8());

  bool emptyLib = false;
  bool opened = false;
  const QString given = TakeGivenMtrl();
  // A material from the command line takes the place of the last one studied, and it is used only
  // by the first call.
  const QString lastPath = given.isEmpty() ? m_UsrHist->GetLastMtrlPath() : given;
  const NmMtrlMgr::IMtrlMgrItem* last =
      lastPath.isEmpty() ? nullptr : NmMtrlMgr::CMtrlMgrUtils::FindMtrl(m_MtrlMgr.get(), lastPath);
  if (last) {
    opened = Open_LoadMtrl(last->GetPath()) == 0;
  } else {
    const NmMtrlMgr::IMtrlMgrItem* first = nullptr;
    // With no materials, a box shows that deletes itself when closed. With one material, a
    // successful load counts as opened. With several, the first is loaded but opened stays false,
    // so the explorer is still shown for choosing.
    const int count = NmMtrlMgr::CMtrlMgrUtils::GetTotalMtrlCount(m_MtrlMgr.get(), &first);
    if (count == 0) {
      emptyLib = true;
      SetExplorerShown(true);
      const QString text = QCoreApplication::translate(
          "TFormMain",
          "No learning material exists.\nPlease create new material or copy existing materials into "
          "\"material\" directory!");
      m_EmptyLibBox =
          new QMessageBox(QMessageBox::Warning, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Error")), text,
                          QMessageBox::Ok, this);
      m_EmptyLibBox->setAttribute(Qt::WA_DeleteOnClose);
      m_EmptyLibBox->setModal(false);
      m_EmptyLibBox->move(300, 300);
      m_EmptyLibBox->show();
      ShowStatus(text);
    } else if (count == 1) {
      opened = Open_LoadMtrl(first->GetPath()) == 0;
    } else {
      Open_LoadMtrl(first->GetPath());
    }
  }
  // The explorer is shown when nothing was opened or when there were several materials to choose
  // from.
  if (!emptyLib && !opened) SetExplorerShown(true);
  if (!emptyLib && !m_Mtrl->IsOpened()) {
    mMnplMtrlFrame->ExpandAll();
    ShowStatus(QCoreApplication::translate(
        "TFormMain",
        "Please open one meterial first!Double click study material in the material listing windows."));
  }

  // Only a repeated call finds a mode that is already active; the first call from the constructor
  // has none.
  if (m_CurMode) {
    m_CurMode->frame.frame->DeActivate();
    m_CurMode->frame.widget->hide();
    m_CurMode->button->setDown(false);
  }
  // The last mode comes from the history; FindMode turns an unknown value into the first mode.
  m_CurMode = FindMode(m_UsrHist->GetLastLrnMode());
  m_CurMode->frame.widget->show();
  m_CurMode->button->setDown(true);
  m_CurMode->frame.frame->Activate();
  FocusCurMode();
}

QString TFormMain::TakeGivenMtrl() {
  static const char kFunc[] = "UIMain::TFormMain::TakeGivenMtrl";
  const QString path = QDir::toNativeSeparators(m_GivenMtrl);
  // Cleared first, so the given material is handled by one call at most.
  m_GivenMtrl.clear();
  if (path.isEmpty()) return QString();
  const NmMtrlMgr::IMtrlMgrItem* root = m_MtrlMgr->GetRoot(0);
  // Without a library root there is nowhere to open or copy the material to, so nothing is
  // returned.
  if (!root) return QString();
  const QString suffix = "." + NmMtrlInfo::GetMtrlExt();

  // Read first, so that only a material is opened or offered for copying.
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> probe(NmMtrlInfo::CreateMtrlInfo());
  probe->SetHistExt(m_UsrGnrl->GetHistExt().toUtf8());
  // Loaded into a separate probe, so that m_Mtrl stays untouched and a file that is not a material
  // is reported and refused.
  const int res = probe->LoadFromMtrlFile(path, QFile::encodeName(path));
  if (res != 0) {
    NmMtrlInfo::ShowMtrlErrorBox(res, path);
    return QString();
  }
  // The audio extension is what follows the material path and its dot: for path "/m/film" and
  // audio "/m/film.mp3" it is "mp3". Empty falls back to "ogg".
  QString audioExt = probe->GetAudioFilePath().mid(path.size() + 1);
  if (audioExt.isEmpty()) audioExt = "ogg";
  probe->CloseMtrl();

  // Inside the library root (both sides with links resolved): opened in place
  // under the path the library knows it by.
  const QString rootCanon = QFileInfo(root->GetPath()).canonicalFilePath();
  const QString fileCanon = QFileInfo(path + suffix).canonicalFilePath();
  QString libPath;
  if (!rootCanon.isEmpty() && fileCanon.startsWith(rootCanon + "/") && fileCanon.endsWith(suffix)) {
    // The root and "/" are dropped and the suffix is chopped: a file "<root>/en/film" plus suffix
    // gives rel "en/film", rebuilt under the root path the library knows.
    const QString rel = fileCanon.mid(rootCanon.size() + 1).chopped(suffix.size());
    libPath = QDir::toNativeSeparators(root->GetPath() + "/" + rel);
  } else {
    const auto answer = QMessageBox::question(
        this, QCoreApplication::translate("TFormMain", "Open material"),
        QCoreApplication::translate("TFormMain", "Copy the material \"%1\" into the library to study it?")
            .arg(path + suffix),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // No, or closing the question, opens nothing given, and OpenUsr then falls back to the last
    // material.
    if (answer != QMessageBox::Yes) return QString();
    libPath = CopyIntoLibRoot(path, audioExt);
    if (libPath.isEmpty()) return QString();
  }
  // A copied material, or one made after the library was read, is added and listed now. A failure
  // to add it is only logged.
  if (!NmMtrlMgr::CMtrlMgrUtils::FindMtrl(m_MtrlMgr.get(), libPath)) {
    // Made after the library was read: listed now, so that the explorer shows it.
    if (m_MtrlMgr->AddMtrl(libPath + suffix) != 0)
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Main, 0, kFunc, "Cannot list %s\n",
                              QFile::encodeName(libPath).constData());
    mMnplMtrlFrame->Reload();
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, kFunc, "Open given material %s\n",
                          QFile::encodeName(libPath).constData());
  return libPath;
}

QString TFormMain::CopyIntoLibRoot(const QString& path, const QString& audioExt) {
  static const char kFunc[] = "UIMain::TFormMain::CopyIntoLibRoot";
  const QString rootPath = m_MtrlMgr->GetRoot(0)->GetPath();
  const QDir rootDir(rootPath);
  const QString mtrlExt = NmMtrlInfo::GetMtrlExt();
  const QString histExt = m_UsrGnrl->GetHistExt();
  // The files there are, the fixed file last: the material appears in the
  // library only once it is whole.
  QStringList present;
  // The audio and history files are copied only when they exist beside the source.
  for (const QString& ext : {audioExt, histExt})
    if (QFileInfo::exists(path + "." + ext)) present << ext;
  present << mtrlExt;

  // A free name: none of its files exists in the root, letter case aside (the
  // library tells materials apart without it). Nothing is ever overwritten.
  const QString base = QFileInfo(path).fileName();
  // Every entry name in the root, lower-cased, is taken. A candidate is free only when none of its
  // three possible files is taken, even files the copy would not make.
  QSet<QString> taken;
  for (const QString& entry : rootDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
    taken.insert(entry.toLower());
  QString name = base;
  auto isFree = [&](const QString& candidate) {
    for (const QString& ext : QStringList{mtrlExt, audioExt, histExt})
      if (taken.contains((candidate + "." + ext).toLower())) return false;
    return true;
  };
  // If the root holds "Film.ogg", the name "film" is taken, so "film (2)" is tried next, then
  // "film (3)".
  for (int n = 2; !isFree(name); ++n) name = QString("%1 (%2)").arg(base).arg(n);
  const QString dest = rootDir.filePath(name);

  QStringList temps, done;
  auto fail = [&](const QString& what) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, kFunc, "Cannot copy %s\n",
                            QFile::encodeName(what).constData());
    // Part files not yet renamed, and files already renamed, are removed. Cleared entries in temps
    // are empty paths.
    for (const QString& f : temps + done) QFile::remove(f);
    NmApp::ShowErrorBox(
        QCoreApplication::translate("TFormMain", "Cannot copy the material \"%1\" into the library.")
            .arg(path + "." + mtrlExt));
    return QString();
  };
  for (const QString& ext : present) {
    const QString temp = rootDir.filePath("." + name + "." + ext + ".part");
    // QFile::copy does not overwrite, so a part file left over from an earlier run is removed
    // first.
    QFile::remove(temp);
    if (!QFile::copy(path + "." + ext, temp)) return fail(path + "." + ext);
    temps << temp;
  }
  for (int i = 0; i < present.size(); ++i) {
    const QString target = dest + "." + present[i];
    // Renamed in order, material file last. QFile::rename does not replace an existing file, so a
    // name taken since the check makes this fail instead of overwriting.
    if (!QFile::rename(temps[i], target)) return fail(target);
    // Cleared, so that fail removes this file once, through done, and not under its temporary
    // name.
    temps[i].clear();
    done << target;
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, kFunc, "Copied %s to %s\n",
                          QFile::encodeName(path).constData(), QFile::encodeName(dest).constData());
  // The material's library path, without extension and with native separators.
  return QDir::toNativeSeparators(dest);
}

void TFormMain::FocusCurMode() {
  if (m_CurMode) m_CurMode->frame.widget->setFocus(Qt::OtherFocusReason);
}

int TFormMain::Open_LoadMtrl(const QString& path) {
  static const char kFunc[] = "UIMain::TFormMain::Open_LoadMtrl";
  // Loading over an open material is logged but not refused.
  if (m_Mtrl->IsOpened())
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, kFunc,
                            "Mtrl not closed before open a new one!\n");
  // Marked before the checks, so the explorer follows the request even when loading fails.
  mMnplMtrlFrame->MarkOpenMtrl(path);
  if (path.isEmpty()) return -1;
  const int res = m_Mtrl->LoadFromMtrlFile(path, QFile::encodeName(path));
  if (res != 0) {
    // Errors are shown to the learner here, so callers only check for -1.
    NmMtrlInfo::ShowMtrlErrorBox(res, path);
    return -1;
  }
  CheckAudioDuration();
  ShowStatus(m_Mtrl->GetMtrlName());
  return 0;
}

// The duration stored in the fixed file is checked against the audio file and
// corrected in memory (written with the next save).
void TFormMain::CheckAudioDuration() {
  using namespace NmDll::NmAudioDll;
  if (!CAudioDllWrapper::IsLoaded()) return;
  IAudioProvider* reader = CAudioDllWrapper::Intf()->CreateAudioProvider();
  if (!reader) return;
  int measured = -1;
  if (reader->Init() == 0) {
    if (reader->OpenFile(QFile::encodeName(m_Mtrl->GetAudioFilePath()).constData()) == 0) {
      // GetDuration times 1000, truncated: 12.3456 gives 12345 ms.
      measured = static_cast<int>(reader->GetDuration() * 1000);
      reader->CloseFile();
    }
    reader->Uninit();
  }
  reader->Release(1);

  NmMtrlInfo::IMtrlInfoFixed* fixed = m_Mtrl->GetFixed();
  const int stored = fixed->GetAudioDurMs();
  // If the stored value is 0 or less, the measured value is taken, -1 included. A positive stored
  // value is replaced, and the change logged, only when the measurement gave a positive value:
  // stored 90000 and measured 90250 give 90250. A failed measurement keeps a positive stored
  // value.
  if (measured == stored) return;
  if (stored <= 0) {
    fixed->SetAudioDurMs(measured);
  } else if (measured > 0) {
    fixed->SetAudioDurMs(measured);
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Main, 0, "UIMain::TFormMain::Open_LoadMtrl",
                            "Audio file time duration different: fixed file: %d ms  audio file: %d\n", stored,
                            measured);
  }
}

void TFormMain::mMnplMtrlFrame_sigOpenNewMtrl(const QString& path) {
  // Compared without letter case; choosing the open material again only returns the keyboard to
  // the mode.
  if (m_Mtrl->IsOpened() && path.compare(m_Mtrl->GetMtrlPath(), Qt::CaseInsensitive) == 0) {
    FocusCurMode();
    return;
  }
  // Uses m_CurMode, which OpenUsr set during construction. The mode lets go of the material before
  // it is saved and closed.
  m_CurMode->frame.frame->CloseMtrl();
  if (!SaveAndCloseMtrl()) {
    // The learner stays on the material whose changes could not be written.
    mMnplMtrlFrame->MarkOpenMtrl(m_Mtrl->GetMtrlPath());
    m_CurMode->frame.frame->OpenMtrl();
    FocusCurMode();
    return;
  }
  // After a failed open the mode is still told to open, with no material loaded, and the status
  // bar gives the reason.
  if (Open_LoadMtrl(path) != 0)
    ShowStatus(QCoreApplication::translate(
        "TFormMain", "This material does not exist or corrupt.\nPlease open another meterial!"));
  m_CurMode->frame.frame->OpenMtrl();
  FocusCurMode();
}

void TFormMain::mMnplMtrlFrame_sigMtrlClicked(const QString& path) {
  (void)path;
  FocusCurMode();
}

void TFormMain::mBttnLrnMode_Click(int mode) {
  // Ids outside the mode range fall back to the extensive mode.
  if (mode > kMode_Modify || mode < 0) mode = kMode_Extn;
  if (m_CurMode && m_CurMode->id == mode) {
    // A second click on the current mode keeps its button shown pressed and changes nothing else.
    m_CurMode->button->setDown(true);
    return;
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, "UIMain::TFormMain::mBttnLrnMode_Click",
                          "Change from %d to %d\n", CurMode(), mode);
  SModeEntry* next = FindMode(mode);
  // Modify starts at the position that the current mode has reached.
  if (next->id == kMode_Modify && m_CurMode) {
    static_cast<NmLrnMode::ILrnModeModiFrame*>(next->frame.frame)
        ->SetStartPos(m_CurMode->frame.frame->GetCurPosMs());
  }
  // The keyboard follows the learner to the new mode unless it is elsewhere
  // (the explorer being browsed).
  QWidget* focus = QApplication::focusWidget();
  // Read before the old mode is hidden, because hiding it moves the focus. No focus at all counts
  // as being in the mode.
  const bool keysInMode = !focus || (m_CurMode && m_CurMode->frame.widget->isAncestorOf(focus));
  if (m_CurMode) {
    m_CurMode->frame.frame->DeActivate();
    m_CurMode->frame.widget->hide();
    m_CurMode->button->setDown(false);
  }
  next->frame.widget->show();
  next->frame.frame->Activate();
  next->button->setDown(true);
  m_CurMode = next;
  if (keysInMode) FocusCurMode();
}

void TFormMain::mBttnMtrlOpen_Click() { SetExplorerShown(mMnplMtrlFrame->isHidden()); }

void TFormMain::mBttnLibMgr_clicked() {
  // Playback is stopped before the modal dialog opens.
  if (m_CurMode) m_CurMode->frame.frame->CtrlStop();
  auto dialog = std::make_unique<NmMtrlMgr::TMtrlMgrDialog>(
      this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
  dialog->resize(800, 500);
  dialog->SetMtrlMgr(m_MtrlMgr.get());
  dialog->SetSetting(m_Setting->GetMtrlMake());
  // The explorer is reloaded only when the dialog reports a changed library.
  if (dialog->exec() == NmMtrlMgr::TMtrlMgrDialog::kResult_LibChanged) mMnplMtrlFrame->Reload();
}

void TFormMain::mBttnHome_Click() { OpenLink(HomePageUrl()); }

void TFormMain::mBttnHelp_Click() { OpenHelpPage(kHelpIndexPage); }

void TFormMain::mBttnAbout_Click() {
  TAbout about(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  about.exec();
}

void TFormMain::mTimerShowIntro_timeout() {
  FIntroTips tips(this,
                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  tips.exec();
  // Changes the setting in memory only; CloseUsr writes it with the settings file.
  if (tips.IsNeverShow()) m_SettingGlbl->SetShowTips(false);
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
  // The current mode sees each key first, and only keys it declines reach the window's hotkeys.
  if (m_CurMode && m_CurMode->frame.frame->KeyPress(event)) return;
  // The keypad flag is dropped so that keypad keys match. Any modifiers other than Ctrl alone pass
  // the key on.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::ControlModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int key = event->key() | static_cast<int>(mods);
  // Ids 0 to 5 are the bar's hotkeys: 0 the library manager, 1 the explorer, and 2 to 5 the modes
  // in button order. Ctrl+9 matches id 5 and selects mode 3, the Modify button's mode.
  for (int id = 0; id <= 5; ++id) {
    if (!NmApp::CHotkeyTable::IsHotkey(id, key)) continue;
    if (id == 0) {
      mBttnLibMgr_clicked();
    } else if (id == 1) {
      mBttnMtrlOpen_Click();
    } else {
      mBttnLrnMode_Click(id - 2);
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Happens once per window at most, and only when the settings ask for tips.
  if (!m_IntroStarted && m_SettingGlbl->GetShowTips()) {
    m_IntroStarted = true;
    mTimerShowIntro->start();
  }
}

void TFormMain::closeEvent(QCloseEvent* event) {
  const auto answer = QMessageBox::information(
      this, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Info")),
      AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Do you really want to exit VantreloPro?")),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  // No keeps the window open and saves nothing.
  if (answer != QMessageBox::Yes) {
    event->ignore();
    return;
  }
  if (m_CurMode && m_CurMode->id == kMode_Modify) m_CurMode->frame.frame->CloseMtrl();
  if (!CloseUsr(true)) {
    // Kept open with every change in memory: the mode takes the material again.
    FocusCurMode();
    event->ignore();
    return;
  }
  // Accepting lets the last window close, which quits the event loop. The aboutToQuit handler then
  // finds m_UsrClosed set.
  event->accept();
}

bool TFormMain::CloseUsr(bool ask) {
  static const char kFunc[] = "UIMain::TFormMain::CloseUsr";
  // Set first, so that the aboutToQuit handler does not run this again; it is reset below if the
  // learner cancels.
  m_UsrClosed = true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, kFunc, "Exit, and save learning env!\n");
  if (m_CurMode) m_CurMode->frame.frame->CtrlStop();
  // The last material and mode are recorded only while a material is open, so a session with none
  // keeps the earlier record.
  if (m_Mtrl->IsOpened()) {
    m_UsrHist->SetLastMtrlPath(m_Mtrl->GetMtrlPath());
    m_UsrHist->SetLastLrnMode(CurMode());
  }
  // The mode leaves its position in the history before anything is written.
  if (m_CurMode) {
    m_CurMode->frame.frame->DeActivate();
    m_CurMode->frame.widget->hide();
  }
  // Each round saves all three again, so Retry also rewrites files that were saved in an earlier
  // round.
  for (;;) {
    QStringList failed;
    if (m_UsrInfo->Save() != 0) failed << NmApp::UsrFolder() + "UsrInfo.mgr";
    // The settings file is skipped while its path is empty.
    if (!m_SettingPath.isEmpty() && m_Setting->UpdateToSettingFile() != 0) failed << m_SettingPath;
    const int mtrlRes = m_Mtrl->IsOpened() ? m_Mtrl->SaveMtrl() : 0;
    if (mtrlRes != 0) failed << MtrlFileOfError(mtrlRes);
    if (failed.isEmpty()) break;
    for (const QString& file : failed)
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, kFunc, "Cannot save %s\n",
                              QFile::encodeName(file).constData());
    // Without the question, failures are only logged and the close goes on.
    if (!ask) break;
    const int answer = AskUnsaved(
        failed, QCoreApplication::translate("TFormMain", "Cancel keeps VantreloPro open with your changes."));
    if (answer == QMessageBox::Retry) continue;
    if (answer == QMessageBox::Discard) break;
    // On Cancel the mode is shown and active again, and the material stays open with its changes.
    m_UsrClosed = false;
    if (m_CurMode) {
      m_CurMode->frame.widget->show();
      m_CurMode->frame.frame->Activate();
    }
    return false;
  }
  // Reached after success or Discard; changes that were not saved are lost when the material
  // closes.
  if (m_Mtrl->IsOpened()) m_Mtrl->CloseMtrl();
  return true;
}

bool TFormMain::SaveAndCloseMtrl() {
  // Nothing open counts as saved.
  if (!m_Mtrl->IsOpened()) return true;
  for (;;) {
    const int res = m_Mtrl->SaveMtrl();
    if (res == 0) break;
    const QString file = MtrlFileOfError(res);
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, "UIMain::TFormMain::SaveAndCloseMtrl",
                            "Cannot save %s\n", QFile::encodeName(file).constData());
    const int answer = AskUnsaved(
        {file}, QCoreApplication::translate("TFormMain", "Cancel stays on this material with its changes."));
    if (answer == QMessageBox::Retry) continue;
    if (answer == QMessageBox::Discard) break;
    // On Cancel the result is false, and the material stays open with its changes.
    return false;
  }
  m_Mtrl->CloseMtrl();
  return true;
}

QString TFormMain::MtrlFileOfError(int code) const {
  // The fixed file's codes; every other code of a save is the history's.
  static const int kFixedCodes[] = {0x10000006, 0x1000000c, 0x1000000e};
  // The message names the material file for the listed codes and the history file for any other
  // code. Both paths are built from the open material's path.
  const QString path = m_Mtrl->GetMtrlPath();
  for (int fixed : kFixedCodes)
    if (code == fixed) return path + "." + NmMtrlInfo::GetMtrlExt();
  return path + "." + m_UsrGnrl->GetHistExt();
}

int TFormMain::AskUnsaved(const QStringList& files, const QString& whatStays) {
  // The history's own saving reports nothing more about this material while
  // the learner decides here.
  if (m_Mtrl->IsOpened()) m_HistAutoSave->NoteReported(m_Mtrl->GetMtrlPath());
  QStringList lines;
  for (const QString& file : files)
    lines << QCoreApplication::translate("TFormMain", "%1: %2")
                 .arg(QDir::toNativeSeparators(file), WriteProblemText(file));
  const QString text =
      QCoreApplication::translate(
          "TFormMain",
          "Your changes could not be saved:\n%1\n\nFree some space on the disk or make the folder writable, "
          "then choose Retry. %2 Discard drops the changes that were not saved.")
          .arg(lines.join("\n"), whatStays);
  QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("TFormMain", "Not saved"), text,
                  QMessageBox::Retry | QMessageBox::Cancel | QMessageBox::Discard, this);
  // Enter retries, and Esc counts as Cancel. exec returns the chosen standard button.
  box.setDefaultButton(QMessageBox::Retry);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

}  // namespace UIMain
