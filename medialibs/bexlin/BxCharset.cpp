#include "medialibs/bexlin/BxCharset.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace NmBexlin {

namespace {

// The detection looks at this much of a file; subtitle files repeat themselves.
constexpr size_t kSniffBytes = 64 * 1024;

struct SGuess {
  size_t bomBytes = 0;
  std::vector<std::string> names;  // iconv names to try, best first
};

bool StartsWith(std::string_view s, const char* prefix, size_t n) {
  return s.size() >= n && std::memcmp(s.data(), prefix, n) == 0;
}

bool IsUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more;
    unsigned lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
      return false;
    }
    if (end - p <= more) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int k = 2; k <= more; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    p += more + 1;
  }
  return true;
}

// UTF-16 without a mark: the zero high bytes of its ASCII characters (digits,
// arrows, blanks of every cue) sit at odd offsets in little-endian text and at
// even offsets in big-endian text.
const char* Utf16ByZeroBytes(std::string_view s) {
  const size_t n = std::min(s.size(), kSniffBytes) & ~size_t{1};
  if (n < 4) return nullptr;
  size_t even = 0, odd = 0;
  for (size_t i = 0; i < n; i += 2) {
    even += s[i] == 0;
    odd += s[i + 1] == 0;
  }
  const size_t units = n / 2;
  if (odd * 4 >= units && even * 8 < odd) return "UTF-16LE";
  if (even * 4 >= units && odd * 8 < even) return "UTF-16BE";
  return nullptr;
}

bool IsLatinIso8859(const std::string& name) {
  static const char* const kLatinParts[] = {"1", "2", "3", "4", "9", "10", "13", "14", "15", "16"};
  if (name.rfind("ISO-8859-", 0) != 0) return false;
  const std::string part = name.substr(9);
  return std::any_of(std::begin(kLatinParts), std::end(kLatinParts),
                     [&](const char* p) { return part == p; });
}

// uchardet's guess as the iconv names to try: Windows supersets first, the
// name itself after them.
std::vector<std::string> NamesForGuess(std::string_view s) {
  std::unique_ptr<uchardet, void (*)(uchardet_t)> det(uchardet_new(), &uchardet_delete);
  std::string name;
  if (det) {
    const std::string_view head = s.substr(0, kSniffBytes);
    if (uchardet_handle_data(det.get(), head.data(), head.size()) == 0) {
      uchardet_data_end(det.get());
      name = uchardet_get_charset(det.get());
    }
  }
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (name.empty()) return {"WINDOWS-1252"};
  if (name == "GB18030" || name == "GB2312" || name == "GBK") return {"GB18030"};
  if (name == "BIG5") return {"CP950", "BIG5-HKSCS"};
  if (name == "SHIFT_JIS") return {"CP932", "SHIFT_JISX0213"};
  if (name == "EUC-KR") return {"CP949", name};
  if (IsLatinIso8859(name)) return {"WINDOWS-1252", name};
  return {name};
}

SGuess Guess(std::string_view s) {
  if (StartsWith(s, "\xEF\xBB\xBF", 3)) return {3, {"UTF-8"}};
  if (StartsWith(s, "\xFF\xFE\0\0", 4)) return {4, {"UTF-32LE"}};
  if (StartsWith(s, "\0\0\xFE\xFF", 4)) return {4, {"UTF-32BE"}};
  if (StartsWith(s, "\xFF\xFE", 2)) return {2, {"UTF-16LE"}};
  if (StartsWith(s, "\xFE\xFF", 2)) return {2, {"UTF-16BE"}};
  if (const char* utf16 = Utf16ByZeroBytes(s)) return {0, {utf16}};
  if (IsUtf8(s)) return {0, {"UTF-8"}};
  return {0, NamesForGuess(s)};
}

// Whole-buffer conversion; false on any byte that is not valid in from.
bool Convert(std::string_view in, const std::string& from, std::string* out) {
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->assign(in.size() + in.size() / 2 + 16, '\0');
  size_t done = 0;
  // One iconv call, repeated with a larger output while it runs out of room.
  auto step = [&](char** src, size_t* srcLeft) {
    for (;;) {
      char* dst = out->data() + done;
      size_t dstLeft = out->size() - done;
      const size_t r = iconv(cd, src, srcLeft, &dst, &dstLeft);
      done = out->size() - dstLeft;
      if (r != static_cast<size_t>(-1)) return true;
      if (errno != E2BIG) return false;
      out->resize(out->size() * 2);
    }
  };
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  // The input, then the call that ends a stateful encoding's shift state.
  const bool ok = step(&src, &srcLeft) && step(nullptr, nullptr);
  iconv_close(cd);
  out->resize(ok ? done : 0);
  return ok;
}

}  // namespace

bool ToUtf8(std::string_view raw, const std::string& charset, std::string* utf8, std::string* used) {
  SGuess guess = charset.empty() ? Guess(raw) : SGuess{0, {charset}};
  const std::string_view text = raw.substr(guess.bomBytes);
  for (const std::string& name : guess.names) {
    bool ok;
    if (name == "UTF-8") {
      ok = IsUtf8(text);
      if (ok) utf8->assign(text);
    } else {
      ok = Convert(text, name, utf8);
    }
    if (!ok) continue;
    if (StartsWith(*utf8, "\xEF\xBB\xBF", 3)) utf8->erase(0, 3);
    // U+FFFE (a byte-swapped mark) becomes U+FFFD: FFmpeg drops any event holding it.
    for (size_t at = utf8->find("\xEF\xBF\xBE"); at != std::string::npos;
         at = utf8->find("\xEF\xBF\xBE", at + 3))
      (*utf8)[at + 2] = '\xBD';
    *used = name;
    return true;
  }
  utf8->clear();
  return false;
}

}  // namespace NmBexlin
