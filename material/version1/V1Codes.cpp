/*
 * Turns the access state of a version-1 fixed or history file into 0 or a reader error code, and
 * logs every refusal at error level. Only a file that is both readable and writable passes. The
 * isHist flag picks both the log wording and the code, so a missing or unreadable history file
 * gives the same history-open code.
 */
#include "material/version1/internal/V1Codes.h"

#include <QFile>

#include "foundation/dbglog/DbgLog.h"
#include "material/FileMode.h"

namespace NmMtrlInfoV1 {

int CheckV1File(const QString& name, bool isHist) {
  static const char kFn[] = "NmMtrlInfoV1::CIMtrlInfoGetV1::CheckFile";
  // The name is encoded once in the 8-bit file-name encoding, because each log message takes it
  // through %s.
  const QByteArray name8 = QFile::encodeName(name);
  switch (NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckFileMode(name)) {
    case NmMtrlInfoCommon::NmBaseFileOper::CFileMode::kFile_ReadWrite:
      return 0;
    case NmMtrlInfoCommon::NmBaseFileOper::CFileMode::kFile_NotFound:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn,
                              isHist ? "hist file %s not exist!\n" : "file %s not exist!\n",
                              name8.constData());
      return isHist ? kV1Err_HistOpen : kV1Err_NotExist;
    // A read-only file and a file with no access give the same unwritable code; a history file
    // gets its own unwritable code.
    case NmMtrlInfoCommon::NmBaseFileOper::CFileMode::kFile_ReadOnly:
    case NmMtrlInfoCommon::NmBaseFileOper::CFileMode::kFile_NoAccess:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn,
                              isHist ? "hist file %s is not writable.\n" : "file %s is not writable.\n",
                              name8.constData());
      return isHist ? kV1Err_HistUnwritable : kV1Err_Unwritable;
    case NmMtrlInfoCommon::NmBaseFileOper::CFileMode::kFile_WriteOnly:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn,
                              isHist ? "hist file %s is not readable.\n" : "file %s is not readable.\n",
                              name8.constData());
      return isHist ? kV1Err_HistOpen : kV1Err_Unreadable;
    // Any mode not listed above is logged and gives the file-state code, not an access code.
    default:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "prog bug!\n");
      return kV1Err_FileState;
  }
}

}  // namespace NmMtrlInfoV1
