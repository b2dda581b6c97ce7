/*
 * Reads a disc's title-set tree through libdvdread and fills the CDvd* nodes. ReadDvdStructure
 * takes the title-set count from the VMGI. For each set it opens the VTSI only after PgcitIsSafe
 * passes, measures the title VOBs, and hands each program chain to AddChain. AddChain converts the
 * chain's palette, lists its enabled streams, and splits its cells into angles, each with a length
 * and a size. Sets that cannot be read are still appended, empty, so a set's position in the list
 * stays n - 1. The GetItem accessors return null for any index out of range.
 */
#include "medialibs/tamrix/TxDvdTree.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <algorithm>
#include <cstdio>

#include "medialibs/tamrix/TxIfoGuard.h"
#include "medialibs/tamrix/TxLanguages.h"
#include "medialibs/tamrix/TxLog.h"

namespace NmTamrix {

using namespace NmDll::NmVobSubDll;

namespace {

constexpr const char* kFunc = "NmTamrix::ReadDvdStructure";

template <class T, class V>
T* Item(V& v, int i) {
  // Null for any index outside the vector, negatives included.
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[i] : nullptr;
}

// Each nibble is one decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int Bcd(uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }

double Seconds(const dvd_time_t& t) {
  // The top two bits of frame_u pick the rate and the low six hold the frame count. For 0x45, 0x45
  // >> 6 is 1, so the rate is 25 and the 5 frames add 0.2 s.
  const int rate = (t.frame_u >> 6) == 1 ? 25 : 30;
  return Bcd(t.hour) * 3600.0 + Bcd(t.minute) * 60.0 + Bcd(t.second) + Bcd(t.frame_u & 0x3F) / double(rate);
}

std::string LangCode(uint16_t code) {
  // The high byte is the first letter. Anything outside lower-case a-z, a zero code included,
  // yields "" rather than a code.
  const char a = static_cast<char>(code >> 8), b = static_cast<char>(code & 0xFF);
  if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return {};
  return std::string{a, b};
}

std::string LangName(const std::string& code) {
  const char* n = LanguageName(code);
  // "Unknown" also covers the empty code.
  return n ? n : "Unknown";
}

const char* AudioFormat(int format) {
  switch (format) {
    case 0:
      return "AC3";
    case 2:
    case 3:
      return "MPEG";
    case 4:
      return "LPCM";
    case 6:
      return "DTS";
    default:
      return "Audio";
  }
}

// At most 8 audio and 32 subpicture entries are looked at, whatever the counts in the VTSI_MAT
// say. Only entries whose control word has its top bit set are listed.
void AddStreams(const ifo_handle_t* vts, const pgc_t* pgc, CDvdStreamList* out) {
  const vtsi_mat_t* mat = vts->vtsi_mat;
  for (int i = 0; i < std::min<int>(mat->nr_of_vts_audio_streams, 8); ++i) {
    if (!(pgc->audio_control[i] & 0x8000)) continue;
    const audio_attr_t& a = mat->vts_audio_attr[i];
    CDvdStream s;
    s.kind = 1;
    s.lang = LangCode(a.lang_code);
    s.physicalId = (pgc->audio_control[i] >> 8) & 7;
    char buf[96];
    std::snprintf(buf, sizeof(buf), "%s (%s %dch)", LangName(s.lang).c_str(), AudioFormat(a.audio_format),
                  a.channels + 1);
    s.name = buf;
    out->streams.push_back(s);
  }
  for (int i = 0; i < std::min<int>(mat->nr_of_vts_subp_streams, 32); ++i) {
    if (!(pgc->subp_control[i] & 0x80000000u)) continue;
    CDvdStream s;
    s.kind = 2;
    s.lang = LangCode(mat->vts_subp_attr[i].lang_code);
    // The subpicture's physical id is taken from bits 24-28 of its control word.
    s.physicalId = (pgc->subp_control[i] >> 24) & 0x1F;
    s.name = LangName(s.lang);
    out->streams.push_back(s);
  }
}

void AddChain(const pgc_t* pgc, uint32_t vobSectors, const ifo_handle_t* vts, CDvdTitleSet* set) {
  auto chain = std::make_unique<CDvdProgramChain>();
  for (int i = 0; i < 16; ++i) chain->palette[i] = YCrCbToRgb(pgc->palette[i]);
  AddStreams(vts, pgc, &chain->streams);
  // A chain without a cell table has no cells, so each of its angles comes out empty.
  const int cells = pgc->cell_playback ? pgc->nr_of_cells : 0;
  // Angles: cells outside angle blocks play in every angle, the k-th cell of a
  // block only in angle k.
  int angles = 1;
  // In this first pass run is 1-based within an angle block, and the longest block gives the angle
  // count, capped at 9. A block of three cells gives runs 1, 2, 3, so 3 angles.
  for (int c = 0, run = 0; c < cells; ++c) {
    const cell_playback_t& cp = pgc->cell_playback[c];
    run =
        cp.block_type == BLOCK_TYPE_ANGLE_BLOCK ? (cp.block_mode == BLOCK_MODE_FIRST_CELL ? 1 : run + 1) : 0;
    angles = std::max(angles, std::min(run, 9));
  }
  chain->angles.resize(angles);
  for (int a = 0; a < angles; ++a) {
    CDvdAngle& angle = chain->angles[a];
    double seconds = 0;
    uint64_t sectors = 0;
    // In this pass run is 0-based, so the k-th cell of a block matches angle k. Cells outside
    // blocks reset run to 0 and are kept for every angle.
    for (int c = 0, run = 0; c < cells; ++c) {
      const cell_playback_t& cp = pgc->cell_playback[c];
      const bool block = cp.block_type == BLOCK_TYPE_ANGLE_BLOCK;
      run = block ? (cp.block_mode == BLOCK_MODE_FIRST_CELL ? 0 : run + 1) : 0;
      if (block && run != a) continue;
      // A skipped cell adds neither seconds nor sectors. With vobSectors 0, for a missing VOB,
      // every cell is skipped.
      if (cp.first_sector > cp.last_sector || cp.last_sector >= vobSectors) {
        Log(3, kFunc, "VTS %d: cell %d lies outside the VOBs\n", set->vts, c + 1);
        continue;
      }
      angle.cells.push_back({cp.first_sector, cp.last_sector});
      seconds += Seconds(cp.playback_time);
      sectors += cp.last_sector - cp.first_sector + 1;
    }
    angle.seconds = static_cast<int>(seconds + 0.5);
    // Bytes are rounded up to whole MiB: 1 sector (2048 bytes) gives 1, 512 sectors give exactly
    // 1.
    angle.sizeMB = static_cast<int>((sectors * 2048 + (1 << 20) - 1) >> 20);
  }
  set->chains.push_back(std::move(chain));
}

}  // namespace

IDVDStream* CDvdStreamList::GetItem(int i) { return Item<CDvdStream>(streams, i); }

IDVDAngle* CDvdProgramChain::GetItem(int i) { return Item<CDvdAngle>(angles, i); }

IDVDStreamList* CDvdProgramChain::GetStreamList(int angle) {
  // Every valid angle index gets the same shared list.
  return angle >= 0 && angle < GetCount() ? &streams : nullptr;
}

IDVDProgramChain* CDvdTitleSet::GetItem(int i) {
  return i >= 0 && i < GetCount() ? chains[i].get() : nullptr;
}

IDVDTitleSet* CDvdTitleSetList::GetItem(int i) { return i >= 0 && i < GetCount() ? sets[i].get() : nullptr; }

uint32_t YCrCbToRgb(uint32_t v) {
  // Y is bits 16-23, Cr bits 8-15 and Cb bits 0-7; both chroma values are centred on 128.
  const double y = (v >> 16) & 0xFF, cr = ((v >> 8) & 0xFF) - 128.0, cb = (v & 0xFF) - 128.0;
  const auto clamp = [](double c) { return static_cast<uint32_t>(std::clamp(c + 0.5, 0.0, 255.0)); };
  const double ys = 1.164 * (y - 16);
  // Example: 0x108080 has Y 16 and neutral chroma, so ys is 0 and the result is 0x000000.
  return (clamp(ys + 1.596 * cr) << 16) | (clamp(ys - 0.813 * cr - 0.391 * cb) << 8) | clamp(ys + 2.018 * cb);
}

int ReadDvdStructure(dvd_reader_s* dvd, CDvdTitleSetList* out) {
  // Clearing first means a failed read returns an empty list.
  out->sets.clear();
  // Only the management tables and the title PGCIT are read (see TxIfoGuard.h).
  ifo_handle_t* vmg = ifoOpenVMGI(dvd);
  if (!vmg || !vmg->vmgi_mat) {
    if (vmg) ifoClose(vmg);
    Log(4, kFunc, "cannot read VIDEO_TS.IFO\n");
    return kDvdErrOpenIfo;
  }
  // Only the count is needed, so the VMGI is closed at once.
  const int count = std::min<int>(vmg->vmgi_mat->vmg_nr_of_title_sets, 99);
  ifoClose(vmg);
  int good = 0;
  for (int n = 1; n <= count; ++n) {
    auto set = std::make_unique<CDvdTitleSet>();
    set->vts = n;
    // A set whose PGCIT fails the check is never opened and stays without chains.
    ifo_handle_t* vts = PgcitIsSafe(dvd, n) ? ifoOpenVTSI(dvd, n) : nullptr;
    if (!vts || !ifoRead_PGCIT(vts) || !vts->vts_pgcit) {
      Log(4, kFunc, "VTS %d: cannot read its IFO\n", n);
    } else {
      ++good;
      const video_attr_t& v = vts->vtsi_mat->vts_video_attr;
      set->height = v.video_format == 1 ? 576 : 480;
      dvd_file_t* vob = DVDOpenFile(dvd, n, DVD_READ_TITLE_VOBS);
      // DVDFileSize gives the VOB size in blocks, used as the sector bound for cells. A missing or
      // empty VOB leaves 0.
      const ssize_t size = vob ? DVDFileSize(vob) : 0;
      if (vob) DVDCloseFile(vob);
      const uint32_t sectors = size > 0 ? static_cast<uint32_t>(size) : 0;
      const pgcit_t* pgcit = vts->vts_pgcit;
      for (int p = 0; p < pgcit->nr_of_pgci_srp; ++p) {
        if (pgcit->pgci_srp && pgcit->pgci_srp[p].pgc)
          AddChain(pgcit->pgci_srp[p].pgc, sectors, vts, set.get());
      }
    }
    if (vts) ifoClose(vts);
    out->sets.push_back(std::move(set));
  }
  // good counts only sets whose PGCIT was read. If there are none, even the kept empty sets are
  // dropped.
  if (good == 0) {
    Log(4, kFunc, "no title set can be read\n");
    out->sets.clear();
    return kDvdErrIfoFormat;
  }
  return 0;
}

}  // namespace NmTamrix
