#include "medialibs/tamrix/TxIfoGuard.h"

#include <dvdread/dvd_reader.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace NmTamrix {

namespace {
constexpr int kBlock = 2048;
constexpr int kHeader = 8;           // count, reserved, last byte
constexpr int kEntry = 8;            // entry id, block, parental mask, start byte
constexpr int kPgcitPointer = 0xCC;  // sector of the PGCIT in the VTSI_MAT

uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
// The PGCIT of one IFO file, found through the file's own VTSI_MAT.
bool FilePgcitIsSafe(dvd_file_t* f) {
  unsigned char mat[kBlock];
  if (DVDFileSeek(f, 0) != 0 || DVDReadBytes(f, mat, sizeof(mat)) != sizeof(mat)) return false;
  const int64_t offset = int64_t{Be32(mat + kPgcitPointer)} * kBlock;
  if (offset == 0 || offset > INT32_MAX || DVDFileSeek(f, static_cast<int32_t>(offset)) != offset)
    return false;
  unsigned char head[kHeader];
  if (DVDReadBytes(f, head, sizeof(head)) != sizeof(head)) return false;
  const int count = (head[0] << 8) | head[1];
  std::vector<unsigned char> entries(static_cast<size_t>(count) * kEntry);
  if (count && DVDReadBytes(f, entries.data(), entries.size()) != static_cast<ssize_t>(entries.size()))
    return false;
  std::vector<uint32_t> starts;
  for (int i = 0; i < count; ++i) starts.push_back(Be32(entries.data() + i * kEntry + 4));
  std::sort(starts.begin(), starts.end());
  return std::adjacent_find(starts.begin(), starts.end()) == starts.end();
}

}  // namespace

bool PgcitIsSafe(dvd_reader_s* dvd, int vts) {
  for (dvd_read_domain_t domain : {DVD_READ_INFO_FILE, DVD_READ_INFO_BACKUP_FILE}) {
    dvd_file_t* f = DVDOpenFile(dvd, vts, domain);
    if (!f) continue;  // libdvdread cannot read it either
    const bool ok = FilePgcitIsSafe(f);
    DVDCloseFile(f);
    if (!ok) return false;
  }
  return true;
}

}  // namespace NmTamrix
