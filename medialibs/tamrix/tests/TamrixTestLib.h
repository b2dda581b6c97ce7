#pragma once
// Loads Tamrix from the application folder once per test program, makes the
// fixture media once (make_fixtures.sh), and offers the helpers the tests share.

#include <QString>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/include/VobSubDllIntf.h"
#include "medialibs/testsupport/RuntimeLibLoader.h"

namespace NmTamrixTest {

using CLogSink = NmLibTest::CRecordingLogSink;

const NmDll::NmVobSubDll::SVobSubDllIntf* Lib();
CLogSink& Sink();

// The folder make_fixtures.sh filled (made once per test program).
QString Fixtures();
// A fresh empty folder for one test's files.
QString NewTempDir();
void CopyFile(const QString& from, const QString& to);
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

struct SSub {
  int begin;
  int end;
};

// A loader from the library, destroyed with the object.
class CLoader {
 public:
  CLoader();
  ~CLoader();
  int Load(const QString& path);
  NmDll::NmVobSubDll::IVobSubLoader* operator->() { return m_Loader; }
  std::vector<std::string> Codes();
  std::vector<SSub> Subs(int language);

 private:
  NmDll::NmVobSubDll::IVobSubLoader* m_Loader = nullptr;
};

// Keeps every call it gets.
class CRipCallback : public NmDll::NmVobSubDll::IDVDSubRipperCallback {
 public:
  int Message(int kind, int value, const char* text) override;
  int Progress(double fraction) override;
  int Finished(int code) override;
  std::vector<int> FinishedCodes();
  std::vector<double> Progresses();
  std::string Messages();

 private:
  std::mutex m_Lock;
  std::vector<int> m_Finished;
  std::vector<double> m_Progress;
  std::string m_Messages;
};

// A ripper with a recording callback, destroyed with the object.
class CRipper {
 public:
  CRipper();
  ~CRipper();
  NmDll::NmVobSubDll::IDVDSubRipper* operator->() { return m_Ripper; }
  CRipCallback& Callback() { return m_Callback; }
  // Search, structure, select, start and wait: the finished code (or the first
  // failing call's code).
  int Rip(const QString& disc, int titleSet, int chain, int angle, const QString& outBase);
  // Waits for the finished record; -1 on timeout.
  int WaitFinished();

 private:
  CRipCallback m_Callback;
  NmDll::NmVobSubDll::IDVDSubRipper* m_Ripper = nullptr;
};

// A small tmpfs mounted over a fresh folder for as long as the object lives
// (a full disk at will); Mounted() is false where mounting is not allowed.
class CSmallDisk {
 public:
  explicit CSmallDisk(const QString& size);
  ~CSmallDisk();
  bool Mounted() const { return m_Mounted; }
  QString Path() const { return m_Path; }

 private:
  QString m_Path;
  bool m_Mounted = false;
};

// Starts (s) of the stretches where the mono 8 kHz decode of a media file's
// first audio stream is loud, counted from the decoder's first sample.
std::vector<double> ToneStarts(const QString& media);

}  // namespace NmTamrixTest
