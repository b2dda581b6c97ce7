#pragma once
// The debug-log sink handed to a run-time loaded library: its messages go to
// the debug log under the category given at construction, with indent change
// 2. The library may call from any of its threads; the two Log calls are
// serialised by the object's own lock. Reference counted (CObject.h): the
// creator's reference and the library's AddRef/Release decide its life.

#include <mutex>

#include "foundation/dbglog/CObject.h"
#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/DllDbgLogIntf.h"

namespace NmObject {

class CDllDbgLogCallback : public CObjectOf<IDllDbgLogCallback> {
 public:
  explicit CDllDbgLogCallback(int cat, NmDbg::CDbgLogMain& log = NmDbg::DbgLog());

  // Writes text1, one blank and text2 (a missing text counts as empty).
  void Log(int level, const char* text1, const char* text2) override;
  void Log(int level, const char* text) override;

 protected:
  ~CDllDbgLogCallback() override = default;

 private:
  std::mutex mLock;
  int mCat;
  NmDbg::CDbgLogMain& mLog;
};

}  // namespace NmObject
