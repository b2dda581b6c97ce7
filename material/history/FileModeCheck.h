#pragma once
// The state of a material file before it is read: found, readable, writable.
// A file that lacks one of the two rights is given it (owner bits) first and
// then counts as readable and writable. Failures are logged in category 2.

#include <QString>

namespace NmMtrlInfoV2 {

enum EFileMode {
  kFileMode_NotFound = 0,
  kFileMode_ReadWrite = 1,
  kFileMode_ReadOnly = 2,
  kFileMode_WriteOnly = 3,
  kFileMode_Neither = 4,
  kFileMode_Error = 5
};

int CheckFileMode(const QString& name);

}  // namespace NmMtrlInfoV2
