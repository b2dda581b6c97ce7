#pragma once
// Plain text of one decoded subtitle event.

#include <string>
#include <string_view>

namespace NmBexlin {

// Which brace blocks {...} of an event are markup: in ASS and SSA files every
// one (override blocks and comments); in SRT files only override blocks, those
// that begin "{\", while other braces are text.
enum class EBraceBlocks { kAll, kOverridesOnly };

// event is a decoded event line "ReadOrder,Layer,Style,Name,MarginL,MarginR,
// MarginV,Effect,Text" (UTF-8). Returns Text without the markup brace blocks and
// without drawings (text between \p1 and \p0), with \N and \n as "\n", \h as a
// blank and HTML character references (&amp;, &#233;, ...) decoded. Empty or
// blank first and last lines (as a line holding only an override block leaves)
// are dropped; lines in between stay.
std::string AssEventText(std::string_view event, EBraceBlocks blocks = EBraceBlocks::kAll);

// The event's ReadOrder (its place in the file); -1 when it has none.
long long AssEventReadOrder(std::string_view event);

}  // namespace NmBexlin
