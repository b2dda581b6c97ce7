#pragma once
// Loader shared by the wrappers of the material-creation libraries. Each wrapper
// (TCreationDllWrapper) holds one loader for the whole run: start-up sets the file path;
// the library is loaded on the first object request. Once the file has loaded it
// is never loaded again until UnloadDll; a file that failed to load is tried
// again, with its error box, at the next request. While the entry table is
// missing the factories give null.
//
// Threads: event thread only (loading may show an error box). Objects made by a
// library must be gone before UnloadDll.

#include <QFile>
#include <QString>

#include "foundation/base/DllModule.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/CDllDbgLogCallback.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmDll {

template <class TIntf>
class TCreationDll {
 public:
  // exportName: the entry that returns the table; logCat: the debug-log category
  // the library's messages go to; loadFunc: the name failures are logged under.
  TCreationDll(const char* exportName, int logCat, const char* loadFunc)
      : mExport(exportName), mLogCat(logCat), mLoadFunc(loadFunc), mModule(loadFunc) {}
  ~TCreationDll() { UnloadDll(); }

  void SetPath(const QString& path) { mPath = path; }
  QString Path() const { return mPath; }

  // Loads the library, gives it a log sink and runs its Init. Returns Init's result
  // (also when called again later), or -1 when the file or its table is missing.
  int LoadDll() {
    if (mLoaded) return mIntf ? mInitResult : -1;
    if (mModule.Load(mPath) != 0) return -1;
    mLoaded = true;
    using PfnGetIntf = const TIntf* (*)();
    auto getIntf = reinterpret_cast<PfnGetIntf>(mModule.Resolve(mExport));
    if (!getIntf) return -1;
    const TIntf* intf = getIntf();
    if (!intf) {
      NmApp::ShowDllLoadErrorBox(NmApp::kErr_DllIntf, QString::fromLatin1(mExport), 0, QString(), mLoadFunc);
      return -1;
    }
    mIntf = intf;
    mLogSink = new NmObject::CDllDbgLogCallback(mLogCat);
    mIntf->SetLogCallback(mLogSink);
    mInitResult = mIntf->Init();
    if (mInitResult != 0) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 0, mLoadFunc, "Init of %s failed: 0x%X\n",
                              QFile::encodeName(mPath).constData(), static_cast<unsigned>(mInitResult));
    }
    return mInitResult;
  }

  // Uninit, clears the log sink, releases it and unloads the file.
  void UnloadDll() {
    if (mIntf) {
      mIntf->Uninit();
      mIntf->SetLogCallback(nullptr);
      mIntf = nullptr;
    }
    if (mLogSink) {
      mLogSink->Release();
      mLogSink = nullptr;
    }
    mModule.Unload();
    mLoaded = false;
  }

  bool IsLoaded() const { return mLoaded; }

  // The entry table, loading the library first when it has not loaded yet; null while missing.
  const TIntf* Intf() {
    if (!mLoaded) LoadDll();
    return mIntf;
  }

 private:
  const char* mExport;
  int mLogCat;
  const char* mLoadFunc;
  QString mPath;
  bool mLoaded = false;
  NmApp::CDllModule mModule;
  const TIntf* mIntf = nullptr;
  NmObject::IDllDbgLogCallback* mLogSink = nullptr;
  int mInitResult = 0;
};

// The static face of one creation library. TTraits gives the entry table type
// (TIntf), the export's name (kExport), the log category of the library's
// messages (kLogCat) and the name failures are logged under (kLoadFunc).
template <class TTraits>
class TCreationDllWrapper {
 public:
  using TIntf = typename TTraits::TIntf;

  static void SetDllPath(const QString& path) { Dll().SetPath(path); }
  static QString DllPath() { return Dll().Path(); }
  // Loads now; Init's result, or -1 when the file or its table is missing.
  static int LoadDll() { return Dll().LoadDll(); }
  static void UnloadDll() { Dll().UnloadDll(); }
  static bool IsLoaded() { return Dll().IsLoaded(); }
  // The entry table, loaded on first use; null while missing.
  static const TIntf* Intf() { return Dll().Intf(); }

 private:
  static TCreationDll<TIntf>& Dll() {
    static TCreationDll<TIntf> dll(TTraits::kExport, TTraits::kLogCat, TTraits::kLoadFunc);
    return dll;
  }
};

}  // namespace NmDll
