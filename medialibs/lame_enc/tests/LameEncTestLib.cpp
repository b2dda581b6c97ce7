/*
 * Loads the encoder library's exports once, encodes test PCM to an MP3 file the way the exporter
 * configures it, then checks the result in two ways: by walking the MPEG frame headers in the
 * file, and by decoding it with the external ffprobe and ffmpeg tools. EncodeFile expects the
 * stream calls in a fixed order: init, encode for each chunk, deinit, then one of the three
 * endings named by EEnd. Failures inside the helpers are recorded as non-fatal gtest failures or
 * returned as text, so a test can go on and report more than one problem.
 */
#include "medialibs/lame_enc/tests/LameEncTestLib.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tests/support/TestSupport.h"

namespace NmLameEncTest {

using namespace NmDll::NmLameEnc;

namespace {

// The output buffer handed to beEncodeChunk; EncodeFile refuses any stream whose init asks for
// more than this.
constexpr uint32_t kExportBufferBytes = 88200;

// The QLibrary is static so the library stays loaded for the whole test program; an export that
// cannot be resolved is left as a null pointer.
SLameApi LoadApi() {
  static QLibrary lib(NmTest::AppDir() + "/lame_enc.so");
  SLameApi api;
  api.init = reinterpret_cast<PfnBeInitStream>(lib.resolve("beInitStream"));
  api.encode = reinterpret_cast<PfnBeEncodeChunk>(lib.resolve("beEncodeChunk"));
  api.deinit = reinterpret_cast<PfnBeDeinitStream>(lib.resolve("beDeinitStream"));
  api.close = reinterpret_cast<PfnBeCloseStream>(lib.resolve("beCloseStream"));
  api.version = reinterpret_cast<PfnBeVersion>(lib.resolve("beVersion"));
  api.writeVbrHeader = reinterpret_cast<PfnBeWriteVBRHeader>(lib.resolve("beWriteVBRHeader"));
  api.writeInfoTag = reinterpret_cast<PfnBeWriteInfoTag>(lib.resolve("beWriteInfoTag"));
  return api;
}

// Waits up to 10 s for the process to start and 120 s for it to finish. A non-zero exit code
// counts as failure too, which adds a gtest failure with the tool's stderr and returns an empty
// array.
QByteArray Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000) || !p.waitForFinished(120000) || p.exitCode() != 0) {
    ADD_FAILURE() << qPrintable(program) << " failed: " << p.readAllStandardError().constData();
    return QByteArray();
  }
  return p.readAllStandardOutput();
}

// These are the MPEG audio Layer III bitrate tables, where MPEG-2.5 shares the MPEG-2 row. Index 0
// (free format) and index 15 give 0, which Frames rejects.
int Kbps(int version, int index) {
  static const int kMpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kMpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  return version == 10 ? kMpeg1[index] : kMpeg2[index];
}

// Index 3 is reserved and gives 0. Otherwise the MPEG-1 rate is halved for MPEG-2 and quartered
// for MPEG-2.5, so index 0 gives 44100, 22050 or 11025 Hz.
int Rate(int version, int index) {
  static const int kMpeg1[] = {44100, 48000, 32000, 0};
  const int divisor = version == 10 ? 1 : version == 20 ? 2 : 4;
  return kMpeg1[index] / divisor;
}

}  // namespace

// The exports are loaded once, but the check runs on every call, so each use of a missing export
// adds its own failure.
const SLameApi& Api() {
  static const SLameApi api = LoadApi();
  if (!api.init || !api.encode || !api.deinit || !api.close || !api.version || !api.writeVbrHeader ||
      !api.writeInfoTag)
    ADD_FAILURE() << "cannot load lame_enc.so and its exports from " << qPrintable(NmTest::AppDir());
  return api;
}

SLameConfig ExportConfig(uint32_t rate) {
  SLameConfig c;
  // Zeroes the whole record first, so every field not set below is zero.
  std::memset(&c, 0, sizeof c);
  c.configId = kLameConfigId;
  c.version = kLameConfigVersion;
  c.size = kLameConfigSize;
  c.sampleRate = rate;
  c.mode = kModeJointStereo;
  c.bitrate = 128;
  c.preset = kPresetCbr;
  c.mpegVersion = kMpegVersion1;
  c.privateBit = 1;
  c.copyright = 1;
  c.original = 1;
  c.noBitReservoir = 1;
  return c;
}

