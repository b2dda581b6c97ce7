/*
 * Keeps one material's learning history in memory and in an XML file with Ver, Hdr and DilgSet
 * elements. LoadFromMtrlHistFile checks the file's rights and version, builds local copies and
 * swaps them in at its end; a missing file or a dialogue-count mismatch gives fresh zero records
 * instead. mUsable gates the interface methods, and mChanged records edits made through Touch.
 * UpdateToMtrlHistFile rewrites the whole file only when both are set. BeginLrnMode and EndLrnMode
 * share mCurMode and mCurStart, so an End must name the mode begun last.
 */
#include "material/history/MtrlInfoHistV2.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/xml/IXmlDocument.h"
#include "material/FileMode.h"
#include "material/MtrlErr.h"

namespace NmMtrlInfoV2 {

namespace {

constexpr char kFnLoad[] = "NmMtrlInfoV2::CMtrlInfoHistV2::LoadFromMtrlHistFile";
constexpr char kFnLoadDilg[] = "NmMtrlInfoV2::CMtrlInfoHistDilgV2::LoadFromFileStream";
constexpr char kFnUpdate[] = "NmMtrlInfoV2::CMtrlInfoHistV2::UpdateToMtrlHistFile";

using NmMtrlInfoCommon::NmBaseFileOper::CFileMode;

constexpr int kErrUnexpected = NmMtrlInfoCommon::kMtrlErr_Unexpected;
constexpr int kErrFileState = NmMtrlInfoCommon::kMtrlErr_Internal;
constexpr int kErrHistUnreadable = 0x10000011;
constexpr int kErrHistUnwritable = 0x10000012;
constexpr int kErrHistVersion = 0x10000016;

constexpr int kFormatVersion = 1;
// Indexed by mode 0 to 3 and by mark type minus one. The same names are used both to read and to
// write, so changing one breaks the reading of existing files.
const char* const kModeNames[CMtrlInfoHistV2::kModeCount] = {"Extn", "Listen", "Imit", "Modify"};
const char* const kMarkNames[5] = {"Im", "Ls", "Pr", "Vo", "Wr"};

// A missing element leaves *value as it was, so the caller's default stands (0 in the records,
// kFormatVersion for Ver).
void ReadInt(NmXml::IXmlElement* parent, const char* name, int* value) {
  if (NmXml::IXmlElement* e = parent->GetFirstChild(name)) e->GetInt(value);
}

void ReadText(NmXml::IXmlElement* parent, const char* name, QByteArray* value) {
  if (NmXml::IXmlElement* e = parent->GetFirstChild(name)) {
    const char* text = e->GetText();
    *value = text ? QByteArray(text) : QByteArray();
  }
}

void WriteInt(NmXml::IXmlElement* parent, const char* name, int value) {
  parent->AddChild(name)->SetInt(value);
}

bool ValidMode(int mode) { return mode >= 0 && mode < CMtrlInfoHistV2::kModeCount; }
bool TimedMode(int mode) { return mode >= 0 && mode < NmMtrlInfo::kLrnMode_Modify; }

}  // namespace

// Marked changed so that the fresh records are written at the next save even without edits; a
// negative count gives no records.
void CMtrlInfoHistV2::MakeFresh(int dilgCount) {
  mModes = {};
  mDilgs.assign(dilgCount > 0 ? dilgCount : 0, CMtrlInfoHistDilgV2());
  mChanged = true;
  mUsable = true;
}

void CMtrlInfoHistV2::Touch() {
  mChanged = true;
  if (mHook) mHook();
}

void CMtrlInfoHistV2::Clear() {
  mModes = {};
  mDilgs.clear();
  mCurMode = NmMtrlInfo::kLrnMode_None;
  mCurStart = 0;
  mFileName.clear();
  mChanged = false;
  mUsable = false;
}

int CMtrlInfoHistV2::LoadFromMtrlHistFile(const QByteArray& path, int dilgCount) {
  mFileName = path;
  // Reset before any early return, so a refused file leaves the history unusable while mModes and
  // mDilgs keep their previous contents.
  mUsable = false;
  mCurMode = NmMtrlInfo::kLrnMode_None;
  mCurStart = 0;
  const QString name = QFile::decodeName(path);
  if (!QFileInfo::exists(name)) {
    MakeFresh(dilgCount);
    return 0;
  }
  switch (CFileMode::CheckFileMode(name)) {
    case CFileMode::kFile_ReadWrite:
      break;
    case CFileMode::kFile_NotFound:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad, "hist file %s not exist!\n",
                              path.constData());
      break;
    case CFileMode::kFile_ReadOnly:
    case CFileMode::kFile_NoAccess:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad,
                              "hist file %s is not writable.\n", path.constData());
      return kErrHistUnwritable;
    case CFileMode::kFile_WriteOnly:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad,
                              "hist file %s is not readable.\n", path.constData());
      return kErrHistUnreadable;
    default:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad, "prog bug!\n");
      return kErrFileState;
  }

  std::unique_ptr<NmXml::IXmlDocument> doc(NmXml::CreateXmlDocument());
  if (!doc->LoadFile(path.constData())) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad, "unexpected error!\n");
    return kErrUnexpected;
  }
  // A file without Ver is read as version 1; only a Ver whose integer differs is refused.
  if (NmXml::IXmlElement* ver = doc->GetFirstChild("Ver")) {
    int version = kFormatVersion;
    ver->GetInt(&version);
    if (version != kFormatVersion) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad, "Version error\n");
      return kErrHistVersion;
    }
  }

  std::array<CMtrlInfoPrivLrnMode, kModeCount> modes{};
  if (NmXml::IXmlElement* hdr = doc->GetFirstChild("Hdr")) {
    for (int m = 0; m < kModeCount; ++m) {
      NmXml::IXmlElement* rec = hdr->GetFirstChild(kModeNames[m]);
      if (!rec) continue;
      ReadInt(rec, "FrstTime", &modes[m].frstTime);
      ReadInt(rec, "LastTime", &modes[m].lastTime);
      ReadInt(rec, "TotalDurS", &modes[m].totalDurS);
      ReadInt(rec, "LastPos", &modes[m].lastPos);
    }
  }
  int count = 0;
  NmXml::IXmlElement* set = doc->GetFirstChild("DilgSet");
  if (set) ReadInt(set, "DilgCount", &count);
  // For example, a file saying 10 for a material of 12 yields 12 zero records, marked changed so
  // that the next save replaces the file.
  if (count != dilgCount) {
    // The records cannot be matched to the dialogues: start afresh.
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoad,
                            "Dialogue count of hist file is not equal to that of fixed file!\n");
    MakeFresh(dilgCount);
    return 0;
  }
  std::vector<CMtrlInfoHistDilgV2> dilgs(count > 0 ? count : 0);
  // Records are filled in file order. When there are fewer Dlg elements than count, the loop stops
  // and the rest stay zero. GetNextSibling("Dlg") steps over elements of other names.
  NmXml::IXmlElement* dlg = count > 0 ? set->GetFirstChild("Dlg") : nullptr;
  if (count > 0 && !dlg)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoadDilg,
                            "Get first child dilg xmlelem error!\n");
  for (int i = 0; dlg && i < count; ++i) {
    CMtrlInfoHistDilgV2& d = dilgs[i];
    for (int k = 0; k < 5; ++k) {
      int mark = 0;
      ReadInt(dlg, kMarkNames[k], &mark);
      // Only the low byte is kept: 300 becomes 44, and -1 becomes 255.
      d.marks[k] = static_cast<unsigned char>(mark & 0xFF);
    }
    ReadText(dlg, "Cmnt", &d.cmnt);
    ReadText(dlg, "Wrd", &d.wrd);
    if (i + 1 < count) {
      dlg = dlg->GetNextSibling("Dlg");
      if (!dlg)
        NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnLoadDilg,
                                "Get next child dilg xmlelem error!\n");
    }
  }
  mModes = modes;
  mDilgs.swap(dilgs);
  mChanged = false;
  mUsable = true;
  return 0;
}

