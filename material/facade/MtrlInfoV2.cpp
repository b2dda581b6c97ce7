/*
 * The version-2 material object. It owns the fixed part (the ".mf2" file) and the history part,
 * plus a CMtrlInfoModifyV2 and a CIMtrlInfoFixedV2 built over them. LoadFromMtrlFile closes the
 * old material, takes the name from the path, loads the fixed file and then the history sized by
 * its dialogue count. It marks the material opened only when both loads succeed. SaveMtrl writes
 * both parts and SaveHist writes only the history; the path getters return empty text while no
 * material is open.
 */
#include "material/facade/internal/MtrlInfoV2.h"

#include <QFile>

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"

namespace NmMtrlInfoV2 {

CIMtrlInfoV2::CIMtrlInfoV2() : mModify(mFixed, mHist), mFixedIntf(mFixed) {}

CIMtrlInfoV2::~CIMtrlInfoV2() = default;

// Both parts are cleared before mOpened is reset. mPath and mPath8 are left as they are, so
// ReloadMtrl can retry them after a failed load.
void CIMtrlInfoV2::CloseMtrl() {
  mFixed.Clear();
  mHist.Clear();
  // Steps recorded on another material must never be replayed on this one.
  mModify.ClearUndoRedoList();
  mOpened = false;
}

int CIMtrlInfoV2::LoadFromMtrlFile(const QString& path, const QByteArray& path8) {
  static const char kFn[] = "NmMtrlInfoV2::CIMtrlInfoV2::LoadFromMtrlFile";
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 1, kFn, "++\n");
  // Closing first means a failed load leaves no material open, rather than the previous one.
  CloseMtrl();
  mPath = path;
  mPath8 = path8;
  // A backslash is searched for first, and a slash only if none is found. For example,
  // "/data/lessons/unit1" gives the name "unit1" and the fixed file "/data/lessons/unit1.mf2",
  // while "unit1" with no separator fails with kMtrlErr_IncorrectDir.
  int sep = path.lastIndexOf(QLatin1Char('\\'));
  if (sep < 0) sep = path.lastIndexOf(QLatin1Char('/'));
  int rc = 0;
  if (sep < 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Incorrect dir name %s!\n",
                            path8.constData());
    rc = NmMtrlInfoCommon::kMtrlErr_IncorrectDir;
  }
  if (rc == 0) {
    mName = path.mid(sep + 1);
    rc = mFixed.LoadFromFixedFile(path + QStringLiteral(".mf2"));
  }
  // The history is read from the byte path with mHistExt and sized to the dialogue count of the
  // fixed part just loaded, so it can only follow a successful fixed load.
  if (rc == 0) rc = mHist.LoadFromMtrlHistFile(path8 + '.' + mHistExt, mFixed.GetDilgMgr()->GetDilgCount());
  if (rc != 0) {
    // Any failure closes the material again so that neither part stays half loaded.
    CloseMtrl();
  } else {
    mOpened = true;
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, -1, kFn, "--\n");
  return rc;
}

int CIMtrlInfoV2::SaveMtrl() {
  static const char kFn[] = "NmMtrlInfoV2::CIMtrlInfoV2::SaveMtrl";
  // A closed material writes nothing and reports success.
  if (!mOpened) return 0;
  const int fixedRc = mFixed.UpdateToMtrlFixedFile();
  if (fixedRc != 0)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Update fixed file error 0x%X!\n",
                            static_cast<unsigned>(fixedRc));
  // The history is written even when the fixed part failed; the fixed part's code wins in the
  // result.
  const int histRc = mHist.UpdateToMtrlHistFile();
  if (histRc != 0)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Update hist file error 0x%X!\n",
                            static_cast<unsigned>(histRc));
  return fixedRc != 0 ? fixedRc : histRc;
}

int CIMtrlInfoV2::SaveHist() {
  // Returns kHistSave_FixedPending without writing anything while the fixed part reports dialogue
  // or paragraph changes, leaving SaveMtrl to write both parts.
  if (!mOpened) return 0;
  // The audio duration of the header does not touch the history's records.
  if (mFixed.IsDilgChanged() || mFixed.IsPrgpChanged()) return NmMtrlInfo::kHistSave_FixedPending;
  return mHist.UpdateToMtrlHistFile();
}

int CIMtrlInfoV2::ReloadMtrl() {
  // Copies are taken so that LoadFromMtrlFile's reference arguments do not refer to mPath and
  // mPath8, which it reassigns.
  const QString path = mPath;
  const QByteArray path8 = mPath8;
  return LoadFromMtrlFile(path, path8);
}

QString CIMtrlInfoV2::GetAudioFilePath() const {
  // The audio file sits next to the material: path "/m/unit1" with audio extension "ogg" gives
  // "/m/unit1.ogg".
  return mOpened ? mPath + QLatin1Char('.') + mFixed.GetAudioExt() : QString();
}

QString CIMtrlInfoV2::GetMtrlName() const { return mOpened ? mName : QString(); }

QString CIMtrlInfoV2::GetMtrlPath() const { return mOpened ? mPath : QString(); }

}  // namespace NmMtrlInfoV2

namespace NmMtrlInfo {

// The caller owns the returned object.
IMtrlInfo* CreateMtrlInfo() { return new NmMtrlInfoV2::CIMtrlInfoV2(); }

// The same suffix that LoadFromMtrlFile and material creation append.
QString GetMtrlExt() { return QStringLiteral("mf2"); }

// Returns 0 on every failure, so a failure cannot be told apart from a file whose version field
// holds 0.
int GetMtrlFileVersion(const QString& path, const QString& ext) {
  static const char kFn[] = "NmMtrlInfo::GetMtrlFileVersion";
  QFile file(path + QLatin1Char('.') + ext);
  if (!file.open(QIODevice::ReadOnly)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Cannot open read+binary file.\n");
    return 0;
  }
  // The header must supply all 16 bytes; a shorter file is treated as a failure.
  const QByteArray head = file.read(16);
  if (head.size() != 16) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn,
                            "Load fixed file hdr from file stream error!\n");
    return 0;
  }
  // Only the first four bytes are checked against "MTFH".
  if (!head.startsWith("MTFH")) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Checksum of file hdr error!\n");
    return 0;
  }
  // Bytes 4 and 5 form a little-endian signed 16-bit value: bytes 01 00 give 1, and FF FF give -1.
  return static_cast<int16_t>(static_cast<uint8_t>(head[4]) | (static_cast<uint8_t>(head[5]) << 8));
}

}  // namespace NmMtrlInfo
