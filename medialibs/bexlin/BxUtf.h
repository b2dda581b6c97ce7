#pragma once
// UTF-8 and UTF-16 conversions of the interface's strings. Invalid sequences
// become U+FFFD.

#include <string>
#include <string_view>

namespace NmBexlin {

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// Appends code point cp as UTF-8.
void AppendUtf8(std::string* out, char32_t cp);

}  // namespace NmBexlin