int CMtrlInfoHistV2::UpdateToMtrlHistFile() {
  if (!mUsable) return kErrUnexpected;
  if (!mChanged) return 0;
  if (mFileName.isEmpty()) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnUpdate, "hist file name %s not set!\n",
                            mFileName.constData());
    return kErrFileState;
  }
  std::unique_ptr<NmXml::IXmlDocument> doc(NmXml::CreateXmlDocument());
  doc->NewDecl();
  doc->AddChild("Ver")->SetInt(kFormatVersion);
  NmXml::IXmlElement* hdr = doc->AddChild("Hdr");
  for (int m = 0; m < kModeCount; ++m) {
    NmXml::IXmlElement* rec = hdr->AddChild(kModeNames[m]);
    WriteInt(rec, "FrstTime", mModes[m].frstTime);
    WriteInt(rec, "LastTime", mModes[m].lastTime);
    WriteInt(rec, "TotalDurS", mModes[m].totalDurS);
    WriteInt(rec, "LastPos", mModes[m].lastPos);
  }
  NmXml::IXmlElement* set = doc->AddChild("DilgSet");
  // The count comes from the held records, so it follows any dialogues inserted or deleted since
  // loading.
  WriteInt(set, "DilgCount", static_cast<int>(mDilgs.size()));
  for (const CMtrlInfoHistDilgV2& d : mDilgs) {
    NmXml::IXmlElement* dlg = set->AddChild("Dlg");
    for (int k = 0; k < 5; ++k) WriteInt(dlg, kMarkNames[k], d.marks[k]);
    dlg->AddChild("Cmnt")->SetText(d.cmnt.constData());
    dlg->AddChild("Wrd")->SetText(d.wrd.constData());
  }
  if (!doc->SaveFile(mFileName.constData())) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnUpdate, "unexpected error!\n");
    return kErrUnexpected;
  }
  // Cleared only after a successful save, so a failed save leaves the history still marked
  // changed.
  mChanged = false;
  return 0;
}

