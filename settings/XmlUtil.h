#pragma once
// Helpers shared by the XML layer and the settings file: how element texts
// become values, and how a printed document reaches the disk.

#include <QString>

namespace NmXml {

// True only for the exact text "true" (case-sensitive).
bool TextToBool(const char* text);

// The text read the way atoi reads it: leading blanks skipped, an optional sign,
// digits up to the first other character, 0 when there are none. Values beyond
// the range of int are clamped to it.
int TextToInt(const char* text);

// Writes size bytes to path through a temporary file in the same folder that is
// flushed and renamed over the target, so a crash leaves the old file or the
// new one; in a folder the user may not write to, the file itself is rewritten.
// True on success.
bool WriteFileAtomic(const QString& path, const char* data, qint64 size);

}  // namespace NmXml