// Samples are interleaved, frame i and channel c at i * channels + c. The swell moves the
// amplitude between 0.2 and 1.0 at 1.3 Hz, so the peak is 9000, well inside the int16 range.
std::vector<int16_t> Tone(int rate, int channels, int frames, bool same) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
  const double pi = std::acos(-1.0);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell = 0.6 + 0.4 * std::sin(2 * pi * 1.3 * t);
    for (int c = 0; c < channels; ++c) {
      const double hz = (c == 0 || same) ? 440.0 : 660.0;
      pcm[static_cast<size_t>(i) * channels + c] =
          static_cast<int16_t>(9000 * swell * std::sin(2 * pi * hz * t));
    }
  }
  return pcm;
}

// The prefix (for example an ID3v2 tag) goes into the file before any encoded bytes. Each encode
// call gets chunkFrames * channels interleaved samples, and the last chunk may be shorter: with
// 1152 frames in stereo, every call but the last takes 2304 samples.
QString EncodeFile(const SLameConfig& config, const std::vector<int16_t>& pcm, int channels, int chunkFrames,
                   const QString& path, EEnd end, const QByteArray& prefix) {
  const SLameApi& api = Api();
  uint32_t samples = 0, bufferSize = 0;
  HBeStream stream = nullptr;
  if (const int r = api.init(&config, &samples, &bufferSize, &stream); r != 0)
    return QString("beInitStream gave %1").arg(r);
  if (bufferSize > kExportBufferBytes) return QString("buffer size %1").arg(bufferSize);
  std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!f) return "cannot create " + path;
  std::fwrite(prefix.constData(), 1, static_cast<size_t>(prefix.size()), f);
  std::vector<uint8_t> mp3(kExportBufferBytes);
  uint32_t bytes = 0;
  const size_t chunk = static_cast<size_t>(chunkFrames) * channels;
  QString failure;
  // The loop stops at the first encode error, and the flush is then skipped, but the stream is
  // still ended below.
  for (size_t at = 0; at < pcm.size() && failure.isEmpty(); at += chunk) {
    const uint32_t n = static_cast<uint32_t>(std::min(chunk, pcm.size() - at));
    if (const int r = api.encode(stream, n, pcm.data() + at, mp3.data(), &bytes); r != 0)
      failure = QString("beEncodeChunk gave %1").arg(r);
    else
      std::fwrite(mp3.data(), 1, bytes, f);
  }
  if (failure.isEmpty()) {
    if (const int r = api.deinit(stream, mp3.data(), &bytes); r != 0)
      failure = QString("beDeinitStream gave %1").arg(r);
    else
      std::fwrite(mp3.data(), 1, bytes, f);
  }
  // The file is closed before the stream is ended, because the tag writers are given the path and
  // not the handle.
  std::fclose(f);
  const QByteArray local = QFile::encodeName(path);
  int r = 0;
  switch (end) {
    case EEnd::kInfoTag:
      r = api.writeInfoTag(stream, local.constData());
      break;
    case EEnd::kVbrHeaderThenClose:
      r = api.writeVbrHeader(stream, local.constData());
      // close runs even when writing the VBR header failed, but its result counts only when the
      // header was written.
      if (const int c = api.close(stream); r == 0) r = c;
      break;
    case EEnd::kCloseOnly:
      r = api.close(stream);
      break;
  }
  // An encode or flush error takes precedence over an error from ending the stream.
  if (failure.isEmpty() && r != 0) failure = QString("ending the stream gave %1").arg(r);
  return failure;
}

