/*
 * Turns a picture-subtitle file into the fixed part of a new material. A loader made by the
 * factory reads the file. The entry times of the target and native language streams are snapped,
 * spread, merged and paired into dialogs. Each dialog then gets its begin, its end and the bitmap
 * packet of each side. Init must succeed before MakeMtrl1Sub does any work, and Reset clears the
 * per-run vectors and the material creator at the start of each run and in the destructor.
 */
#include "mtrlmake/internal/CVobSubToMtrl.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>

#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "mtrlmake/MtrlBackup.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

namespace NmMtrlMake {

namespace {

const char* const kFunc = "NmMtrlMake::CVobSubToMtrl::MakeMtrl1Sub";

void Log(int level, const char* text, const char* arg = "") {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_MtrlMake, 0, kFunc, text, arg);
}

QString Tr(const char* text) { return QCoreApplication::translate("Sub2Mtrl", text); }

}  // namespace

// The default loader comes from the DLL wrapper's CreateVobSubLoader and is ended by its own
// Destroy; tests pass another factory.
CVobSubToMtrl::CVobSubToMtrl()
    : CVobSubToMtrl(SLoaderFactory{&NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateVobSubLoader,
                                   [](TLoader* loader) { loader->Destroy(); }}) {}

CVobSubToMtrl::CVobSubToMtrl(SLoaderFactory factory) : TSubToMtrlBase(std::move(factory)) {}

CVobSubToMtrl::~CVobSubToMtrl() {
  Uninit();
  Reset();
}

int CVobSubToMtrl::Init() {
  // Uninit first, so calling Init again ends the earlier loader instead of leaking it; -1 when the
  // factory gives null.
  Uninit();
  mLoader = mFactory.create();
  return mLoader ? 0 : -1;
}

void CVobSubToMtrl::Uninit() {
  // The pointer is cleared, so a second Uninit (the destructor after an explicit one) does
  // nothing.
  if (mLoader) mFactory.destroy(mLoader);
  mLoader = nullptr;
}

void CVobSubToMtrl::Reset() {
  mTargetTimes.clear();
  mNativeItems.clear();
  mRecords.clear();
  mDilgs.clear();
  // The fixed-part pointer was obtained from mCreate, so both are cleared together.
  mFixedCreate = nullptr;
  mCreate.reset();
}

int CVobSubToMtrl::MakeMtrl1Sub(const QString& subPath, int targetLang, int nativeLang,
                                const QString& mtrlName, QString& errorMessage) {
  // Any exception thrown by the work becomes a learner-facing text plus a log line, and the result
  // is -1.
  try {
    return Make(subPath, targetLang, nativeLang, mtrlName, errorMessage);
  } catch (const std::exception& e) {
    errorMessage = Tr(QT_TRANSLATE_NOOP(
        "Sub2Mtrl",
        "Error happens when importing vobsub. Maybe programming bug, please contact software provider!"));
    Log(NmDbg::kLvl_Err, "std exception: %s\n", e.what());
  } catch (...) {
    errorMessage =
        Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Unknown error when importing vobsub. we sorry about this!"));
    Log(NmDbg::kLvl_Err, "Unknown error when importing vobsub. \n");
  }
  return -1;
}

