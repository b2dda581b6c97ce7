#pragma once
// DVD subpicture units (SPU): bytes 0-1 the unit's size, bytes 2-3 the offset of
// its first control sequence, then the run-length coded fields and the control
// sequences. Each sequence starts with a 2-byte delay (units of 1024 ticks of the
// 90 kHz clock) and the 2-byte offset of the next sequence; its commands follow:
// 0x00 forced start, 0x01 start, 0x02 stop, 0x03 colour indices (2 bytes), 0x04
// contrast values (2 bytes), 0x05 display area (6 bytes: x1, x2, y1, y2 as 12-bit
// values), 0x06 offsets of the two interlaced fields (2 x 2 bytes), 0x07 colour
// and contrast changes (a 2-byte length that counts itself, then the changes),
// 0xFF end.
//
// One reader of the control sequences and one decoder of the fields for Tamrix
// (its unit check and its picture preview) and the program's picture decoder.
// Units are outside data: nothing is read at or past the end given. Plain
// functions without state or logging: any thread, the caller logs.

#include <climits>
#include <cstdint>

namespace NmLibSpu {

inline int ReadBe16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

// How the sequences are walked. The picture decoders end a sequence at a colour
// and contrast change (0x07) and follow every sequence; Tamrix's unit check skips
// 0x07 by its length (a length below 2 or past the end fails the unit) and reads
// at most 256 sequences.
struct SSpuWalk {
  bool skipColConChange;
  int maxSequences;
};
constexpr SSpuWalk kDecoderWalk{false, INT_MAX};
constexpr SSpuWalk kUnitCheckWalk{true, 256};

// What the control sequences say. Colours, contrast, area and fields are the last
// ones given; the delays those of the first start and the first stop command.
struct SSpuControl {
  int startDelay = -1;    // -1: no start command
  int stopDelay = -1;     // -1: no stop command
  uint16_t colorIdx = 0;  // palette index of entry k in nibble k (lowest first)
  uint16_t contrast = 0;  // alpha / 17 of entry k in nibble k; 0 without a contrast command
  bool hasArea = false;
  int x1 = 0, x2 = -1, y1 = 0, y2 = -1;  // display area, x2 and y2 inclusive
  bool hasFields = false;
  int fieldOffset[2] = {-1, -1};  // top field, bottom field
  // The walk stopped at a next-sequence offset past the end or before the first
  // sequence (the decoders log it).
  bool badLink = false;
};

// Reads the control sequences of unit[0, end) from offset first on. The walk
// follows next-sequence offsets forwards only and stops at a sequence that points
// to itself, backwards, or so far that its header would not fit before end.
// False when a command's arguments run past end (control then holds what was
// read before).
bool ReadSpuControl(const uint8_t* unit, int end, int first, const SSpuWalk& walk, SSpuControl* control);

// Whether the contrast leaves every entry transparent (no contrast command, or
// all four values zero). The decoders show such a picture with every entry but
// the background opaque, as it would otherwise show nothing.
inline bool IsAllClear(const SSpuControl& control) { return control.contrast == 0; }

// Pixels of each colour entry, and rows that one single run of the entry fills.
struct SSpuEntryCounts {
  int pixels[4] = {};
  int fullRows[4] = {};
};

// Decodes the two interlaced fields of a w x h picture (top field first, one row
// each, each row starting on a byte boundary; a run of 0 fills the row) into one
// colour entry per pixel, row by row. False when a field offset lies at or past
// end or the run-length data ends early. entries holds w * h bytes.
bool DecodeSpuFields(const uint8_t* unit, int end, const int fieldOffset[2], int w, int h, uint8_t* entries,
                     SSpuEntryCounts* counts);

// The background entry: the one that fills the most whole rows (the lower entry
// on equal counts); when no row is one run, the one with the most pixels.
int BackgroundEntry(const SSpuEntryCounts& counts);

}  // namespace NmLibSpu
