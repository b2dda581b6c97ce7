/*
 * Wraps QLibrary so that each failure to load a file or find an export is logged and shown through
 * ShowDllLoadErrorBox under the owner's function name. Load unloads any earlier file, checks that
 * the path exists, then loads it. Resolve looks up exports only while a file is loaded. The
 * destructor unloads.
 */
#include "foundation/base/DllModule.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "foundation/base/ErrorBox.h"

namespace NmApp {

QString DllFileName(const char* baseName) {
#if defined(_WIN32)
  return QString::fromLatin1(baseName) + QStringLiteral(".dll");
#else
  return QString::fromLatin1(baseName) + QStringLiteral(".so");
#endif
}

CDllModule::CDllModule(const char* func) : mFunc(func) {}

CDllModule::~CDllModule() { Unload(); }

int CDllModule::Load(const QString& path) {
  Unload();
  if (!QFileInfo::exists(path)) {
    // Reported here: the loader would go on to try other spellings of the name
    // and report the last one it tried.
    ShowDllLoadErrorBox(kErr_DllLoad, path, ENOENT, QString::fromLocal8Bit(strerror(ENOENT)), mFunc);
    return -1;
  }
  mLib.setFileName(path);
  // errno is cleared so that the number read after a failed load comes from that load alone.
  errno = 0;
  if (mLib.load()) return 0;
  const int sysErr = errno;
  ShowDllLoadErrorBox(kErr_DllLoad, path, sysErr, mLib.errorString(), mFunc);
  return -1;
}

QFunctionPointer CDllModule::Resolve(const char* exportName) {
  // An unloaded module gives null, and the box still shows with the loader's error text.
  QFunctionPointer fn = mLib.isLoaded() ? mLib.resolve(exportName) : nullptr;
  if (!fn) ShowDllLoadErrorBox(kErr_DllIntf, QString::fromLatin1(exportName), 0, mLib.errorString(), mFunc);
  return fn;
}

void CDllModule::Unload() {
  if (mLib.isLoaded()) mLib.unload();
}

bool CDllModule::IsLoaded() const { return mLib.isLoaded(); }

QString CDllModule::Path() const { return mLib.fileName(); }

}  // namespace NmApp