int CVobSubToMtrl::Make(const QString& subPath, int targetLang, int nativeLang, const QString& mtrlName,
                        QString& errorMessage) {
  Log(NmDbg::kLvl_Info, "Make material from vobsub subtitle file.\n");
  // A failed earlier run returns without releasing its creator; this Reset drops it along with the
  // old times and records.
  Reset();
  if (!mLoader) {
    errorMessage = Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error! lack of memory!\n"));
    Log(NmDbg::kLvl_Err, "vobsub loader not created\n");
    return -1;
  }
  // A nonzero load result is mapped to a text; the error box appears only when that text is not
  // empty.
  const int loaded = mLoader->Load(reinterpret_cast<const char16_t*>(subPath.utf16()));
  if (loaded != 0) {
    errorMessage = NmDll::VobSubLoaderErrorText(loaded);
    if (!errorMessage.isEmpty()) NmApp::ShowErrorBox(errorMessage);
    Log(NmDbg::kLvl_Err, "Load vob sub file error!\n");
    return -1;
  }
  const int langCount = mLoader->GetLanguageCount();
  // A language index past the count is only logged; ReadSide then leaves that side empty if the
  // loader refuses to select it.
  if (targetLang >= langCount) Log(NmDbg::kLvl_Info, "Have no target language subtitle!\n");
  if (nativeLang >= langCount) Log(NmDbg::kLvl_Info, "Have no native language subtitle!\n");

  const QString mtrlPath = mOutDir + mtrlName;
  // A plain file named exactly like the material path is moved to ".old" before the material is
  // created.
  BackupPlainFile(mtrlPath);

  mCreate.reset(NmMtrlInfo::CreateMtrlInfoCreate());
  if (!mCreate) {
    errorMessage = Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error!lack of memory!\n"));
    Log(NmDbg::kLvl_Err, "new NmMtrlInfo::IntfMtrlInfoCreate;  error\n");
    return -1;
  }
  mFixedCreate = mCreate->GetFixedCreate();
  if (!mFixedCreate) {
    errorMessage = Tr(QT_TRANSLATE_NOOP("Sub2Mtrl", "Internal error! lack of memory!\n"));
    Log(NmDbg::kLvl_Err, "new NmMtrlInfo::IntfMtrlInfoCreateFixed;  error\n");
    return -1;
  }

  // Times of both sides; a side that cannot be selected stays empty.
  const bool hasTarget = ReadSide(targetLang, mTargetTimes);
  std::vector<STxtEntryTime> nativeTimes;
  const bool hasNative = ReadSide(nativeLang, nativeTimes);
  // Ratios start at 0; SnapNativeItems sets each snapped item's ratio to its overlap share, which
  // SpreadEqualBegins uses to choose the item that keeps the shared time.
  for (const STxtEntryTime& t : nativeTimes) mNativeItems.push_back({t.beginMs, t.endMs, 0.0});

  if (!mTargetTimes.empty()) SnapNativeItems(mTargetTimes, mNativeItems);
  SpreadEqualBegins(mNativeItems);
  // MergeRecords gives one record per entry, with -1 for the absent side. PairRecords then joins
  // adjacent native-only and target-only records and keeps the target's times. For example,
  // native-only 1000–2000 followed by target-only 1100–2100 becomes one dialog at 1100–2100
  // holding both indices.
  mRecords = MergeRecords(mTargetTimes, mNativeItems);
  mDilgs = PairRecords(mRecords);

  // The material is created with one bitmap dialog per paired record.
  const int created = mCreate->CreateMtrl(mtrlPath, QFile::encodeName(mtrlPath), 0, int(mDilgs.size()),
                                          mAudioSuffix, QByteArray(), NmMtrlInfo::kDilgType_Bmp);
  if (created != 0) {
    errorMessage = NmMtrlInfo::MtrlErrorText(created, mtrlPath);
    Log(NmDbg::kLvl_Err, "Create mtrl fixed part error\n");
    return -1;
  }
  mFixedCreate->SetStreamNames(LangText(targetLang, false), LangText(targetLang, true),
                               LangText(nativeLang, false), LangText(nativeLang, true));
  // Arrays start zeroed; the loader fills 16 palette colours and 4 custom colours.
  uint32_t palette[16] = {};
  uint32_t custom[4] = {};
  bool customInUse = false;
  mLoader->GetPalette(palette);
  mLoader->GetCustomColors(&customInUse, custom);
  mFixedCreate->SetPalette(palette, customInUse, custom);

  for (int i = 0; i < int(mDilgs.size()); ++i) {
    const SVobDilgRec& d = mDilgs[i];
    mFixedCreate->setDilgBeginMs(i, d.beginMs);
    mFixedCreate->setDilgEndMs(i, d.endMs);
    const uint8_t* packet = nullptr;
    int length = 0, param = 0;
    // Both sides share one loader selection, so the language is selected again before each packet.
    // A side gets a bitmap only when selection and fetch succeed and the packet is non-empty.
    if (hasTarget && d.targetIdx >= 0 && mLoader->SelectLanguage(targetLang) == 0 &&
        mLoader->GetPacket(d.targetIdx, &packet, &length, &param) == 0 && packet && length)
      mFixedCreate->AddOrigBitmap(i, packet, length, param);
    packet = nullptr;
    length = param = 0;
    if (hasNative && d.nativeIdx >= 0 && mLoader->SelectLanguage(nativeLang) == 0 &&
        mLoader->GetPacket(d.nativeIdx, &packet, &length, &param) == 0 && packet && length)
      mFixedCreate->AddTranBitmap(i, packet, length, param);
  }

  const int written = mCreate->WriteMtrl();
  if (written != 0) {
    errorMessage = NmMtrlInfo::MtrlErrorText(written, mtrlPath);
    Log(NmDbg::kLvl_Err, "Save mtrl fixed file error\n");
    return -1;
  }
  // Cleared only on success; after a write failure the creator stays until the next Reset.
  mFixedCreate = nullptr;
  mCreate.reset();
  return 0;
}

bool CVobSubToMtrl::ReadSide(int lang, std::vector<STxtEntryTime>& times) {
  times.clear();
  // Returns false with no times for a negative index or a refused selection; otherwise gives one
  // begin/end pair per subtitle and leaves this language selected.
  if (lang < 0 || mLoader->SelectLanguage(lang) != 0) return false;
  const int count = mLoader->GetSubtitleCount();
  for (int k = 0; k < count; ++k) times.push_back({mLoader->GetBegin(k), mLoader->GetEnd(k)});
  return true;
}

QString CVobSubToMtrl::LangText(int lang, bool name) {
  char16_t code[16] = {}, longName[64] = {};
  // Buffers hold 16 and 64 UTF-16 units; an empty string comes back when the language is negative
  // or the lookup fails.
  if (lang < 0 || mLoader->GetLanguageInfo(lang, code, 16, longName, 64) != 0) return QString();
  return QString::fromUtf16(name ? longName : code);
}

}  // namespace NmMtrlMake
