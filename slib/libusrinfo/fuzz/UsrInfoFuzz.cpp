// Fuzz target: outside bytes as the user records file, loaded, used through
// the user list, saved and loaded again. A file that loads saves to bytes
// that load and save to the same bytes again.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/fileio/testsupport/FileBytes.h"
#include "slib/libusrinfo/internal/CUsrInfo.h"

using NmTestFile::ReadAll;
using NmTestFile::WriteAll;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir tmp;
  if (!tmp.isValid()) abort();
  const QString path = tmp.filePath("UsrInfo.mgr");
  QFile::remove(path + ".bad");
  WriteAll(path, data, size);

  NmUsrMgr::CUsrInfo first;
  if (first.Load(path) != 0) return 0;
  const int cur = first.GetCurUsr();
  first.CurRecord();
  first.SetCurUsr(cur);
  first.MarkDirty();
  if (first.Save() != 0) abort();
  const QByteArray saved = ReadAll(path);

  NmUsrMgr::CUsrInfo second;
  if (second.Load(path) != 0) abort();  // what was saved must load
  if (second.GetCurUsr() != cur) abort();
  second.MarkDirty();
  if (second.Save() != 0) abort();
  if (ReadAll(path) != saved) abort();

  // The user list stays usable: add one, then delete the current one.
  if (second.AddUser() == 0) second.DeleteUser(second.GetCurUsr());
  second.CurRecord();
  return 0;
}
