#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to
// a temporary file in the same folder, which is flushed and renamed over the
// target, so a crash leaves either the old file or the new one. In a folder the
// user may not write to, the file itself is rewritten in place, but only after
// the space for the new content has been reserved: a full disk leaves the old
// content whole.
// Threads: any; two writers of one path at the same time are the caller's fault.

#include <QByteArray>
#include <QString>

namespace NmFileIo {

// True when all size bytes reached the file.
bool WriteFileAtomic(const QString& path, const char* data, qint64 size);
inline bool WriteFileAtomic(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomic(path, bytes.constData(), bytes.size());
}

// Keeps a file that could not be read as path + ".bad" (replacing an older one)
// so that the next save does not destroy what may still be recovered. True when
// the copy exists afterwards.
bool KeepUnreadableFile(const QString& path);

// Why a file at path could not be written, found afterwards from its folder's
// file system: a file system mounted read-only or a folder (and file) without
// write permission, less free space than the file needs (its present size, at
// least 64 KiB), or none of these.
enum EWriteProblem { kWrite_Unknown = 0, kWrite_ReadOnly = 1, kWrite_DiskFull = 2 };
EWriteProblem FindWriteProblem(const QString& path);

}  // namespace NmFileIo
