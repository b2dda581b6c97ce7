#pragma once
// The library's debug log: messages go to the sink the program handed to the
// entry table's SetLogCallback, from any thread. Without a sink they are dropped.
// Messages about one object go to that object's callback instead when it has one
// (the program copies them to its debug log).

namespace NmObject {
class IDllDbgLogCallback;
}
namespace NmDll {
namespace NmFFmpeg {
class IFFmpegCallback;
}
}  // namespace NmDll

namespace NmZendrof {

void SetLogSink(NmObject::IDllDbgLogCallback* sink);

// Writes "func:: message" at the given level (0 to 4); fmt is printf-style and
// should end in "\n". With a callback the message goes there, else to the sink.
void Log(NmDll::NmFFmpeg::IFFmpegCallback* callback, int level, const char* func, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

}  // namespace NmZendrof