std::vector<SFrame> Frames(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
  const qsizetype size = data.size();
  qsizetype at = 0;
  // The ID3v2 size is four 7-bit bytes and excludes the 10-byte header, so the first frame starts
  // 10 + size bytes in.
  if (size >= 10 && std::memcmp(b, "ID3", 3) == 0)
    at = 10 + ((b[6] << 21) | (b[7] << 14) | (b[8] << 7) | b[9]);
  std::vector<SFrame> frames;
  while (at + 4 <= size) {
    const unsigned char* h = b + at;
    // Any gap or garbage where the next frame should start makes the whole result empty.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return {};
    SFrame f;
    const int versionBits = (h[1] >> 3) & 3;
    // Version bits 3, 2 and 0 are MPEG-1, MPEG-2 and MPEG-2.5. Bits 1 are reserved and give 0,
    // which is rejected below together with every layer but III.
    f.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : versionBits == 0 ? 25 : 0;
    f.layer = 4 - ((h[1] >> 1) & 3);
    f.crc = (h[1] & 1) == 0;
    if (f.version == 0 || f.layer != 3) return {};
    f.kbps = Kbps(f.version, h[2] >> 4);
    f.rate = Rate(f.version, (h[2] >> 2) & 3);
    if (f.kbps == 0 || f.rate == 0) return {};
    const int padding = (h[2] >> 1) & 1;
    f.privateBit = h[2] & 1;
    f.mode = h[3] >> 6;
    f.copyright = (h[3] >> 3) & 1;
    f.original = (h[3] >> 2) & 1;
    f.emphasis = h[3] & 3;
    // This is the Layer III frame length in bytes. For MPEG-1 at 128 kbps and 44100 Hz it is
    // 144000 * 128 / 44100 = 417, plus 1 when the padding bit is set. MPEG-2 and 2.5 frames hold
    // half the samples, so their factor is 72000.
    const qsizetype length = (f.version == 10 ? 144000 : 72000) * f.kbps / f.rate + padding;
    // A truncated last frame also makes the result empty.
    if (at + length > size) return {};
    const unsigned char* side = h + 4 + (f.crc ? 2 : 0);
    // main_data_begin is the first field of the side information after the header and the optional
    // 2-byte CRC. It is 9 bits long in MPEG-1 and 8 bits in MPEG-2 and 2.5.
    f.mainDataBegin = f.version == 10 ? (side[0] << 1) | (side[1] >> 7) : side[0];
    // Only the first 64 bytes of the frame are searched for the tag name.
    const QByteArray body = data.mid(at, length < 64 ? length : 64);
    f.infoTag = body.contains("Info");
    frames.push_back(f);
    at += length;
  }
  return frames;
}

std::vector<int16_t> Decode(const QString& path, int* rate, int* channels) {
  // Both outputs start at 0 and stay 0 when ffprobe fails or omits a field. The lines are read as
  // key=value, and "sample_rate=" is 12 characters and "channels=" is 9.
  const QByteArray probe =
      Run("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                      "stream=codec_name,sample_rate,channels", "-of", "default=nw=1", path});
  *rate = 0;
  *channels = 0;
  if (!probe.contains("codec_name=mp3\n")) ADD_FAILURE() << "not an MP3 stream: " << probe.constData();
  for (const QByteArray& line : probe.split('\n')) {
    if (line.startsWith("sample_rate=")) *rate = line.mid(12).toInt();
    if (line.startsWith("channels=")) *channels = line.mid(9).toInt();
  }
  const QByteArray raw = Run("ffmpeg", {"-v", "error", "-i", path, "-f", "s16le", "-c:a", "pcm_s16le", "-"});
  // The raw s16le bytes are copied as they come, and an odd trailing byte is dropped by the
  // division by 2.
  std::vector<int16_t> pcm(static_cast<size_t>(raw.size()) / 2);
  std::memcpy(pcm.data(), raw.constData(), pcm.size() * 2);
  return pcm;
}

// For example, a = {110, 0} against b = {100, 0} gives sqrt(100 / 10000) = 0.1. An empty b, a
// silent b, or a length mismatch all give 1.0.
double RelativeError(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  if (a.size() != b.size() || b.empty()) return 1.0;
  double diff = 0, ref = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double d = static_cast<double>(a[i]) - b[i];
    diff += d * d;
    ref += static_cast<double>(b[i]) * b[i];
  }
  return ref > 0 ? std::sqrt(diff / ref) : 1.0;
}

}  // namespace NmLameEncTest
