// Feeds arbitrary bytes to the subtitle reading as a file's content. The first
// byte chooses the file name's extension and whether a charset is named, as a
// caller could; the rest is the file. The plain-text step and the UTF-16
// conversion also get the bytes directly, as a decoded event line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "medialibs/bexlin/BxAssText.h"
#include "medialibs/bexlin/BxSubFile.h"
#include "medialibs/bexlin/BxUtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kExts[] = {"srt", "ass", "ssa", ""};
  static const char* const kCharsets[] = {"", "", "GB18030", "UTF-16LE"};
  if (size < 1 || size > 256 * 1024) return 0;
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<NmBexlin::STxtEntry> entries;
  std::string detail;
  NmBexlin::ParseSubtitleBytes(raw, kExts[data[0] & 3], kCharsets[(data[0] >> 2) & 3], &entries, &detail);
  for (const NmBexlin::STxtEntry& e : entries) {
    if (e.endMs < e.beginMs || e.text.empty()) __builtin_trap();
  }
  const std::string text = NmBexlin::AssEventText(raw);
  NmBexlin::AssEventText(raw, NmBexlin::EBraceBlocks::kOverridesOnly);
  NmBexlin::AssEventReadOrder(raw);
  NmBexlin::Utf16ToUtf8(NmBexlin::Utf8ToUtf16(text));
  return 0;
}
