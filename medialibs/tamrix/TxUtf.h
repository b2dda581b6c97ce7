#pragma once
// UTF-8 and UTF-16 conversions of paths and names; malformed input becomes U+FFFD.

#include <algorithm>
#include <string>

namespace NmTamrix {

std::string Utf16ToUtf8(const char16_t* s);
std::u16string Utf8ToUtf16(const std::string& s);
// Copies s into buf of size char16_t (with the terminating zero), cut when longer.
void CopyUtf16(const std::u16string& s, char16_t* buf, int size);

}  // namespace NmTamrix
