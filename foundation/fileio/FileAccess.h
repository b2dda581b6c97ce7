#pragma once
// The owner's access to a file and its repair: the one permission check behind
// the material's and the user records' file-mode classes, which keep their own
// names, results and log lines.
// Threads: any. Nothing is logged here.

#include <QByteArray>

namespace NmFileIo {

enum EOwnerAccess {
  kAccess_NotFound = 0,
  kAccess_ReadWrite = 1,
  kAccess_ReadOnly = 2,
  kAccess_WriteOnly = 3,
  kAccess_None = 4,
  kAccess_Error = 5
};

// The owner's read and write permission of the file named name (8-bit path).
// For kAccess_Error, *err (when given) is the errno of the failed stat, or
// EINVAL for an empty name.
int OwnerAccess(const QByteArray& name, int* err = nullptr);

// Adds the owner's read and write permissions; 0, or the errno of the failure.
int GrantOwnerReadWrite(const QByteArray& name);

}  // namespace NmFileIo
