#pragma once
// How element texts become values, shared by the XML layer and the settings file.

#include <QString>

namespace NmXml {

// True only for the exact text "true" (case-sensitive).
bool TextToBool(const char* text);

// The text read the way atoi reads it: leading blanks skipped, an optional sign,
// digits up to the first other character, 0 when there are none. Values beyond
// the range of int are clamped to it.
int TextToInt(const char* text);

}  // namespace NmXml
