#pragma once
// Subtitle events read by FFmpeg's srt and ass demuxers and decoders from a
// UTF-8 buffer in memory. Reentrant.

#include <string>
#include <string_view>
#include <vector>

namespace NmBexlin {

struct SBxEvent {
  int beginMs = 0;
  int endMs = 0;     // never before beginMs
  std::string text;  // plain UTF-8 text, lines separated by "\n", never blank
};

enum class EReadResult { kOk, kNotSubtitle, kNoEvents, kInternal };

// Reads the events of utf8 in file order (the demuxers sort them by time; the
// ASS ReadOrder and the SRT packet position give the file order back). The
// format comes from the content, else from ext ("srt", "ssa", "ass"; any case).
// Events that do not parse are skipped; events without text are dropped.
EReadResult ReadEvents(const std::string& utf8, std::string_view ext, std::vector<SBxEvent>* events,
                       std::string* formatName);

}  // namespace NmBexlin
