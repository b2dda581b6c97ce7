#pragma once
// What the tool's commands print: lines on a stream, and a material error as
// its code and message.

#include <QString>
#include <cstdio>

namespace NmTool {

// text and a line break, in UTF-8.
void Print(FILE* out, const QString& text);
// "0xCODE message" (the message of the material error table, %1 = path).
QString CodeLine(int code, const QString& path);

}  // namespace NmTool
