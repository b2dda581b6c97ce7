#pragma once
// Tests of the run-time libraries load them from the application folder the
// way the program does: once per test program, with a log sink that keeps the
// messages.

#include <gtest/gtest.h>

#include <QLibrary>
#include <QString>
#include <mutex>
#include <string>

#include "medialibs/include/DllDbgLogIntf.h"
#include "tests/support/TestSupport.h"

namespace NmLibTest {

// Keeps every message a library logs; any thread.
class CRecordingLogSink : public NmObject::IDllDbgLogCallback {
 public:
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  void Log(int level, const char* text1, const char* text2) override;
  void Log(int level, const char* text) override;
  std::string Text();

 private:
  std::mutex mLock;
  std::string mText;
};

// The entry table of file (in the application folder) from the export named
// entry, called once; null (and a test failure) when it cannot be had. The
// library stays loaded for the test program.
template <class TTable>
const TTable* LoadTable(const char* file, const char* entry) {
  static QLibrary lib(NmTest::AppDir() + "/" + file);
  using PfnGet = const TTable* (*)();
  auto get = reinterpret_cast<PfnGet>(lib.resolve(entry));
  const TTable* table = get ? get() : nullptr;
  if (!table) ADD_FAILURE() << "cannot load " << file << " from " << qPrintable(NmTest::AppDir());
  return table;
}

}  // namespace NmLibTest
