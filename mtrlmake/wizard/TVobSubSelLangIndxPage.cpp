/*
 * Implements the page where the user chooses which language of a VobSub file is the target and
 * which is the native one, with a preview of each subtitle picture. Each TSelVobSubLangIndx widget
 * owns its own loader: CreateLoader makes it once, and Load opens the file and fills the combo box
 * with one entry per language plus a final "None". Choosing an entry selects that language and
 * shows its first picture, and the arrow buttons step through the pictures. On each initializePage
 * the page creates both loaders and loads the grouping's VobSub path without its suffix. It counts
 * as complete while either widget's HasLang is true. On Next it stores both indices in the
 * grouping and closes both files, and a closed file is reopened from the remembered path the next
 * time a language is chosen.
 */
#include "mtrlmake/wizard/internal/TVobSubSelLangIndxPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmVobSub {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("TSelVobSubLangIndx", text); }

// Wraps LogFunc for messages that take two integers, always in the MtrlMake category.
void Log(int level, const char* func, const char* format, int a, int b) {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_MtrlMake, 0, func, format, a, b);
}

// Cuts at the last dot only if it lies after the last slash or backslash: "C:/a.b/movie.idx" gives
// "C:/a.b/movie", while "C:/a.b/movie" is returned unchanged because its only dot lies before the
// last slash.
QString PathWithoutSuffix(const QString& path) {
  const int slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  const int dot = path.lastIndexOf('.');
  return dot > slash ? path.left(dot) : path;
}

}  // namespace

TSelVobSubLangIndx::TSelVobSubLangIndx(const QString& title, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  // Zero margins line the group box up with the rest of the page.
  outer->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(title, this);
  outer->addWidget(group);
  auto* layout = new QVBoxLayout(group);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  mBoxLang = new QComboBox(group);
  mBttnPrev = new QPushButton("<<", group);
  mBttnPrev->setToolTip(Tr(QT_TRANSLATE_NOOP("TSelVobSubLangIndx", "Privious dialogue")));
  mBttnNext = new QPushButton(">>", group);
  mBttnNext->setToolTip(Tr(QT_TRANSLATE_NOOP("TSelVobSubLangIndx", "Next dialogue")));
  row->addWidget(mBoxLang, 1);
  row->addWidget(mBttnPrev);
  row->addWidget(mBttnNext);
  mLabelImage = new QLabel(group);
  mLabelImage->setAlignment(Qt::AlignCenter);
  // The minimum height keeps the dark area visible while no picture is shown.
  mLabelImage->setMinimumHeight(48);
  mLabelImage->setStyleSheet("background: #404040");
  auto* scroll = new QScrollArea(group);
  scroll->setWidget(mLabelImage);
  scroll->setWidgetResizable(true);
  // A wide picture scrolls instead of widening the wizard.
  scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  layout->addWidget(scroll, 1);
  // Both arrows stay disabled until a language is selected.
  mBttnPrev->setEnabled(false);
  mBttnNext->setEnabled(false);
  connect(mBoxLang, &QComboBox::currentIndexChanged, this, &TSelVobSubLangIndx::mBoxLang_currentIndexChanged);
  connect(mBttnPrev, &QPushButton::clicked, this, &TSelVobSubLangIndx::mBttnPrev_clicked);
  connect(mBttnNext, &QPushButton::clicked, this, &TSelVobSubLangIndx::mBttnNext_clicked);
}

// The loader is released through its own Destroy call.
TSelVobSubLangIndx::~TSelVobSubLangIndx() {
  if (mLoader) mLoader->Destroy();
}

// A second call keeps the existing loader. A failure is logged and returns false, and later calls
// then log the missing loader.
bool TSelVobSubLangIndx::CreateLoader() {
  if (mLoader) return true;
  mLoader = NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateVobSubLoader();
  if (!mLoader)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0,
                            "NmMtrlMake::NmVobSub::TSelVobSubLangIndx::CreateLoader", "%s",
                            "Cannot create vob sub loader!\n");
  return mLoader != nullptr;
}

