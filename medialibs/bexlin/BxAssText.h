#pragma once
// Plain text of one decoded subtitle event.

#include <string>
#include <string_view>

namespace NmBexlin {

// event is a decoded event line "ReadOrder,Layer,Style,Name,MarginL,MarginR,
// MarginV,Effect,Text" (UTF-8). Returns Text without override blocks {...} and
// without drawings (text between \p1 and \p0), with \N and \n as "\n", \h as a
// blank and HTML character references (&amp;, &#233;, ...) decoded.
std::string AssEventText(std::string_view event);

// The event's ReadOrder (its place in the file); -1 when it has none.
long long AssEventReadOrder(std::string_view event);

}  // namespace NmBexlin
