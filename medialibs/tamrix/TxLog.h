#pragma once
// The library's debug log: messages go to the sink the program handed to the
// entry table's SetLogCallback, from any thread. Without a sink they are dropped.

namespace NmObject {
class IDllDbgLogCallback;
}

namespace NmTamrix {

void SetLogSink(NmObject::IDllDbgLogCallback* sink);

// Writes "func:: message" at the given level; fmt is printf-style and should end in "\n".
void Log(int level, const char* func, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

}  // namespace NmTamrix
