/*
 * Connects the tests to Bexlin. Lib loads the library's entry table once, attaches the shared sink
 * and runs Init. Each CLoaderFixture takes a loader from that table, writes files into its own
 * temporary folder and passes paths and charsets to the loader as UTF-16. Entries reads the loader
 * back into UTF-8 SEntry values for comparison. When the table is null, fixtures hold no loader
 * and Load returns -1.
 */
#include "medialibs/bexlin/tests/BexlinTestLib.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <QFile>
#include <QString>
#include "medialibs/testsupport/RuntimeLibLoader.h"

#include "tests/support/TestSupport.h"

namespace NmBexlinTest {

using namespace NmDll::NmTxtSubsLoader;

CLogSink& Sink() {
  static CLogSink sink;
  return sink;
}

const STxtSubDllIntf* Lib() {
  static const STxtSubDllIntf* table = [] {
    const STxtSubDllIntf* t = NmLibTest::LoadTable<STxtSubDllIntf>("Bexlin.so", "GetIntf");
    if (t) {
      // The sink is set before Init, so Init's own messages are recorded too; a failed Init makes
      // the table null for the rest of the program.
      t->SetLogCallback(&Sink());
      if (t->Init() != 0) return static_cast<const STxtSubDllIntf*>(nullptr);
    }
    return t;
  }();
  return table;
}

void PrintTo(const SEntry& e, std::ostream* os) {
  *os << "{" << e.begin << ", " << e.end << ", \"" << e.text << "\"}";
}

std::string Encode(const std::string& utf8, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no iconv charset " << charset;
    return {};
  }
  // Leaves room for four output bytes per input byte plus 16; on a conversion error the part
  // converted so far is returned and the test is marked failed.
  std::string out(utf8.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t srcLeft = utf8.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
    ADD_FAILURE() << "cannot encode \"" << utf8 << "\" as " << charset;
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

CLoaderFixture::CLoaderFixture() {
  if (const STxtSubDllIntf* t = Lib()) m_Loader = t->CreateLoader();
}

CLoaderFixture::~CLoaderFixture() {
  if (m_Loader) Lib()->DestroyLoader(m_Loader);
}

std::string CLoaderFixture::Write(const std::string& name, const std::string& bytes) {
  const QString path = m_Dir.filePath(QString::fromStdString(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path.toStdString();
}

int CLoaderFixture::Load(const std::string& path, const std::string& charset) {
  if (!m_Loader) return -1;
  const std::u16string p = QString::fromStdString(path).toStdU16String();
  const std::u16string c = QString::fromStdString(charset).toStdU16String();
  return m_Loader->Load(p.c_str(), c.c_str());
}

std::vector<SEntry> CLoaderFixture::Entries() {
  std::vector<SEntry> out;
  if (!m_Loader) return out;
  for (int i = 0; i < m_Loader->GetCount(); ++i) {
    const std::string text = QString::fromUtf16(m_Loader->GetText(i)).toStdString();
    out.push_back({m_Loader->GetBegin(i), m_Loader->GetEnd(i), text});
  }
  return out;
}

}  // namespace NmBexlinTest
