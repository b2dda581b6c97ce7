/*
 * Writes subpicture units into the .sub as 2048-byte MPEG-2 program stream packs and records each
 * unit's language, time stamp and file offset; Finish then builds the whole .idx from those
 * entries and writes it. Open must succeed before AddUnit, and Finish or Discard closes both
 * files. After one failed pack write, m_Failed makes every later AddUnit and the final Finish
 * return false.
 */
#include "medialibs/tamrix/TxVobSubWriter.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

#include "medialibs/tamrix/TxPack.h"

namespace NmTamrix {

namespace {

// Stores a 33-bit stamp in 5 bytes: the 4-bit prefix, then 3, 15 and 15 bits of the stamp, each
// group followed by a marker bit of 1. Prefix 2 marks a PTS with no DTS.
void PutTs(uint8_t* p, int prefix, int64_t ts) {
  p[0] = static_cast<uint8_t>((prefix << 4) | ((ts >> 29) & 0x0E) | 1);
  p[1] = static_cast<uint8_t>(ts >> 22);
  p[2] = static_cast<uint8_t>(((ts >> 14) & 0xFE) | 1);
  p[3] = static_cast<uint8_t>(ts >> 7);
  p[4] = static_cast<uint8_t>(((ts << 1) & 0xFE) | 1);
}

// SCR base is scr, its extension 0, marker bits set.
void PutPackHeader(uint8_t* p, int64_t scr) {
  p[0] = 0;
  p[1] = 0;
  p[2] = 1;
  p[3] = 0xBA;
  p[4] = static_cast<uint8_t>(0x44 | ((scr >> 27) & 0x38) | ((scr >> 28) & 0x03));
  p[5] = static_cast<uint8_t>(scr >> 20);
  p[6] = static_cast<uint8_t>(((scr >> 12) & 0xF8) | 0x04 | ((scr >> 13) & 0x03));
  p[7] = static_cast<uint8_t>(scr >> 5);
  p[8] = static_cast<uint8_t>(((scr << 3) & 0xF8) | 0x04);
  p[9] = 0x01;
  p[10] = 0x01;  // mux rate 10.08 Mbit/s
  p[11] = 0x89;
  p[12] = 0xC3;
  p[13] = 0xF8;  // no stuffing
}

// Start code 4, SCR 6, mux rate 3, stuffing length 1.
constexpr int kPackHeader = 14;

}  // namespace

CVobSubWriter::~CVobSubWriter() {
  if (m_Sub) std::fclose(m_Sub);
  if (m_Idx) std::fclose(m_Idx);
}

bool CVobSubWriter::Open(const std::string& basePath, int width, int height, const uint32_t palette[16],
                         const std::vector<std::string>& languages) {
  m_Base = basePath;
  m_Width = width;
  m_Height = height;
  // The palette is copied, so the caller's array is not needed after Open.
  std::memcpy(m_Palette, palette, sizeof(m_Palette));
  m_Languages = languages;
  // "x": created here or not at all.
  m_Sub = std::fopen((basePath + ".sub").c_str(), "wbx");
  if (!m_Sub) return false;
  m_Idx = std::fopen((basePath + ".idx").c_str(), "wbx");
  if (!m_Idx) {
    // The .sub was created by this call, so it is removed again.
    std::fclose(m_Sub);
    m_Sub = nullptr;
    std::remove((basePath + ".sub").c_str());
    return false;
  }
  // With m_Made, Discard removes only files this writer created.
  m_Made = true;
  return true;
}

void CVobSubWriter::Discard() {
  if (m_Sub) std::fclose(m_Sub);
  if (m_Idx) std::fclose(m_Idx);
  m_Sub = m_Idx = nullptr;
  if (!m_Made) return;
  m_Made = false;
  std::remove((m_Base + ".sub").c_str());
  std::remove((m_Base + ".idx").c_str());
}

bool CVobSubWriter::AddUnit(int language, const std::vector<uint8_t>& unit, int64_t pts) {
  if (!m_Sub || m_Failed) return false;
  // filepos is the byte offset of the unit's first pack in the .sub.
  m_Entries.push_back({language, pts, m_Pos});
  // Keeps the low 33 bits, the range of SCR and PTS fields.
  const int64_t ts = pts & ((int64_t{1} << 33) - 1);
  size_t done = 0;
  bool first = true;
  // first makes an empty unit still produce one pack.
  while (done < unit.size() || first) {
    uint8_t pack[kSectorSize];
    PutPackHeader(pack, ts);
    // PES header: start code, length, flags, flags, header length, PTS on the first.
    int hdrData = first ? 5 : 0;
    const int fixed = kPackHeader + 9 + 1;  // + substream byte
    // The payload room is 2048 - 24 - 5 = 2019 bytes in the first pack, which carries the PTS, and
    // 2024 in later ones.
    size_t room = kSectorSize - fixed - hdrData;
    size_t chunk = std::min(room, unit.size() - done);
    int gap = static_cast<int>(room - chunk);
    int stuffing = 0;
    // A padding packet needs 6 header bytes, so a smaller gap becomes 0xFF stuffing in the PES
    // header. Example: a 3-byte gap in the first pack sets the header length to 5 + 3.
    if (gap > 0 && gap < 6) {  // too small for a padding packet: stuff the header
      stuffing = gap;
      gap = 0;
    }
    uint8_t* p = pack + kPackHeader;
    // Counts the bytes after the length field: two flag bytes, the header length byte, header
    // data, stuffing, the substream byte and the payload.
    const int pesLen = 3 + hdrData + stuffing + 1 + static_cast<int>(chunk);
    p[0] = 0;
    p[1] = 0;
    p[2] = 1;
    p[3] = 0xBD;
    p[4] = static_cast<uint8_t>(pesLen >> 8);
    p[5] = static_cast<uint8_t>(pesLen);
    p[6] = 0x81;
    p[7] = first ? 0x80 : 0x00;
    p[8] = static_cast<uint8_t>(hdrData + stuffing);
    p += 9;
    if (first) {
      PutTs(p, 2, ts);
      p += 5;
    }
    std::memset(p, 0xFF, stuffing);
    p += stuffing;
    *p++ = static_cast<uint8_t>(0x20 + language);
    std::memcpy(p, unit.data() + done, chunk);
    p += chunk;
    if (gap > 0) {
      // The padding packet's length leaves out its own 6-byte header.
      const int padLen = gap - 6;
      p[0] = 0;
      p[1] = 0;
      p[2] = 1;
      p[3] = 0xBE;
      p[4] = static_cast<uint8_t>(padLen >> 8);
      p[5] = static_cast<uint8_t>(padLen);
      std::memset(p + 6, 0xFF, padLen);
    }
    if (std::fwrite(pack, 1, kSectorSize, m_Sub) != kSectorSize) {
      m_Failed = true;
      return false;
    }
    m_Pos += kSectorSize;
    done += chunk;
    first = false;
  }
  return true;
}

bool CVobSubWriter::Finish(int64_t origin) {
  // False without a successful Open or after Discard.
  if (!m_Sub || !m_Idx) return false;
  bool ok = !m_Failed && std::fflush(m_Sub) == 0;
  ok = std::fclose(m_Sub) == 0 && ok;
  m_Sub = nullptr;
  std::string idx =
      "# VobSub index file, v7 (do not modify this line!)\n"
      "size: " +
      std::to_string(m_Width) + "x" + std::to_string(m_Height) +
      "\norg: 0, 0\nscale: 100%, 100%\nalpha: 100%\nsmooth: OFF\nfadein/out: 50, 50\n"
      "align: OFF at LEFT TOP\ntime offset: 0\nforced subs: OFF\npalette:";
  char buf[128];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(buf, sizeof(buf), "%s %06x", i ? "," : "", m_Palette[i] & 0xFFFFFF);
    idx += buf;
  }
  idx += "\ncustom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000\nlangidx: 0\n";
  for (size_t l = 0; l < m_Languages.size(); ++l) {
    // A language with an empty code is written as "un".
    idx += "\nid: " + (m_Languages[l].empty() ? std::string("un") : m_Languages[l]) +
           ", index: " + std::to_string(l) + "\n";
    // Each language lists its entries in the order they were added.
    for (const SEntry& e : m_Entries) {
      if (e.language != static_cast<int>(l)) continue;
      // Milliseconds from origin, clamped at 0. Example: 450000 ticks after origin give 5000 ms,
      // written as 00:00:05:000.
      const int64_t ms = std::max<int64_t>(0, (e.pts - origin) / 90);
      std::snprintf(buf, sizeof(buf), "timestamp: %02d:%02d:%02d:%03d, filepos: %09" PRIx64 "\n",
                    static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                    static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000), e.filepos);
      idx += buf;
    }
  }
  FILE* f = m_Idx;
  m_Idx = nullptr;
  // ok gathers the results, so every step runs and a failure in any one of them is reported.
  ok = std::fwrite(idx.data(), 1, idx.size(), f) == idx.size() && ok;
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace NmTamrix