int CMtrlInfoHistV2::BeginLrnMode(int mode, int time) {
  if (!mUsable || !ValidMode(mode)) return -1;
  // Even re-beginning the current mode marks the history changed, but the start time is kept. So
  // Begin at 1000, Begin at 1300, then End at 1600 adds 600.
  Touch();
  if (mode == mCurMode) return 0;
  mCurMode = mode;
  mCurStart = time;
  // Zero stands for "never studied", so only the first Begin of a timed mode sets the first time.
  if (TimedMode(mode) && mModes[mode].frstTime == 0) mModes[mode].frstTime = time;
  return 0;
}

int CMtrlInfoHistV2::EndLrnMode(int mode, int time) {
  if (!mUsable || mode != mCurMode || !ValidMode(mode)) return -1;
  if (TimedMode(mode)) {
    // Each session adds End minus Begin: sessions from 1000 to 1600 and then 2000 to 2100 give 700
    // seconds.
    mModes[mode].totalDurS += time - mCurStart;
    mModes[mode].lastTime = time;
  }
  mCurMode = NmMtrlInfo::kLrnMode_None;
  mCurStart = 0;
  Touch();
  return 0;
}

int CMtrlInfoHistV2::GetLrnTotalDurS(int mode) const {
  return mUsable && TimedMode(mode) ? mModes[mode].totalDurS : 0;
}

int CMtrlInfoHistV2::GetLrnFrstTime(int mode) const {
  return mUsable && TimedMode(mode) ? mModes[mode].frstTime : 0;
}

int CMtrlInfoHistV2::GetLrnLastTime(int mode) const {
  return mUsable && TimedMode(mode) ? mModes[mode].lastTime : 0;
}

// When unusable, it gives position 0 and result 0; when usable with an invalid mode, it gives
// position 0 and -1.
int CMtrlInfoHistV2::GetLrnLastPos(int mode, int* pos) const {
  *pos = mUsable && ValidMode(mode) ? mModes[mode].lastPos : 0;
  return !mUsable || ValidMode(mode) ? 0 : -1;
}

// The member pointer picks the field, so one check serves all four setters. These setters accept
// times for mode 3 as well, though the time getters always answer 0 for mode 3.
int CMtrlInfoHistV2::SetModeValue(int mode, int CMtrlInfoPrivLrnMode::*field, int value) {
  if (!mUsable) return 0;
  if (!ValidMode(mode)) return -1;
  mModes[mode].*field = value;
  Touch();
  return 0;
}

int CMtrlInfoHistV2::SetLrnLastPos(int mode, int pos) {
  return SetModeValue(mode, &CMtrlInfoPrivLrnMode::lastPos, pos);
}

int CMtrlInfoHistV2::SetLrnTotalDurS(int mode, int seconds) {
  return SetModeValue(mode, &CMtrlInfoPrivLrnMode::totalDurS, seconds);
}

int CMtrlInfoHistV2::SetLrnFrstTime(int mode, int time) {
  return SetModeValue(mode, &CMtrlInfoPrivLrnMode::frstTime, time);
}

int CMtrlInfoHistV2::SetLrnLastTime(int mode, int time) {
  return SetModeValue(mode, &CMtrlInfoPrivLrnMode::lastTime, time);
}

int CMtrlInfoHistV2::SetDilgHist(int type, int i, int value) {
  if (!mUsable) return 0;
  if (i < 0 || i >= static_cast<int>(mDilgs.size())) return -1;
  // Order matters: an out-of-range index gives -1 even for an unknown type, which is otherwise
  // ignored with 0. Types 1 to 5 map to marks[0] to marks[4].
  if (type < NmMtrlInfo::kHist_Im || type > NmMtrlInfo::kHist_Wr) return 0;
  mDilgs[i].marks[type - 1] = static_cast<unsigned char>(value & 0xFF);
  Touch();
  return 0;
}

int CMtrlInfoHistV2::GetDilgHist(int type, int i) const {
  if (!mUsable || i < 0 || i >= static_cast<int>(mDilgs.size())) return 0;
  if (type < NmMtrlInfo::kHist_Im || type > NmMtrlInfo::kHist_Wr) return 0;
  return mDilgs[i].marks[type - 1];
}

void CMtrlInfoHistV2::InsertDilgHist(int i) {
  const int count = static_cast<int>(mDilgs.size());
  if (i < 0) i = 0;
  if (i > count) i = count;
  // The new record copies the one it pushes back: records 10, 11, 12 with an insert at 1 become
  // 10, 11, 11, 12. Appending past the end adds a zero record.
  const CMtrlInfoHistDilgV2 rec = i < count ? mDilgs[i] : CMtrlInfoHistDilgV2();
  mDilgs.insert(mDilgs.begin() + i, rec);
  Touch();
}

void CMtrlInfoHistV2::DelDilgHist(int i) {
  const int count = static_cast<int>(mDilgs.size());
  // A negative index removes the first record. An index at or past the end does nothing and does
  // not mark the history changed.
  if (i < 0) i = 0;
  if (i >= count) return;
  mDilgs.erase(mDilgs.begin() + i);
  Touch();
}

}  // namespace NmMtrlInfoV2