bool TSelVobSubLangIndx::Load(const QString& pathWithoutSuffix) {
  // Blocks signals while the list is rebuilt, so clear and addItem do not run the selection
  // handler on a half-filled list; the handler is called once by hand at the end.
  QSignalBlocker block(mBoxLang);
  mBoxLang->clear();
  // Reset before anything can fail, so a failed load leaves an empty list, a count of 0 and no
  // picture.
  mLangCount = 0;
  ClearImage();
  if (!mLoader) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0,
                            "NmMtrlMake::NmVobSub::TSelVobSubLangIndx::Load", "%s", "m_pIVobSubLoader==0 \n");
    return false;
  }
  // Stored before loading so the selection handler can reopen the same file after CloseLoader.
  mPath = pathWithoutSuffix;
  const int rc = mLoader->Load(reinterpret_cast<const char16_t*>(pathWithoutSuffix.utf16()));
  mLoaded = rc == 0;
  if (rc != 0) {
    const QString text = NmDll::VobSubLoaderErrorText(rc);
    if (!text.isEmpty()) NmApp::ShowErrorBox(text);
    // Emitted on failure too, so the page updates its label and completeness.
    emit sigLangChanged();
    return false;
  }
  mLangCount = mLoader->GetLanguageCount();
  for (int i = 0; i < mLangCount; ++i) {
    // Fixed, zero-filled buffers whose sizes are passed as capacities; fromUtf16 reads the name up
    // to its first null.
    char16_t code[16] = {}, name[64] = {};
    mLoader->GetLanguageInfo(i, code, 16, name, 64);
    mBoxLang->addItem(QString::fromUtf16(name));
  }
  // The extra "None" entry sits at index mLangCount: two languages give indices 0 and 1, with
  // "None" at 2.
  mBoxLang->addItem(QCoreApplication::translate("TVobSubWizard", "None"));
  mBoxLang->setCurrentIndex(0);
  block.unblock();
  // Called directly because signals were blocked during setCurrentIndex(0). With zero languages,
  // index 0 is "None" and only clears the picture.
  mBoxLang_currentIndexChanged(0);
  return true;
}

// Only the file is closed; the loader is kept, and mLoaded false makes the selection handler
// reopen the file.
void TSelVobSubLangIndx::CloseLoader() {
  if (mLoader) mLoader->Close();
  mLoaded = false;
}

// Gives -1 for an empty list and mLangCount for "None".
int TSelVobSubLangIndx::LangIndx() const { return mBoxLang->currentIndex(); }

// Index mLangCount is "None" and just clears the picture; anything outside 0 to mLangCount, such
// as -1 for an empty list, is logged and cleared too.
void TSelVobSubLangIndx::mBoxLang_currentIndexChanged(int index) {
  if (index < 0 || index > mLangCount) {
    Log(NmDbg::kLvl_Err, "NmMtrlMake::NmVobSub::TSelVobSubLangIndx::mBoxLang_currentIndexChanged",
        "aLangIndx %d is invalid 0-%d \n", index, mLangCount);
    ClearImage();
  } else if (index == mLangCount) {
    ClearImage();
  } else if (!mLoader) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0,
                            "NmMtrlMake::NmVobSub::TSelVobSubLangIndx::mBoxLang_currentIndexChanged", "%s",
                            "m_pIVobSubLoader==0 \n");
    ClearImage();
  } else {
    // Back on the page after Next closed the file: the list still stands.
    if (!mLoaded) mLoaded = mLoader->Load(reinterpret_cast<const char16_t*>(mPath.utf16())) == 0;
    // The language is selected before counting, because the count comes from the selected
    // language.
    mLoader->SelectLanguage(index);
    mDilgCount = mLoader->GetSubtitleCount();
    // The arrows are enabled even with zero pictures; ShowImage(0) then rejects the index and
    // clears the picture.
    mBttnPrev->setEnabled(true);
    mBttnNext->setEnabled(true);
    ShowImage(0);
  }
  // Emitted on every branch so the page always re-checks completeness.
  emit sigLangChanged();
}

void TSelVobSubLangIndx::mBttnPrev_clicked() {
  // Does nothing at the first picture or when no picture is shown (index -1).
  if (mDilgIndx > 0) ShowImage(mDilgIndx - 1);
}

void TSelVobSubLangIndx::mBttnNext_clicked() {
  // From index -1 with pictures available, Next shows picture 0.
  if (mDilgIndx + 1 < mDilgCount) ShowImage(mDilgIndx + 1);
}

