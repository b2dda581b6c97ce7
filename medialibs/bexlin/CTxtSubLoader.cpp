/*
 * Implements the loader. Load reads one file into m_Entries through LoadFile and
 * ParseSubtitleBytes, and the getters index that vector until the next Load or Clear. Load turns
 * any exception into kTxtSubErrUnknown and clears the entries.
 */
#include "medialibs/bexlin/CTxtSubLoader.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "medialibs/bexlin/BxLog.h"
#include "medialibs/bexlin/BxUtf.h"

namespace NmBexlin {

using namespace NmDll::NmTxtSubsLoader;

namespace {

constexpr const char* kLoadFunc = "NmBexlin::CTxtSubLoader::Load";

// Larger files are no subtitle files; refusing them keeps memory bounded.
constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

// Text after the last dot, or empty when that dot lies in a directory name. Example: "a/b.srt"
// gives "srt", and "d.x/file" gives nothing.
std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t sep = path.find_last_of("/\\");
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
  return path.substr(dot + 1);
}

}  // namespace

int CTxtSubLoader::Load(const char16_t* path, const char16_t* charset) {
  m_Entries.clear();
  try {
    return LoadFile(path, charset);
  } catch (const std::exception& e) {
    // Entries may be partly filled when the exception was thrown.
    m_Entries.clear();
    Log(4, kLoadFunc, "std exception: %s\n", e.what());
  } catch (...) {
    m_Entries.clear();
    Log(4, kLoadFunc, "Unknown exception.\n");
  }
  return kTxtSubErrUnknown;
}

int CTxtSubLoader::LoadFile(const char16_t* path, const char16_t* charset) {
  const std::string file = path ? Utf16ToUtf8(path) : std::string();
  const std::string cs = charset ? Utf16ToUtf8(charset) : std::string();
  struct stat st {};
  std::unique_ptr<FILE, int (*)(FILE*)> f(nullptr, &std::fclose);
  // stat with S_ISREG refuses directories and other non-regular files, and supplies the size used
  // below.
  if (!file.empty() && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    f.reset(std::fopen(file.c_str(), "rb"));
  if (!f) {
    Log(4, kLoadFunc, "Cannot open \"%s\".\n", file.c_str());
    return kTxtSubErrNoInput;
  }
  if (st.st_size > kMaxFileBytes) {
    Log(4, kLoadFunc, "\"%s\" is too large for a subtitle file.\n", file.c_str());
    return kTxtSubErrParse;
  }
  std::string raw(static_cast<size_t>(st.st_size), '\0');
  // Shrinks to the bytes actually read if the file got shorter.
  raw.resize(std::fread(raw.data(), 1, raw.size(), f.get()));
  if (std::ferror(f.get())) {
    Log(4, kLoadFunc, "Cannot read \"%s\".\n", file.c_str());
    return kTxtSubErrNoInput;
  }
  std::string detail;
  const int r = ParseSubtitleBytes(raw, Extension(file), cs, &m_Entries, &detail);
  // Logged at level 2 on success and 4 on failure.
  Log(r == 0 ? 2 : 4, kLoadFunc, "\"%s\": %s", file.c_str(), detail.c_str());
  return r;
}

void CTxtSubLoader::Clear() { m_Entries.clear(); }

int CTxtSubLoader::GetCount() { return static_cast<int>(m_Entries.size()); }

// An index outside [0, GetCount()) makes the getters return 0, or an empty text for GetText.
bool CTxtSubLoader::Valid(int i) const { return i >= 0 && static_cast<size_t>(i) < m_Entries.size(); }

int CTxtSubLoader::GetBegin(int i) { return Valid(i) ? m_Entries[i].beginMs : 0; }

int CTxtSubLoader::GetEnd(int i) { return Valid(i) ? m_Entries[i].endMs : 0; }

// The pointer lives in m_Entries and stays valid until the next Load or Clear.
const char16_t* CTxtSubLoader::GetText(int i) { return Valid(i) ? m_Entries[i].text.c_str() : u""; }

}  // namespace NmBexlin
