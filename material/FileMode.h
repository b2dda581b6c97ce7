#pragma once
// State of a file before it is loaded, with the missing read or write
// permission granted when possible. Failures are logged in category 2.
// Threads: any. Ownership: a plain value.

#include <QString>

namespace NmMtrlInfoCommon {
namespace NmBaseFileOper {

class CFileMode {
 public:
  enum EFileMode {
    kFile_NotFound = 0,
    kFile_ReadWrite = 1,
    kFile_ReadOnly = 2,
    kFile_WriteOnly = 3,
    kFile_NoAccess = 4,
    kFile_Error = 5
  };

  // The file's state from its owner permissions; states 2 to 4 are first
  // repaired by adding the missing permissions and count as 1 when that works.
  static int CheckFileMode(const QString& path);
};

}  // namespace NmBaseFileOper
}  // namespace NmMtrlInfoCommon
