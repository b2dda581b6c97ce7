#pragma once
// From the bytes of a subtitle file to its entries: the charset step, then
// FFmpeg's demuxer and decoder, then UTF-16 texts. Reentrant.

#include <string>
#include <string_view>
#include <vector>

namespace NmBexlin {

struct STxtEntry {
  int beginMs = 0;
  int endMs = 0;
  std::u16string text;
};

// Fills entries in file order and returns 0, or kTxtSubErrParse when the bytes
// cannot be decoded or hold no subtitle entry, kTxtSubErrUnknown when FFmpeg
// fails inside. ext is the file name's extension (it decides the format only
// when the content does not); charset as for ITxtSubLoader::Load (UTF-8, empty
// to detect). detail receives a line for the debug log, ending in "\n".
int ParseSubtitleBytes(std::string_view raw, std::string_view ext, const std::string& charset,
                       std::vector<STxtEntry>* entries, std::string* detail);

}  // namespace NmBexlin
