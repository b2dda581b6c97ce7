/*
 * Converts between UTF-8, UTF-16 and single code points, mapping invalid input to U+FFFD instead
 * of failing. Utf16ToUtf8 pairs surrogates and hands each code point to AppendUtf8. Utf8ToUtf16
 * decodes one sequence at a time and emits surrogate pairs above U+FFFF.
 */
#include "medialibs/bexlin/BxUtf.h"

#include <algorithm>

namespace NmBexlin {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

void AppendUtf8(std::string* out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // Example: U+00E9 takes this two-byte branch and becomes C3 A9.
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Continuation bytes, and C0, C1 or F5 to FF as lead bytes, give -1.
    int more = c < 0x80                 ? 0
               : c >= 0xC2 && c <= 0xDF ? 1
               : c >= 0xE0 && c <= 0xEF ? 2
               : c >= 0xF0 && c <= 0xF4 ? 3
                                        : -1;
    char32_t cp = more == 0 ? c : more == 1 ? c & 0x1F : more == 2 ? c & 0x0F : c & 0x07;
    size_t k = 1;
    for (; more > 0 && k <= static_cast<size_t>(more); ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) break;
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    const bool complete = more >= 0 && k == static_cast<size_t>(more) + 1;
    // Rejects overlong forms. Example: E0 80 80 decodes to 0, which is below 0x800.
    const bool shortest = cp >= (more == 1 ? 0x80u : more == 2 ? 0x800u : more == 3 ? 0x10000u : 0u);
    if (!complete || !shortest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(static_cast<char16_t>(kReplacement));
      // Skips the lead and the continuation bytes already read, so one broken sequence gives one
      // U+FFFD. Example: E2 82 41 skips two bytes, then reads 41 as 'A'.
      i += complete ? k : std::max<size_t>(k, 1);
      continue;
    }
    if (cp >= 0x10000) {
      // Example: U+1F600 becomes D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += k;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate followed by a low one is combined.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(&out, cp);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

}  // namespace NmBexlin
