#pragma once
// Converts a material of the previous file version (path + ".mtf" and its
// binary history "mha") into a version-2 material. The audio file is not
// touched (the caller copies it first); the old files are never changed.
// Threads: event thread only.

#include <QByteArray>
#include <QString>

namespace NmMtrlInfo {

class CMtrlUpdateV1ToV2 {
 public:
  // 0 on success; -1 on failure with errorText set to the message of the
  // failure (empty when the old file is not of version 1). A partly written
  // new material may remain when writing fails.
  int Update(const QString& oldPath, const QString& newPath, const QByteArray& newPath8, QString* errorText);
};

}  // namespace NmMtrlInfo
