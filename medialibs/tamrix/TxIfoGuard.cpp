#include "medialibs/tamrix/TxIfoGuard.h"

#include <dvdread/dvd_reader.h>

#include <cstdint>

#include "medialibs/tamrix/TxLog.h"

namespace NmTamrix {

namespace {

constexpr int kBlock = 2048;
constexpr int kTtSrptPointer = 0xC4;   // sector of the title search table in the VMGI_MAT
constexpr uint32_t kTtSrptHeader = 8;  // titles count, reserved, last byte

uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// True when the file does not open (libdvdread will not read it either) or
// its table is sound: its header and its whole extent lie inside the file.
bool TableIsSafe(dvd_reader_s* dvd, dvd_read_domain_t domain) {
  dvd_file_t* f = DVDOpenFile(dvd, 0, domain);
  if (!f) return true;
  bool ok = false;
  unsigned char mat[kBlock];
  const int64_t blocks = DVDFileSize(f);
  if (blocks > 0 && DVDFileSeek(f, 0) == 0 && DVDReadBytes(f, mat, sizeof(mat)) == sizeof(mat)) {
    const uint32_t sector = Be32(mat + kTtSrptPointer);
    unsigned char head[kTtSrptHeader];
    const int64_t offset = int64_t{sector} * kBlock;
    if (sector == 0) {
      ok = true;  // libdvdread skips a missing table
    } else if (offset + kTtSrptHeader <= blocks * kBlock && offset <= INT32_MAX &&
               DVDFileSeek(f, static_cast<int32_t>(offset)) == offset &&
               DVDReadBytes(f, head, sizeof(head)) == sizeof(head)) {
      const uint32_t lastByte = Be32(head + 4);
      ok = lastByte + int64_t{1} > kTtSrptHeader && offset + lastByte + 1 <= blocks * kBlock;
    }
  }
  DVDCloseFile(f);
  return ok;
}

}  // namespace

bool VmgIfoIsSafe(dvd_reader_s* dvd) {
  const bool ok = TableIsSafe(dvd, DVD_READ_INFO_FILE) && TableIsSafe(dvd, DVD_READ_INFO_BACKUP_FILE);
  if (!ok) Log(4, "NmTamrix::VmgIfoIsSafe", "VIDEO_TS.IFO has a damaged title table\n");
  return ok;
}

}  // namespace NmTamrix
