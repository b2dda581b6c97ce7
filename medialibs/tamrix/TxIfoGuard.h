#pragma once
// Checks of IFO files that libdvdread itself does not survive. libdvdread 6.1
// frees the title search table of VIDEO_TS.IFO twice when its size field is too
// small to hold the table's header (ifoRead_TT_SRPT frees it on that error path
// without forgetting it, ifoClose frees it again): such a file must never reach
// ifoOpen.

struct dvd_reader_s;

namespace NmTamrix {

// False when VIDEO_TS.IFO or VIDEO_TS.BUP (those that open) has a title search
// table that libdvdread cannot read safely.
bool VmgIfoIsSafe(dvd_reader_s* dvd);

}  // namespace NmTamrix
