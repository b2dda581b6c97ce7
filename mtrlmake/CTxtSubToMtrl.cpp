/*
 * Builds a text material from a target and a native text subtitle file. Init creates the two
 * loaders through the factory; without it, Make fails with the memory message. MakeMtrl2Sub turns
 * any exception from Make into -1 with a message. Make loads both files, reads every entry's
 * times, and passes them through SnapNativeToTarget, GroupNative and MergeDrafts. It then creates
 * the material, fills one dialog per draft with times and joined texts, and writes it.
 */
#include "mtrlmake/internal/CTxtSubToMtrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "mtrlmake/MtrlBackup.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"

namespace NmMtrlMake {

namespace {

const char* const kFunc = "NmMtrlMake::CTxtSubToMtrl::MakeMtrl2Sub";

void LogErr(const char* text, const char* arg = "") {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, kFunc, text, arg);
}

// The context matches the one given to QT_TRANSLATE_NOOP, so the marked texts are found in the
// translations.
QString Tr(const char* text) { return QCoreApplication::translate("Sub2Mtrl", text); }

}  // namespace

CTxtSubToMtrl::CTxtSubToMtrl()
    : CTxtSubToMtrl(SLoaderFactory{&NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::CreateLoader,
                                   &NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::DestroyLoader}) {}

CTxtSubToMtrl::CTxtSubToMtrl(SLoaderFactory factory) : TSubToMtrlBase(std::move(factory)) {}

CTxtSubToMtrl::~CTxtSubToMtrl() {
  Uninit();
  Reset();
}

int CTxtSubToMtrl::Init() {
  Uninit();
  mTargetLoader = mFactory.create();
  mNativeLoader = mFactory.create();
  // When only one loader could be made, -1 is returned and that loader stays until Uninit.
  return mTargetLoader && mNativeLoader ? 0 : -1;
}

void CTxtSubToMtrl::Uninit() {
  for (TLoader** loader : {&mTargetLoader, &mNativeLoader}) {
    if (*loader) mFactory.destroy(*loader);
    *loader = nullptr;
  }
}

void CTxtSubToMtrl::Reset() {
  mTargetTimes.clear();
  mNativeTimes.clear();
  mNativeGroups.clear();
  mDrafts.clear();
  // mFixedCreate was obtained from mCreate and is cleared along with it.
  mFixedCreate = nullptr;
  mCreate.reset();
}

int CTxtSubToMtrl::MakeMtrl2Sub(const QString& targetPath, const QString& nativePath, const QString& mtrlName,
                                QString& errorMessage) {
  try {
    return Make(targetPath, nativePath, mtrlName, errorMessage);
  } catch (const std::exception& e) {
    errorMessage = Tr(QT_TRANSLATE_NOOP(
        "Sub2Mtrl",
        "Error happens when importing txtsub. Maybe programming bug, please contact software provider!"));
    LogErr("std exception: %s\n", e.what());
  } catch (...) {
    errorMessage =
        Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Unknown error when importing txtsub. we sorry about this!"));
    LogErr("unknown exception\n");
  }
  return -1;
}