// Records the index before fetching the picture, so the arrows keep stepping from it even when one
// picture cannot be drawn.
void TSelVobSubLangIndx::ShowImage(int dilgIndx) {
  const char* const func = "NmMtrlMake::NmVobSub::TSelVobSubLangIndx::ShowImage";
  if (!mLoader) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, func, "%s", "m_pIVobSubLoader==0 \n");
    return;
  }
  if (dilgIndx < 0 || dilgIndx >= mDilgCount) {
    // An out-of-range request leaves no current picture (-1).
    Log(NmDbg::kLvl_Err, func, "aDilgIndx %d is invalid 0-%d \n", dilgIndx, mDilgCount - 1);
    mLabelImage->clear();
    mDilgIndx = -1;
    return;
  }
  // The picture size comes from the rectangle: x0=10 and x1=110 give a width of 100 and 400-byte
  // rows of 32-bit ARGB.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const uint32_t* pixels = nullptr;
  mDilgIndx = dilgIndx;
  // Rejects a failed call, null pixel data and an empty rectangle such as x0 equal to x1.
  if (mLoader->GetImage(dilgIndx, &x0, &y0, &x1, &y1, &pixels) != 0 || !pixels || x1 <= x0 || y1 <= y0) {
    mLabelImage->clear();
    return;
  }
  // The loader's pixels stay valid only until its next call: copy them.
  const QImage image(reinterpret_cast<const uchar*>(pixels), x1 - x0, y1 - y0, (x1 - x0) * 4,
                     QImage::Format_ARGB32);
  mLabelImage->setPixmap(QPixmap::fromImage(image.copy()));
}

// Also zeroes the counts so the arrow handlers and ShowImage see no pictures.
void TSelVobSubLangIndx::ClearImage() {
  mLabelImage->clear();
  mDilgCount = 0;
  mDilgIndx = -1;
  mBttnPrev->setEnabled(false);
  mBttnNext->setEnabled(false);
}

TVobSubSelLangIndxPage::TVobSubSelLangIndxPage(QWidget* parent) : QWizardPage(parent) {
  setTitle(QCoreApplication::translate("TVobSubSelLangIndxPage",
                                       "Select subtilte index for target & native language"));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mSelTarget = new TSelVobSubLangIndx(
      QCoreApplication::translate("TVobSubSelLangIndxPage", "Select target language subtitle"), this);
  mSelNative = new TSelVobSubLangIndx(
      QCoreApplication::translate("TVobSubSelLangIndxPage", "Select Native language subtitle"), this);
  layout->addWidget(mSelTarget, 1);
  layout->addWidget(mSelNative, 1);
  mLabelNoLang = new QLabel(
      QCoreApplication::translate("TVobSubSelLangIndxPage", "Select a target or a native language."), this);
  mLabelNoLang->setStyleSheet("color: red");
  mLabelNoLang->setVisible(false);
  layout->addWidget(mLabelNoLang);
  // Either widget's language change re-runs the page's check.
  for (TSelVobSubLangIndx* w : {mSelTarget, mSelNative})
    connect(w, &TSelVobSubLangIndx::sigLangChanged, this, &TVobSubSelLangIndxPage::LangChanged);
}

void TVobSubSelLangIndxPage::LangChanged() {
  // Said only once the file is read: a page without languages has its own error.
  const bool listed = mSelTarget->LangIndx() >= 0 || mSelNative->LangIndx() >= 0;
  // LangIndx is -1 only for an empty list, so the red line stays hidden while no file has been
  // read.
  mLabelNoLang->setVisible(listed && !isComplete());
  emit completeChanged();
}

void TVobSubSelLangIndxPage::initializePage() {
  // Runs on every visit; CreateLoader keeps a loader that already exists.
  mSelTarget->CreateLoader();
  mSelNative->CreateLoader();
  QString path;
  int target = -1, native = -1;
  // Only the path is used: the indices read here are ignored, and each Load selects the first
  // entry.
  if (mGrouping) mGrouping->GetVobSub(0, path, target, native);
  // An empty path shows a warning and leaves both lists as they were.
  if (path.isEmpty()) {
    NmCommon::ShowWizardBox(
        this, NmCommon::kBox_Warning, NmCommon::AppBaseText("Error"),
        QCoreApplication::translate("TVobSubSelLangIndxPage", "Non subtitle file exist!"));
    return;
  }
  // Both widgets open the same file with separate loaders, so each can preview its own language.
  mSelTarget->Load(PathWithoutSuffix(path));
  mSelNative->Load(PathWithoutSuffix(path));
}

// A material without dialogue would be written: one language is needed.
bool TVobSubSelLangIndxPage::isComplete() const { return mSelTarget->HasLang() || mSelNative->HasLang(); }

// The stored indices use mLangCount for "None". The files are closed on the way out, and the
// selection handler reopens them if the user comes back.
bool TVobSubSelLangIndxPage::validatePage() {
  if (!isComplete()) return false;
  if (mGrouping) mGrouping->SetLangIndices(mSelTarget->LangIndx(), mSelNative->LangIndx());
  mSelTarget->CloseLoader();
  mSelNative->CloseLoader();
  return true;
}

}  // namespace NmVobSub
}  // namespace NmMtrlMake
