/*
 * Shared helpers for the Tamrix tests. The library table, the fixture folder and the root of the
 * temporary folders are each made on first use and kept for the whole test program in
 * function-local statics. CLoader and CRipper wrap objects created through Lib() and destroy them
 * with the wrapper; when the library failed to load or init, CLoader::Load and CRipper::Rip return
 * -1. CRipCallback records every call under one mutex, because the ripper calls it from its own
 * thread while the test reads it. The remaining functions copy, read and write files, mount a
 * small tmpfs, and find where a media file's sound turns loud using ffmpeg.
 */
#include "medialibs/tamrix/tests/TamrixTestLib.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "tests/support/TestSupport.h"

namespace NmTamrixTest {

using namespace NmDll::NmVobSubDll;

CLogSink& Sink() {
  static CLogSink sink;
  return sink;
}

const SVobSubDllIntf* Lib() {
  static const SVobSubDllIntf* table = [] {
    // The log callback is set before Init, so any message Init sends is already recorded by
    // Sink().
    const SVobSubDllIntf* t = NmLibTest::LoadTable<SVobSubDllIntf>("Tamrix.so", "GetIntf");
    if (t) {
      t->SetLogCallback(&Sink());
      // A failed Init makes the table null for the rest of the program, because the static is
      // initialised only once and never retried.
      if (t->Init() != 0) return static_cast<const SVobSubDllIntf*>(nullptr);
    }
    return t;
  }();
  return table;
}

QString Fixtures() {
  // The folder and everything in it are removed when the test program exits.
  static QTemporaryDir dir;
  static const bool made = [] {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {NmTest::SourceDir() + "/../testsupport/make_fixtures.sh", dir.path()});
    // Waits up to 120 s. A failure is recorded against the current test, but the folder path is
    // still returned, so later fixture reads fail on their own.
    const bool ok = p.waitForFinished(120000) && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << "make_fixtures.sh failed: " << p.readAll().toStdString();
    return ok;
  }();
  (void)made;
  return dir.path();
}

QString NewTempDir() {
  static QTemporaryDir root;
  // The counter makes each folder unique under one root: root/1, root/2 and so on.
  static int n = 0;
  const QString path = root.filePath(QString::number(++n));
  QDir().mkpath(path);
  return path;
}

void CopyFile(const QString& from, const QString& to) {
  // QFile::copy refuses to overwrite, so any earlier file at the target is removed first.
  QFile::remove(to);
  EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
  // Copies may keep a read-only mode from their source, so owner read and write are set for tests
  // that damage them.
  QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

std::string ReadBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

CLoader::CLoader() {
  if (const SVobSubDllIntf* t = Lib()) m_Loader = t->CreateVobSubLoader();
}

CLoader::~CLoader() {
  if (m_Loader) m_Loader->Destroy();
}

int CLoader::Load(const QString& path) {
  // The temporary UTF-16 string lives until the end of the full expression, so c_str() stays valid
  // for the whole call.
  return m_Loader ? m_Loader->Load(path.toStdU16String().c_str()) : -1;
}

std::vector<std::string> CLoader::Codes() {
  std::vector<std::string> out;
  for (int i = 0; i < m_Loader->GetLanguageCount(); ++i) {
    char16_t code[16], name[64];
    // The buffers hold 16 and 64 UTF-16 units; only the code is kept.
    m_Loader->GetLanguageInfo(i, code, 16, name, 64);
    out.push_back(QString::fromUtf16(code).toStdString());
  }
  return out;
}

std::vector<SSub> CLoader::Subs(int language) {
  std::vector<SSub> out;
  // A language that cannot be selected gives an empty list rather than a failure.
  if (m_Loader->SelectLanguage(language) != 0) return out;
  for (int i = 0; i < m_Loader->GetSubtitleCount(); ++i)
    out.push_back({m_Loader->GetBegin(i), m_Loader->GetEnd(i)});
  return out;
}

int CRipCallback::Message(int, int, const char* text) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Messages += text;
  return 0;
}

int CRipCallback::Progress(double fraction) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Progress.push_back(fraction);
  return 0;
}

int CRipCallback::Finished(int code) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Finished.push_back(code);
  return 0;
}

std::vector<int> CRipCallback::FinishedCodes() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Finished;
}

std::vector<double> CRipCallback::Progresses() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Progress;
}

std::string CRipCallback::Messages() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Messages;
}

CRipper::CRipper() {
  if (const SVobSubDllIntf* t = Lib()) m_Ripper = t->CreateDvdRipper();
  if (m_Ripper) m_Ripper->SetCallback(&m_Callback);
}

CRipper::~CRipper() {
  if (m_Ripper) m_Ripper->Destroy();
}

int CRipper::WaitFinished() {
  // Polls for up to 60 s; when there are several records, the first rip's code is returned.
  if (!NmTest::WaitFor([this] { return !m_Callback.FinishedCodes().empty(); }, 60000)) return -1;
  return m_Callback.FinishedCodes().front();
}

// Each step runs only if the one before returned 0, so the first nonzero code is the result;
// StartRip success then waits for Finished.
int CRipper::Rip(const QString& disc, int titleSet, int chain, int angle, const QString& outBase) {
  if (!m_Ripper) return -1;
  int rc = m_Ripper->SearchDisc(disc.toUtf8().constData());
  if (rc == 0) rc = m_Ripper->ReadStructure();
  if (rc == 0) rc = m_Ripper->Select(titleSet, chain, angle);
  if (rc != 0) return rc;
  m_Ripper->SetOutputPath(outBase.toUtf8().constData());
  rc = m_Ripper->StartRip();
  return rc == 0 ? WaitFinished() : rc;
}

CSmallDisk::CSmallDisk(const QString& size) : m_Path(NewTempDir()) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", m_Path});
  // Counts as mounted only when mount exits normally with code 0; this usually needs root.
  m_Mounted = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

CSmallDisk::~CSmallDisk() {
  // Only a tmpfs this object mounted is unmounted.
  if (m_Mounted) QProcess::execute("umount", {m_Path});
}

std::vector<double> ToneStarts(const QString& media) {
  QProcess p;
  // Decodes the first audio stream to mono 8 kHz signed 16-bit raw samples on standard output.
  p.start("ffmpeg",
          {"-v", "error", "-i", media, "-map", "0:a:0", "-ac", "1", "-ar", "8000", "-f", "s16le", "-"});
  p.waitForFinished(60000);
  const QByteArray pcm = p.readAllStandardOutput();
  const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
  const int n = pcm.size() / 2;
  std::vector<double> starts;
  bool loud = false;
  // 80 samples at 8000 Hz make one 10 ms window.
  const int win = 80;  // 10 ms
  for (int i = 0; i + win <= n; i += win) {
    double sum = 0;
    for (int k = 0; k < win; ++k) sum += double(s[i + k]) * s[i + k];
    // A window counts as loud when its RMS exceeds 2000. A start is recorded only on a
    // quiet-to-loud change; for example, a loud window beginning at sample 16000 adds 2.0 s.
    const bool now = std::sqrt(sum / win) > 2000;
    if (now && !loud) starts.push_back(i / 8000.0);
    loud = now;
  }
  return starts;
}

}  // namespace NmTamrixTest