int CTxtSubToMtrl::Make(const QString& targetPath, const QString& nativePath, const QString& mtrlName,
                        QString& errorMessage) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_MtrlMake, 0, kFunc,
                          "Make material from two subtitle files.\n");
  Reset();
  if (!mTargetLoader || !mNativeLoader) {
    errorMessage = Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error! lack of memory!\n"));
    LogErr("subtitle loaders not created\n");
    return -1;
  }
  // The native file is loaded first, so a failing native file is reported and the target file is
  // never read.
  if (LoadSide(mNativeLoader, nativePath, errorMessage) != 0) return -1;
  if (LoadSide(mTargetLoader, targetPath, errorMessage) != 0) return -1;

  // No separator is inserted: an output folder /m/ and the name a give /m/a.
  const QString mtrlPath = mOutDir + mtrlName;
  BackupPlainFile(mtrlPath);

  ReadTimes(mTargetLoader, mTargetTimes);
  ReadTimes(mNativeLoader, mNativeTimes);
  SnapNativeToTarget(mTargetTimes, mNativeTimes);
  mNativeGroups = GroupNative(mNativeTimes);
  mDrafts = MergeDrafts(mTargetTimes, mNativeGroups);

  mCreate.reset(NmMtrlInfo::CreateMtrlInfoCreate());
  if (!mCreate) {
    errorMessage = Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error! lack of memory!\n"));
    LogErr("new NmMtrlInfo::IMtrlInfoFixedCreate;  error\n");
    return -1;
  }
  const int rc = mCreate->CreateMtrl(mtrlPath, QFile::encodeName(mtrlPath), 0, int(mDrafts.size()),
                                     mAudioSuffix, QByteArray(), NmMtrlInfo::kDilgType_Txt);
  mFixedCreate = rc == 0 ? mCreate->GetFixedCreate() : nullptr;
  if (!mFixedCreate) {
    // A failed creation reports its code's text; success without a fixed part falls back to the
    // memory message.
    errorMessage = rc != 0 ? NmMtrlInfo::MtrlErrorText(rc, mtrlPath)
                           : Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error! lack of memory!\n"));
    LogErr("new NmMtrlInfo::CDilgInfoTxt();  error\n");
    return -1;
  }
  for (int k = 0; k < int(mDrafts.size()); ++k) {
    const SDilgDraft& d = mDrafts[k];
    mFixedCreate->setDilgBeginMs(k, d.beginMs);
    mFixedCreate->setDilgEndMs(k, d.endMs);
    mFixedCreate->setDilgOrigTxt(k, JoinedText(mTargetLoader, d.targetIdx));
    mFixedCreate->setDilgTranTxt(k, JoinedText(mNativeLoader, d.nativeIdx));
  }
  // On a write failure, mCreate and mFixedCreate remain until the next Reset or the destructor.
  const int written = mCreate->WriteMtrl();
  if (written != 0) {
    errorMessage = NmMtrlInfo::MtrlErrorText(written, mtrlPath);
    LogErr("Save mtrl fixed file error.\n");
    return -1;
  }
  mFixedCreate = nullptr;
  mCreate.reset();
  return 0;
}

int CTxtSubToMtrl::LoadSide(TLoader* loader, const QString& path, QString& errorMessage) {
  // An empty, missing or folder path clears the loader and counts as success, so that side
  // contributes no entries.
  if (!QFileInfo(path).isFile()) {
    loader->Clear();
    return 0;
  }
  // The utf16 pointer stays valid while path is unchanged, which covers the call.
  const int rc = loader->Load(reinterpret_cast<const char16_t*>(path.utf16()), u"");
  if (rc == 0) return 0;
  errorMessage = NmDll::TxtSubLoaderErrorText(rc);
  // The error box appears only for a code with known text; the log line is written either way.
  if (!errorMessage.isEmpty()) NmApp::ShowErrorBox(errorMessage);
  LogErr("Load text sub file error!\n");
  return -1;
}

void CTxtSubToMtrl::ReadTimes(TLoader* loader, std::vector<STxtEntryTime>& times) {
  const int count = loader->GetCount();
  times.clear();
  // times[i] holds the begin and end of loader entry i.
  for (int i = 0; i < count; ++i) times.push_back({loader->GetBegin(i), loader->GetEnd(i)});
}

QString CTxtSubToMtrl::JoinedText(TLoader* loader, const std::vector<int>& indices) {
  QString text;
  // Entries are concatenated in index order with nothing between: indices {3, 4} give entry 3's
  // text followed by entry 4's.
  for (int i : indices) text += QString::fromUtf16(loader->GetText(i));
  return text;
}

}  // namespace NmMtrlMake
