#pragma once
// Loads lame_enc from the application folder once per test program, encodes
// PCM as the exporter does, and reads the files back: their frame headers
// directly, their sound through the ffmpeg command.

#include <QString>
#include <cstdint>
#include <vector>

#include "medialibs/include/LameEncIntf.h"

namespace NmLameEncTest {

struct SLameApi {
  NmDll::NmLameEnc::PfnBeInitStream init = nullptr;
  NmDll::NmLameEnc::PfnBeEncodeChunk encode = nullptr;
  NmDll::NmLameEnc::PfnBeDeinitStream deinit = nullptr;
  NmDll::NmLameEnc::PfnBeCloseStream close = nullptr;
  NmDll::NmLameEnc::PfnBeVersion version = nullptr;
  NmDll::NmLameEnc::PfnBeWriteVBRHeader writeVbrHeader = nullptr;
  NmDll::NmLameEnc::PfnBeWriteInfoTag writeInfoTag = nullptr;
};

// The exports (the test fails when the library or one of them is missing).
const SLameApi& Api();

// The record as the exporter fills it for a source of this rate.
NmDll::NmLameEnc::SLameConfig ExportConfig(uint32_t rate);

// Interleaved tones with a slow swell: 440 Hz left, 660 Hz right (channels 2),
// or the left tone on both channels (same = true), or mono (channels 1).
std::vector<int16_t> Tone(int rate, int channels, int frames, bool same = false);

// How the stream ends after the file was closed.
enum class EEnd { kInfoTag, kVbrHeaderThenClose, kCloseOnly };

// Encodes pcm into path in chunks of chunkFrames frames through an output
// buffer of 88200 bytes, flushes, closes the file and ends the stream. Empty
// on success, else what went wrong. prefix is written before the MP3 data.
QString EncodeFile(const NmDll::NmLameEnc::SLameConfig& config, const std::vector<int16_t>& pcm, int channels,
                   int chunkFrames, const QString& path, EEnd end, const QByteArray& prefix = QByteArray());

struct SFrame {
  int version = 0;  // 10 MPEG-1, 20 MPEG-2, 25 MPEG-2.5
  int layer = 0;
  int kbps = 0;
  int rate = 0;
  int mode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  bool crc = false;
  bool privateBit = false;
  bool copyright = false;
  bool original = false;
  int emphasis = 0;
  int mainDataBegin = 0;  // bytes taken from earlier frames (the bit reservoir)
  bool infoTag = false;   // the frame carries an "Info" tag
};

// Every MPEG frame of the file, after an ID3v2 tag; empty when the frames do
// not chain up to the end of the file.
std::vector<SFrame> Frames(const QString& path);

// The whole sound of the file decoded by the ffmpeg command, interleaved.
std::vector<int16_t> Decode(const QString& path, int* rate, int* channels);

// Root mean square of (a - b) over that of b; 1 when the lengths differ.
double RelativeError(const std::vector<int16_t>& a, const std::vector<int16_t>& b);

}  // namespace NmLameEncTest
