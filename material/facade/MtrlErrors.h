#pragma once
// Messages of the material error codes (translation context CErrorProcessing,
// "%1" = the material path) and the material error box.
// Threads: event thread (the box); the text lookups from any thread.

#include <QString>

namespace NmMtrlInfo {

constexpr int kMtrlErr_First = 0x10000000;
constexpr int kMtrlErr_Last = 0x10000018;

// The message of a code raised by opening, saving or creating a material, or
// an empty text for codes without one.
QString MtrlErrorText(int code, const QString& path);

// The message of a code raised by reading a version-1 material (path: the old
// material path), or an empty text.
QString MtrlV1ErrorText(int code, const QString& path);

// For a material error code (0x10000000 to 0x10000018) shows the warning box
// titled "Error" with the code's message; other codes show nothing.
void ShowMtrlErrorBox(int code, const QString& path);

}  // namespace NmMtrlInfo
