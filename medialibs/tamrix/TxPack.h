#pragma once
// One 2048-byte pack of a DVD-Video VOB: its kind, its clock and time stamps,
// and the payload of its PES packet. Packs are outside data: every length is
// checked against the sector.

#include <cstdint>

namespace NmTamrix {

constexpr int kSectorSize = 2048;

enum class EPackKind {
  Nav,         // private stream 2 with the PCI (VOBU start and end times)
  Audio,       // MPEG audio 0xC0+n, or private stream 1: AC3 0x80+n, DTS 0x88+n, LPCM 0xA0+n
  SubPicture,  // private stream 1, substream 0x20+n
  Other,       // video, padding, anything else that is well formed
  Scrambled,   // a PES whose scrambling bits are set
  Bad,         // no valid pack or PES header
};

struct SPack {
  EPackKind kind = EPackKind::Bad;
  int streamId = 0;                  // PES stream id
  int substream = -1;                // first payload byte of private stream 1, -1 otherwise
  int64_t pts = -1;                  // 90 kHz, -1 when absent
  const uint8_t* payload = nullptr;  // for sub-pictures: after the substream byte
  int payloadLen = 0;
  int64_t vobuStart = -1;  // Nav only: 90 kHz
  int64_t vobuEnd = -1;
};

EPackKind ParsePack(const uint8_t* sector, SPack* out);

// Adds delta (90 kHz, modulo 2^33) to the pack's SCR and its PES packet's PTS
// and DTS. Only for packs ParsePack accepted.
void ShiftPackTime(uint8_t* sector, int64_t delta);

}  // namespace NmTamrix
