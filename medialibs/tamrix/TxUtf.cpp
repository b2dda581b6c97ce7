/*
 * Converts UTF-16 to UTF-8 and back one code point at a time, writing U+FFFD for lone surrogates,
 * malformed sequences and values above 0x10FFFF. CopyUtf16 copies into a caller's fixed buffer,
 * cutting the text when it is too long.
 */
#include "medialibs/tamrix/TxUtf.h"

namespace NmTamrix {

namespace {
// Picks 1 to 4 bytes by range. Example: U+00E9 becomes 0xC3 0xA9.
void Put(std::string* out, char32_t c) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (c >> 18));
    *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string Utf16ToUtf8(const char16_t* s) {
  std::string out;
  if (!s) return out;
  for (; *s; ++s) {
    char32_t c = *s;
    // s[1] can always be read because s[0] is not the terminator. Example: 0xD83D followed by
    // 0xDE00 becomes 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
      ++s;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    Put(&out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; a continuation byte or an invalid lead byte gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = (n & 0xC0) == 0x80;
      c = (c << 6) | (n & 0x3F);
    }
    // Only one byte is consumed here, so the byte after a bad lead is tried as a new start.
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out += u'\uFFFD';
      i += 1;
      continue;
    }
    i += len;
    // Example: 0x1F600 is split into 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

void CopyUtf16(const std::u16string& s, char16_t* buf, int size) {
  if (!buf || size <= 0) return;
  // Keeps room for the terminator; a size of 1 writes only the 0.
  const size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  s.copy(buf, n);
  buf[n] = 0;
}

}  // namespace NmTamrix
