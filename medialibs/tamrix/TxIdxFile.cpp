/*
 * Parses a VobSub .idx text and builds, beside the parsed header and language list, a rewritten
 * copy for the demuxer. Lines are trimmed, blanks and '#' lines skipped, and keys matched
 * case-insensitively. Header lines fill size, palette and custom colours. Each accepted id line
 * opens a language, and the timestamp lines after it are checked, shifted by the current delay and
 * rewritten in a fixed format into a body string. At the end a size and palette header is put
 * before that body.
 */
#include "medialibs/tamrix/TxIdxFile.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace NmTamrix {

namespace {

constexpr int kMaxSubstreams = 32;  // substreams 0x20 to 0x3f

// Only the line is lowered, so key must be written in lower case.
bool StartsWith(std::string_view line, const char* key) {
  const size_t n = std::strlen(key);
  if (line.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != key[i]) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Comma-separated hex colours; true when exactly count of them parse.
bool ParseColors(std::string_view s, uint32_t* out, int count) {
  // The copy gives strtoul a NUL-terminated string.
  std::string text(s);
  const char* p = text.c_str();
  for (int i = 0; i < count; ++i) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    char* end = nullptr;
    const unsigned long v = std::strtoul(p, &end, 16);
    if (end == p || v > 0xFFFFFF) return false;
    out[i] = static_cast<uint32_t>(v);
    p = end;
  }
  return true;
}

// "[-]HH:MM:SS:mmm" in ms.
bool ParseTime(const char* p, int64_t* ms) {
  int sign = 1;
  while (*p == ' ') ++p;
  if (*p == '-') {
    sign = -1;
    ++p;
  }
  int h, m, s, f, n = 0;
  // Example: "00:01:02:500" gives (60 + 2) * 1000 + 500 = 62500 ms; "-00:01:02:500" gives -62500.
  if (std::sscanf(p, "%3d:%2d:%2d:%3d%n", &h, &m, &s, &f, &n) != 4 || n == 0) return false;
  if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59 || f < 0 || f > 999) return false;
  *ms = sign * ((h * 3600LL + m * 60LL + s) * 1000LL + f);
  return true;
}

}  // namespace

bool ParseIdx(std::string_view text, int64_t subSize, SIdxFile* out) {
  *out = SIdxFile();
  std::string body;
  // A repeated substream index is dropped, so the second "index: 3" line and its timestamps are
  // lost.
  bool used[kMaxSubstreams] = {};
  bool inLanguage = false;  // the current id line was kept
  bool sawId = false;
  int64_t delay = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    const std::string_view line = Trim(text.substr(pos, eol - pos));
    pos = eol + 1;
    if (line.empty() || line[0] == '#') continue;
    // Everything after the first colon, trimmed, or the whole line when there is no colon.
    const std::string value(
        Trim(line.substr(line.find(':') == std::string_view::npos ? 0 : line.find(':') + 1)));
    if (StartsWith(line, "size:")) {
      int w, h;
      // Sizes outside 1..4096 keep the default 720x480.
      if (std::sscanf(value.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
        out->width = w;
        out->height = h;
      }
    } else if (StartsWith(line, "palette:")) {
      out->hasPalette = ParseColors(value, out->palette, 16);
    } else if (StartsWith(line, "custom colors:")) {
      const size_t colors = value.find("colors:");
      // Custom colours count only when the value starts with "on" and four colours parse after
      // "colors:".
      out->customOn = StartsWith(value, "on") && colors != std::string::npos &&
                      ParseColors(std::string_view(value).substr(colors + 7), out->custom, 4);
    } else if (StartsWith(line, "id:")) {
      sawId = true;
      delay = 0;
      char code[64] = "";
      unsigned index = 0;
      // The first form needs a code before the comma. An empty code fails %63[^,], so the second
      // scan reads ", index: N" instead.
      const int n = std::sscanf(value.c_str(), "%63[^,], index: %u", code, &index);
      const bool codeOk = n == 2 || std::sscanf(value.c_str(), ", index: %u", &index) == 1;
      inLanguage = codeOk && index < kMaxSubstreams && !used[index];
      if (!inLanguage) {
        ++out->droppedLines;
        continue;
      }
      used[index] = true;
      SIdxLanguage lang;
      lang.code = n == 2 ? std::string(Trim(code)) : std::string();
      lang.index = static_cast<int>(index);
      out->languages.push_back(lang);
      body += "id: " + (lang.code.empty() ? std::string("und") : lang.code) +
              ", index: " + std::to_string(index) + "\n";
    } else if (StartsWith(line, "delay:")) {
      int64_t d;
      // The delay is reset at each id line, and an unparsable delay keeps the earlier one.
      if (ParseTime(value.c_str(), &d)) delay = d;
    } else if (StartsWith(line, "timestamp:")) {
      int64_t ms = 0;
      uint64_t filepos = 0;
      const size_t fp = value.find("filepos:");
      // Timestamps under a dropped id line fail here too. filepos is hex and must lie inside the
      // .sub.
      const bool ok = inLanguage && ParseTime(value.c_str(), &ms) && fp != std::string::npos &&
                      std::sscanf(value.c_str() + fp + 8, "%" SCNx64, &filepos) == 1 &&
                      static_cast<int64_t>(filepos) < subSize;
      ms += ok ? delay : 0;
      // After the delay the time must fall in [0, 100 h).
      if (!ok || ms < 0 || ms >= 100LL * 3600 * 1000) {
        ++out->droppedLines;
        continue;
      }
      char buf[96];
      // Example: ms 3723004 is written as 01:02:03:004, with filepos as nine hex digits.
      std::snprintf(buf, sizeof(buf), "timestamp: %02d:%02d:%02d:%03d, filepos: %09" PRIx64 "\n",
                    static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                    static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000), filepos);
      body += buf;
      ++out->languages.back().timestamps;
    }
  }
  if (!out->hasPalette) {
    // Grey ramp: entry i is 0x111111 * i, so entry 15 is 0xFFFFFF. This also replaces a palette
    // left half-parsed.
    for (int i = 0; i < 16; ++i) out->palette[i] = 0x111111u * static_cast<uint32_t>(i);
  }
  char head[256];
  std::snprintf(head, sizeof(head), "size: %dx%d\npalette:", out->width, out->height);
  out->demuxText = head;
  for (int i = 0; i < 16; ++i) {
    char c[16];
    std::snprintf(c, sizeof(c), "%s %06x", i ? "," : "", out->palette[i]);
    out->demuxText += c;
  }
  out->demuxText += "\n" + body;
  // True whenever an id line appeared, even if every one was dropped.
  return sawId;
}

}  // namespace NmTamrix
