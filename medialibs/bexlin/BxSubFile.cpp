/*
 * Converts the raw bytes of a subtitle file into timed UTF-16 entries. ToUtf8 decodes the
 * characters and ReadEvents parses the events. Each outcome becomes a status code plus a one-line
 * detail for the log.
 */
#include "medialibs/bexlin/BxSubFile.h"

#include "medialibs/bexlin/BxCharset.h"
#include "medialibs/bexlin/BxFfmpegSubs.h"
#include "medialibs/bexlin/BxUtf.h"
#include "medialibs/include/TxtSubLoaderIntf.h"

namespace NmBexlin {

using namespace NmDll::NmTxtSubsLoader;

int ParseSubtitleBytes(std::string_view raw, std::string_view ext, const std::string& charset,
                       std::vector<STxtEntry>* entries, std::string* detail) {
  // Cleared first so every failure path leaves entries empty.
  entries->clear();
  std::string utf8, used;
  if (!ToUtf8(raw, charset, &utf8, &used)) {
    *detail = charset.empty() ? "Cannot decode the file's characters.\n"
                              : "Cannot decode the file's characters as " + charset + ".\n";
    return kTxtSubErrParse;
  }
  std::vector<SBxEvent> events;
  std::string format;
  switch (ReadEvents(utf8, ext, &events, &format)) {
    case EReadResult::kOk:
      break;
    case EReadResult::kNotSubtitle:
      *detail = "Not a .srt, .ssa or .ass file (charset " + used + ").\n";
      return kTxtSubErrParse;
    case EReadResult::kNoEvents:
      *detail = "No subtitle entry in the " + format + " file (charset " + used + ").\n";
      return kTxtSubErrParse;
    // Only an FFmpeg setup failure maps to kTxtSubErrUnknown; the other failures are parse errors.
    case EReadResult::kInternal:
      *detail = "FFmpeg failed to set up the " + format + " reader.\n";
      return kTxtSubErrUnknown;
  }
  entries->reserve(events.size());
  // Times are copied unchanged; only the text changes encoding.
  for (const SBxEvent& ev : events) entries->push_back({ev.beginMs, ev.endMs, Utf8ToUtf16(ev.text)});
  *detail = std::to_string(entries->size()) + " entries, " + format + ", charset " + used + ".\n";
  return 0;
}

}  // namespace NmBexlin
