/*
 * Reads and rewrites single MPEG-2 program-stream packs of kSectorSize bytes. FirstPes skips the
 * pack header, its stuffing and any system header to reach the first PES packet. ParsePack sorts
 * that packet into nav, audio, subpicture, scrambled, other or bad, and gives its payload, PTS and
 * VOBU bounds. ShiftPackTime adds a delta to the SCR and to any PTS and DTS, modulo 2^33.
 */
#include "medialibs/tamrix/TxPack.h"

namespace NmTamrix {

namespace {

// Clock values are 33 bits and wrap at 2^33.
constexpr int64_t kWrap = int64_t{1} << 33;

bool StartCode(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 1; }

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The 33 bits come as 3 + 15 + 15 with marker bits between them, which are dropped here.
int64_t ReadTs(const uint8_t* p) {
  return (int64_t{(p[0] >> 1) & 0x07} << 30) | (int64_t{p[1]} << 22) | (int64_t{p[2] >> 1} << 15) |
         (int64_t{p[3]} << 7) | (p[4] >> 1);
}

void WriteTs(uint8_t* p, int64_t ts) {
  // Keeps the high nibble of the first byte and sets each marker bit to 1.
  p[0] = static_cast<uint8_t>((p[0] & 0xF0) | ((ts >> 29) & 0x0E) | 1);
  p[1] = static_cast<uint8_t>(ts >> 22);
  p[2] = static_cast<uint8_t>(((ts >> 14) & 0xFE) | 1);
  p[3] = static_cast<uint8_t>(ts >> 7);
  p[4] = static_cast<uint8_t>(((ts << 1) & 0xFE) | 1);
}

int64_t ReadScr(const uint8_t* p) {
  return (int64_t{(p[0] >> 3) & 0x07} << 30) | (int64_t{p[0] & 0x03} << 28) | (int64_t{p[1]} << 20) |
         (int64_t{p[2] >> 3} << 15) | (int64_t{p[2] & 0x03} << 13) | (int64_t{p[3]} << 5) | (p[4] >> 3);
}

void WriteScr(uint8_t* p, int64_t scr) {
  p[0] = static_cast<uint8_t>(0x44 | ((scr >> 27) & 0x38) | ((scr >> 28) & 0x03));
  p[1] = static_cast<uint8_t>(scr >> 20);
  p[2] = static_cast<uint8_t>(((scr >> 12) & 0xF8) | 0x04 | ((scr >> 13) & 0x03));
  p[3] = static_cast<uint8_t>(scr >> 5);
  // The low two bits of p[4] are not part of the base and are kept as they were.
  p[4] = static_cast<uint8_t>(((scr << 3) & 0xF8) | 0x04 | (p[4] & 0x03));
}

// Offset of the pack's first PES packet (after the pack header and any system
// header); -1 when there is none.
int FirstPes(const uint8_t* s) {
  // Needs a pack start code and the MPEG-2 '01' prefix. The low three bits of byte 13 give the
  // stuffing length.
  if (!StartCode(s) || s[3] != 0xBA || (s[4] & 0xC0) != 0x40) return -1;
  int pos = 14 + (s[13] & 0x07);
  if (pos + 6 <= kSectorSize && StartCode(s + pos) && s[pos + 3] == 0xBB)
    pos += 6 + ((s[pos + 4] << 8) | s[pos + 5]);
  // Stream ids below 0xBC are not PES packets, so the pack counts as having none.
  return pos + 6 <= kSectorSize && StartCode(s + pos) && s[pos + 3] >= 0xBC ? pos : -1;
}

}  // namespace

EPackKind ParsePack(const uint8_t* s, SPack* out) {
  *out = SPack();
  const int pos = FirstPes(s);
  if (pos < 0) return out->kind = EPackKind::Bad;
  const int id = s[pos + 3];
  // The end comes from the PES length field; a packet reaching past the sector is Bad.
  const int end = pos + 6 + ((s[pos + 4] << 8) | s[pos + 5]);
  out->streamId = id;
  if (end > kSectorSize) return out->kind = EPackKind::Bad;
  if (id == 0xBF) {
    // PCI: substream 0, then nv_pck_lbn, vobu_cat, reserved, uop_ctl, s_ptm, e_ptm.
    const int pci = pos + 6;
    // VOBU start and end are read only when at least 21 PCI bytes follow and the substream byte is
    // 0.
    if (end - pci >= 21 && s[pci] == 0x00) {
      out->vobuStart = Be32(s + pci + 13);
      out->vobuEnd = Be32(s + pci + 17);
      return out->kind = EPackKind::Nav;
    }
    return out->kind = EPackKind::Other;
  }
  if (id == 0xBE || id == 0xBC) return out->kind = EPackKind::Other;
  // MPEG-2 PES header: flags, flags, header length, then PTS and DTS.
  if (end < pos + 9 || (s[pos + 6] & 0xC0) != 0x80) return out->kind = EPackKind::Bad;
  // Scrambled packets get no payload or PTS.
  if (s[pos + 6] & 0x30) return out->kind = EPackKind::Scrambled;
  const int payload = pos + 9 + s[pos + 8];
  if (payload > end) return out->kind = EPackKind::Bad;
  if ((s[pos + 7] & 0x80) && s[pos + 8] >= 5) out->pts = ReadTs(s + pos + 9);
  out->payload = s + payload;
  out->payloadLen = end - payload;
  if (id >= 0xC0 && id <= 0xDF) return out->kind = EPackKind::Audio;
  if (id != 0xBD || out->payloadLen < 1) return out->kind = EPackKind::Other;
  const int sub = s[payload];
  out->substream = sub;
  // The leading substream byte is removed from a subpicture payload.
  if (sub >= 0x20 && sub <= 0x3F) {
    ++out->payload;
    --out->payloadLen;
    return out->kind = EPackKind::SubPicture;
  }
  const bool audio = (sub >= 0x80 && sub <= 0x8F) || (sub >= 0xA0 && sub <= 0xA7);
  return out->kind = audio ? EPackKind::Audio : EPackKind::Other;
}

void ShiftPackTime(uint8_t* s, int64_t delta) {
  const int pos = FirstPes(s);
  if (pos < 0) return;
  // The double modulo keeps results non-negative. v 100 with delta -200 gives 2^33 - 100.
  const auto shift = [delta](int64_t v) { return ((v + delta) % kWrap + kWrap) % kWrap; };
  WriteScr(s + 4, shift(ReadScr(s + 4)));
  const int id = s[pos + 3];
  // The SCR is shifted for every pack with a PES. Padding, private-2, stream-map and non-MPEG-2
  // packets carry no PES timestamps.
  if (id == 0xBF || id == 0xBE || id == 0xBC || (s[pos + 6] & 0xC0) != 0x80) return;
  const int flags = s[pos + 7] >> 6;
  const int hdr = s[pos + 8];
  if ((flags & 2) && hdr >= 5) WriteTs(s + pos + 9, shift(ReadTs(s + pos + 9)));
  // Flags 3 mean a PTS followed by a DTS, which sits five bytes later.
  if (flags == 3 && hdr >= 10) WriteTs(s + pos + 14, shift(ReadTs(s + pos + 14)));
}

}  // namespace NmTamrix
