#pragma once
// The charset step: turns the raw bytes of a subtitle file into UTF-8 before any
// parsing. A byte-order mark decides first, then a zero-byte test for UTF-16
// without a mark, then strict UTF-8 validity, then uchardet's guess. Western
// guesses of uchardet (ISO-8859 Latin parts) are read as Windows-1252, the code
// page such files are written in. Reentrant.

#include <string>
#include <string_view>

namespace NmBexlin {

// Converts raw to UTF-8 without a byte-order mark into utf8. charset, when not
// empty, is the iconv name of raw's character set and replaces the detection.
// used receives the character set that was applied. U+FFFE is replaced by
// U+FFFD. Returns false when raw cannot be decoded (invalid bytes, unknown
// charset name).
bool ToUtf8(std::string_view raw, const std::string& charset, std::string* utf8, std::string* used);

}  // namespace NmBexlin
