/*
 * Converts element texts to values: only the exact text "true" is true, and integers are read in
 * decimal and clamped to int.
 */
#include "foundation/xml/XmlUtil.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace NmXml {

bool TextToBool(const char* text) { return text && std::strcmp(text, "true") == 0; }

int TextToInt(const char* text) {
  if (!text) return 0;
  // Reading into long long lets values beyond int be clamped: "99999999999" gives INT_MAX and
  // "-99999999999" gives INT_MIN.
  const long long v = std::strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace NmXml
