#pragma once
// Loads Bexlin from the application folder once per test program, with a log
// sink that keeps the messages, and writes subtitle files for the tests.

#include <QTemporaryDir>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/include/TxtSubLoaderIntf.h"
#include "medialibs/testsupport/RuntimeLibLoader.h"

namespace NmBexlinTest {

using CLogSink = NmLibTest::CRecordingLogSink;

// The loaded table (the test fails when it cannot load), and its log sink.
const NmDll::NmTxtSubsLoader::STxtSubDllIntf* Lib();
CLogSink& Sink();

// One entry as the tests compare it: times and UTF-8 text.
struct SEntry {
  int begin;
  int end;
  std::string text;
  bool operator==(const SEntry& o) const { return begin == o.begin && end == o.end && text == o.text; }
};
void PrintTo(const SEntry& e, std::ostream* os);

// utf8 converted to the iconv charset (throws nothing: an unconvertible text fails the test).
std::string Encode(const std::string& utf8, const char* charset);

// A loader from the library, destroyed with the fixture; files go into a
// folder of its own.
class CLoaderFixture {
 public:
  CLoaderFixture();
  ~CLoaderFixture();
  // Writes bytes into the folder under name; returns the path.
  std::string Write(const std::string& name, const std::string& bytes);
  // Load(path, charset) on the loader.
  int Load(const std::string& path, const std::string& charset = "");
  std::vector<SEntry> Entries();
  NmDll::NmTxtSubsLoader::ITxtSubLoader* Loader() { return m_Loader; }

 private:
  QTemporaryDir m_Dir;
  NmDll::NmTxtSubsLoader::ITxtSubLoader* m_Loader = nullptr;
};

}  // namespace NmBexlinTest
