#pragma once
// Checks and repairs the access mode of a file before it is read and rewritten.
// Threads: any thread. Traces go to the debug log (file category, level 4).

#include <QString>

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

class CFileMode {
 public:
  enum EMode {
    kMode_NotExist = 0,
    kMode_ReadWrite = 1,
    kMode_ReadOnly = 2,
    kMode_WriteOnly = 3,
    kMode_None = 4,
    kMode_Unknown = 5
  };

  // The owner's access to the file: one of EMode. kMode_NotExist when the file
  // does not exist, kMode_Unknown when it cannot be examined.
  static int GetFileMode(const QString& path);
  // Adds the missing read and write permissions of a file in mode 2, 3 or 4 and
  // returns kMode_ReadWrite, or the old mode when that fails. Other modes are
  // returned unchanged.
  static int CheckChangeToRW(const QString& path);
};

}  // namespace NmBaseFileOperUsrInfo
}  // namespace NmAppBase
