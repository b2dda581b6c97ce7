#pragma once
// Codes of the version-1 reader (their messages: material/facade/MtrlErrors.h)
// and the check of a version-1 file before it is opened.

#include <QString>

namespace NmMtrlInfoV1 {

enum EV1Err {
  kV1Err_Unexpected = 0x10000000,
  kV1Err_FileState = 0x10000001,
  kV1Err_NotExist = 0x10000004,
  kV1Err_Unreadable = 0x10000005,
  kV1Err_Unwritable = 0x10000006,
  kV1Err_Open = 0x10000007,
  kV1Err_Read = 0x10000008,
  kV1Err_Seek = 0x10000009,
  kV1Err_Format = 0x1000000a,
  kV1Err_Version = 0x1000000b,
  kV1Err_HistUnwritable = 0x10000013,
  kV1Err_HistOpen = 0x10000014,
  kV1Err_HistRead = 0x10000015,
  kV1Err_HistFormat = 0x10000016,
  kV1Err_HistVersion = 0x10000017,
};

// Checks that the file exists and is readable and writable, giving a missing
// right to its owner first. The fixed file's codes (0x10000004 to 0x10000006),
// or for a history file 0x10000013 when it cannot be made writable.
int CheckV1File(const QString& name, bool isHist);

}  // namespace NmMtrlInfoV1
