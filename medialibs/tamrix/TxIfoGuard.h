#pragma once
// Checks of IFO tables that libdvdread itself does not survive.
//
// libdvdread 6.1 reads the program chains of a title set's PGCIT once per start
// byte and lets later entries with the same start byte share the first one's
// chain; when that chain cannot be read it is left null and the sharing entry
// writes through the null pointer. Title sets whose PGCIT has entries sharing a
// start byte are therefore not handed to ifoRead_PGCIT.
//
// The structure reading also opens only the management tables it needs
// (ifoOpenVMGI, ifoOpenVTSI) instead of ifoOpen, which reads every table of the
// file: libdvdread frees VIDEO_TS.IFO's title search table twice when that
// table's size field is below its header's size.

struct dvd_reader_s;

namespace NmTamrix {

// True when title set vts's PGCIT can be given to ifoRead_PGCIT: in its IFO and
// in its backup (those that open) the table's header and search entries can be
// read and no two entries share a start byte.
bool PgcitIsSafe(dvd_reader_s* dvd, int vts);

}  // namespace NmTamrix
