/*
 * Turns one decoded ASS event line into plain subtitle text. AssEventText skips the eight leading
 * fields and strips brace blocks, using DrawingAfterBlock to track whether a drawing is open. It
 * maps \N, \n and \h, then DecodeEntities replaces character references and TrimEdgeLines drops
 * blank first and last lines. AssEventReadOrder reads only the leading ReadOrder field, so callers
 * can restore file order.
 */
#include "medialibs/bexlin/BxAssText.h"

#include <cctype>
#include <cstdlib>

#include "medialibs/bexlin/BxUtf.h"

namespace NmBexlin {

namespace {

// Commas to skip before Text; Text itself may hold commas, so only the first eight count.
constexpr int kFieldsBeforeText = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The drawing mode an override block leaves: \pN with N > 0 starts drawing, \p0
// ends it; other tags (\pos, \pbo) and a block without \p keep the mode.
bool DrawingAfterBlock(std::string_view block, bool drawing) {
  // The last \p digit tag in the block wins. Example: "\p1\pos(0,0)" starts drawing, while "\p00"
  // skips both zeros, reaches the block end and ends it.
  for (size_t i = 0; i + 2 < block.size(); ++i) {
    if (block[i] != '\\' || block[i + 1] != 'p' || !IsDigit(block[i + 2])) continue;
    size_t j = i + 2;
    while (j < block.size() && block[j] == '0') ++j;
    drawing = j < block.size() && IsDigit(block[j]);
  }
  return drawing;
}

struct SNamedEntity {
  const char* name;
  char32_t cp;
};
constexpr SNamedEntity kEntities[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                      {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};

// Decodes "&name;", "&#NNN;" and "&#xHH;" at s[0] ('&'); returns the length used,
// 0 when it is no character reference.
size_t DecodeEntity(std::string_view s, std::string* out) {
  const size_t semi = s.find(';', 1);
  // The ';' must lie within the first 13 characters, which bounds the lookup; anything longer
  // stays text.
  if (semi == std::string_view::npos || semi > 12) return 0;
  const std::string_view body = s.substr(1, semi - 1);
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits(body.substr(hex ? 2 : 1));
    if (digits.empty()) return 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // isxdigit on the first digit rejects a leading blank or sign that strtoul would accept; zero
    // and values past U+10FFFF stay text. Example: "&#233;" gives 233 and returns 6.
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(digits[0])) || v == 0 || v > 0x10FFFF)
      return 0;
    AppendUtf8(out, static_cast<char32_t>(v));
    return semi + 1;
  }
  for (const SNamedEntity& e : kEntities) {
    if (body == e.name) {
      AppendUtf8(out, e.cp);
      return semi + 1;
    }
  }
  return 0;
}

std::string DecodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Decoding runs after markup removal, so a reference that yields a brace stays text.
    const size_t used = s[i] == '&' ? DecodeEntity(s.substr(i), &out) : 0;
    if (used)
      i += used - 1;
    else
      out.push_back(s[i]);
  }
  return out;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Drops empty or blank lines at the start and at the end of text.
std::string TrimEdgeLines(const std::string& text) {
  std::string_view s(text);
  for (size_t nl = s.find('\n'); nl != std::string_view::npos && IsBlankLine(s.substr(0, nl));
       nl = s.find('\n')) {
    s.remove_prefix(nl + 1);
  }
  for (size_t nl = s.rfind('\n'); nl != std::string_view::npos && IsBlankLine(s.substr(nl + 1));
       nl = s.rfind('\n')) {
    s.remove_suffix(s.size() - nl);
  }
  return std::string(s);
}

}  // namespace

std::string AssEventText(std::string_view event, EBraceBlocks blocks) {
  size_t start = 0;
  // Example: "0,0,Default,,0,0,0,,Hi, you" gives "Hi, you".
  for (int k = 0; k < kFieldsBeforeText; ++k) {
    start = event.find(',', start);
    if (start == std::string_view::npos) return {};
    ++start;
  }
  const std::string_view text = event.substr(start);
  std::string out;
  out.reserve(text.size());
  bool drawing = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' && (blocks == EBraceBlocks::kAll || (i + 1 < text.size() && text[i + 1] == '\\'))) {
      const size_t close = text.find('}', i + 1);
      // An unclosed brace falls through and is copied as text.
      if (close != std::string_view::npos) {
        drawing = DrawingAfterBlock(text.substr(i + 1, close - i - 1), drawing);
        i = close;
        continue;
      }
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[i + 1];
      if (e == 'N' || e == 'n' || e == 'h') {
        // Line breaks inside a drawing are dropped along with it.
        if (!drawing) out.push_back(e == 'h' ? ' ' : '\n');
        ++i;
        continue;
      }
    }
    if (!drawing) out.push_back(c);
  }
  return TrimEdgeLines(DecodeEntities(out));
}

long long AssEventReadOrder(std::string_view event) {
  size_t n = 0;
  long long v = 0;
  while (n < event.size() && n < 18 && IsDigit(event[n])) v = v * 10 + (event[n++] - '0');
  return n > 0 && (n == event.size() || event[n] == ',') ? v : -1;
}

}  // namespace NmBexlin
