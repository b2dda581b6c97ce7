/*
 * Maps each of the 32 physical subpicture substreams to the first requested language that uses it,
 * and gives every substream its own assembler; finished units go from the assembler to OnUnit and
 * then to the writer. The calls go in order: Open creates the .vob and the VobSub pair, Run reads
 * each cell's sectors in chunks and hands them to ProcessSector, and Finish closes the files and
 * picks the final code. ProcessSector keeps the running time offset taken from the Nav packs, so
 * sectors must arrive in disc order. Damaged sectors are counted, and a run of kMaxBadRun of them
 * in a row ends the rip.
 */
#include "medialibs/tamrix/TxRipJob.h"

#include <dvdread/dvd_reader.h>

#include <algorithm>

#include "medialibs/include/VobSubDllIntf.h"
#include "medialibs/tamrix/TxPack.h"
#include "medialibs/tamrix/TxSpu.h"

namespace NmTamrix {

using namespace NmDll::NmVobSubDll;

namespace {
// 512 sectors of 2048 bytes, so each DVDReadBlocks call asks for 1 MiB.
constexpr int kChunk = 512;       // sectors per read (1 MB)
// Skip counts the run, and ProcessSector sets it back to 0 on every sector that parses.
constexpr int kMaxBadRun = 1024;  // consecutive damaged sectors that end a rip
// A 1 MiB stdio buffer for the .vob, which is written one 2048-byte audio pack at a time.
constexpr size_t kVobBuffer = 1 << 20;
}  // namespace

CRipJob::CRipJob(const SRipSpec& spec, FMessage onMessage) : m_Spec(spec), m_OnMessage(std::move(onMessage)) {
  // -1 marks a physical substream that no requested language uses.
  std::fill(std::begin(m_LangOfPhysical), std::end(m_LangOfPhysical), -1);
  for (size_t l = 0; l < m_Spec.subtitles.size(); ++l) {
    // Only the low 5 bits select the substream, so physical ids 0x21 and 0x01 both map to 1.
    const int p = m_Spec.subtitles[l].physicalId & 0x1F;
    // When two languages share a physical id, the first one in the spec gets its units and the
    // later one gets none.
    if (m_LangOfPhysical[p] < 0) m_LangOfPhysical[p] = static_cast<int>(l);
  }
  for (int p = 0; p < 32; ++p) {
    const int lang = m_LangOfPhysical[p];
    // Every substream gets an assembler, even an unused one, so m_Assemblers[p] exists for every p
    // in 0..31. The lambda fixes lang at construction; it is -1 for unused substreams, which
    // ProcessSector never feeds.
    m_Assemblers.push_back(std::make_unique<CSpuAssembler>(
        [this, lang](const std::vector<uint8_t>& unit, int64_t pts) { OnUnit(lang, unit, pts); }));
  }
}

CRipJob::~CRipJob() {
  if (m_Vob) std::fclose(m_Vob);
}

int CRipJob::Open(const std::string& basePath) {
  // "x": created here or not at all, so a file of the same name that is not
  // ours is never written over (nor removed later).
  m_Vob = std::fopen((basePath + ".vob").c_str(), "wbx");
  // Nothing has been created yet, so there is nothing to remove.
  if (!m_Vob) return kDvdErrOpenAudioOut;
  m_Base = basePath;
  std::setvbuf(m_Vob, nullptr, _IOFBF, kVobBuffer);
  std::vector<std::string> langs;
  for (const SRipSpec::SSubStream& s : m_Spec.subtitles) langs.push_back(s.lang);
  // When the writer fails it has already removed its own files; the .vob created above is then
  // closed and removed here.
  if (m_Writer.Open(basePath, m_Spec.width, m_Spec.height, m_Spec.palette, langs)) return 0;
  std::fclose(m_Vob);
  m_Vob = nullptr;
  std::remove((basePath + ".vob").c_str());
  // An empty m_Base tells Finish that there are no files of this job to remove.
  m_Base.clear();
  return kDvdErrSaveSubs;
}

// Counts the sector under its cause and returns 0 until kMaxBadRun bad sectors come in a row.
// Example: the 1023rd bad sector in a row still returns 0; the 1024th returns the error matching
// its own cause.
int CRipJob::Skip(bool unreadable) {
  ++(unreadable ? m_Unreadable : m_BadHeaders);
  if (++m_BadRun < kMaxBadRun) return 0;
  return unreadable ? kDvdErrReadVob : kDvdErrBadSector;
}

void CRipJob::OnUnit(int language, const std::vector<uint8_t>& unit, int64_t pts) {
  SSpuInfo info;
  // A unit that fails the check is only counted, so the writer's Count covers checked units only.
  if (!ParseSpu(unit.data(), static_cast<int>(unit.size()), &info)) {
    ++m_BadUnits;
    return;
  }
  m_Writer.AddUnit(language, unit, pts);
}

int CRipJob::ProcessSector(uint8_t* s) {
  SPack pack;
  switch (ParsePack(s, &pack)) {
    case EPackKind::Bad:
      return Skip(false);
    case EPackKind::Scrambled:
      // A scrambled pack ends the rip at once instead of going through Skip.
      return kDvdErrScrambled;
    case EPackKind::Nav:
      // If a VOBU does not start where the last one ended, the jump is added to the offset.
      // Example: last end 900000 and new start 180000 raise the offset by 720000, so the new VOBU
      // maps to 900000.
      if (m_LastVobuEnd >= 0 && pack.vobuStart != m_LastVobuEnd) m_Offset += m_LastVobuEnd - pack.vobuStart;
      // Kept without the offset; Finish falls back to it as the origin when no audio PTS was seen.
      if (m_FirstVobuStart < 0) m_FirstVobuStart = pack.vobuStart;
      m_LastVobuEnd = pack.vobuEnd;
      break;
    case EPackKind::Audio: {
      // Rewrites SCR, PTS and DTS inside the sector before it is written.
      if (m_Offset != 0) ShiftPackTime(s, m_Offset);
      if (pack.pts >= 0) {
        const int64_t pts = pack.pts + m_Offset;
        // The smallest shifted PTS is kept, not the first one seen.
        if (m_MinAudioPts < 0 || pts < m_MinAudioPts) m_MinAudioPts = pts;
      }
      // After one failed write no further write is tried, and every later audio pack returns the
      // error again.
      if (!m_VobFailed && std::fwrite(s, 1, kSectorSize, m_Vob) != kSectorSize) m_VobFailed = true;
      if (m_VobFailed) return kDvdErrWriteAudio;
      break;
    }
    case EPackKind::SubPicture: {
      // Packs of substreams that no language uses are dropped here.
      const int p = pack.substream & 0x1F;
      if (m_LangOfPhysical[p] >= 0)
        m_Assemblers[p]->Feed(pack.payload, pack.payloadLen, pack.pts >= 0 ? pack.pts + m_Offset : -1);
      break;
    }
    case EPackKind::Other:
      break;
  }
  // Only sectors that parsed reach this line; a failed audio write returns before it.
  m_BadRun = 0;
  return 0;
}

int CRipJob::Run(dvd_reader_s* dvd, const std::atomic<bool>& stop, const FProgress& onProgress) {
  dvd_file_t* file = DVDOpenFile(dvd, m_Spec.vts, DVD_READ_TITLE_VOBS);
  if (!file) return kDvdErrOpenVob;
  uint64_t total = 0, done = 0;
  // Cell ranges are inclusive; total is used only for progress.
  for (const SDvdCell& c : m_Spec.cells) total += c.last - c.first + 1;
  std::vector<uint8_t> buf(static_cast<size_t>(kChunk) * kSectorSize);
  int code = 0;
  for (const SDvdCell& cell : m_Spec.cells) {
    for (uint32_t at = cell.first; code == 0 && at <= cell.last;) {
      if (stop.load()) {
        code = kDvdStopped;
        break;
      }
      // At most kChunk sectors, never past the cell's last one; the 64-bit sum cannot overflow
      // when last is near 2^32. Example: at 1000 and last 1100 give 101.
      const int want = static_cast<int>(std::min<uint64_t>(kChunk, uint64_t{cell.last} - at + 1));
      const ssize_t got = DVDReadBlocks(file, static_cast<int>(at), static_cast<size_t>(want), buf.data());
      if (got == want) {
        for (int i = 0; code == 0 && i < want; ++i)
          code = ProcessSector(buf.data() + size_t(i) * kSectorSize);
      } else {
        // Sector by sector to skip only the ones that cannot be read.
        for (int i = 0; code == 0 && i < want; ++i) {
          // Once the chunk read has failed, each sector is read alone; a sector that still cannot
          // be read goes to Skip as unreadable.
          if (DVDReadBlocks(file, static_cast<int>(at) + i, 1, buf.data()) == 1)
            code = ProcessSector(buf.data());
          else
            code = Skip(true);
        }
      }
      // Advances by the whole chunk, even when the walk ended partway through it.
      at += static_cast<uint32_t>(want);
      done += static_cast<uint64_t>(want);
      if (onProgress && total) onProgress(static_cast<double>(done) / static_cast<double>(total));
    }
    if (code != 0) break;
  }
  // Reached on every path after the file opened, including stop and errors.
  DVDCloseFile(file);
  return code;
}

int CRipJob::Finish(int code) {
  bool vobOk = !m_VobFailed;
  if (m_Vob) {
    // A failed flush or close also counts as a failed .vob, because buffered packs may not have
    // reached the disk.
    vobOk = std::fflush(m_Vob) == 0 && vobOk;
    vobOk = std::fclose(m_Vob) == 0 && vobOk;
    m_Vob = nullptr;
  }
  // The subtitles count from the first audio sample written, where a decoder
  // of the .vob starts.
  const int64_t origin = m_MinAudioPts >= 0 ? m_MinAudioPts : std::max<int64_t>(0, m_FirstVobuStart);
  // Returns false if Open never succeeded.
  const bool subsOk = m_Writer.Finish(origin);
  // Counts pictures lost in assembly as well as those rejected by ParseSpu.
  int dropped = m_BadUnits;
  for (const auto& a : m_Assemblers) dropped += a->Dropped();
  if (m_Unreadable || m_BadHeaders)
    m_OnMessage(1, m_Unreadable + m_BadHeaders,
                std::to_string(m_Unreadable) + " unreadable and " + std::to_string(m_BadHeaders) +
                    " damaged sectors skipped\n");
  if (dropped) m_OnMessage(1, dropped, std::to_string(dropped) + " damaged subtitle pictures left out\n");
  // An earlier error from the walk is kept over a write failure.
  if (code == 0 && !vobOk) code = kDvdErrWriteAudio;
  if (code == 0 && !subsOk) code = kDvdErrSaveSubs;
  // With m_Base empty, Open failed and left no files of this job.
  if ((!vobOk || !subsOk) && !m_Base.empty()) {
    // Half-written files are of no use to anyone.
    m_Writer.Discard();
    std::remove((m_Base + ".vob").c_str());
    m_OnMessage(2, code, "the disk is full or cannot be written: the rip's files are removed\n");
  }
  // A rip without pictures fails with this code, but its files stay.
  if (code == 0 && m_Writer.Count() == 0) code = kDvdErrNoSubtitles;
  return code;
}

}  // namespace NmTamrix
