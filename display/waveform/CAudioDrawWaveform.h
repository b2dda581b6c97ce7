#pragma once
// The waveform of a strip of the material's audio: one vertical bar per pixel
// column. A strip has W columns and H rows; column x stands for the time
// B + x * S (B the begin ms, S the ms per column).
//
// Compute(B, S, H) reads the first channel's minimum and maximum of each
// column's frames (column i ends at frame (i + 1) * S * rate / 1000 after B's
// frame), then places the bars so that an average column's range spans a
// quarter of the height around the middle: with M the mean of (min + max) and
// R the mean of (max - min), top = H/2 + H * (min - M) / (4R) and bottom
// likewise from max, clamped to the rows. Silence (R = 0) gives every column
// the bar at row 0; columns past the end of the audio keep minimum and
// maximum 0.
//
// Long files (kLongMaterialMs and more) go through a peak cache
// (CWavePeakCache): scrolling back and forth decodes each part once. With a
// store of the whole file's peaks (CWavePeakStore) nothing is decoded here:
// columns whose peaks are not built yet stay empty.
//
// Threads: one thread at a time (the event thread of its editor).
// Ownership: the object owns its provider, made by the factory (by default
// the sound library's) when the object is made, released when it goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/waveform/CWaveFrames.h"
#include "display/waveform/CWavePeakCache.h"
#include "display/waveform/CWavePeakStore.h"

namespace NmDll::NmAudioDll {
class IAudioProvider;
}

namespace NmDisplayAudio::NmComm {

class CAudioDrawWaveform {
 public:
  using ProviderFactory = std::function<NmDll::NmAudioDll::IAudioProvider*()>;
  static constexpr int kLongMaterialMs = 10 * 60 * 1000;

  explicit CAudioDrawWaveform(ProviderFactory factory = ProviderFactory());
  ~CAudioDrawWaveform();
  CAudioDrawWaveform(const CAudioDrawWaveform&) = delete;
  CAudioDrawWaveform& operator=(const CAudioDrawWaveform&) = delete;

  // W; the columns' values are kept while W stays the same.
  void SetColumnCount(int width);
  int ColumnCount() const { return m_Width; }
  // Opens the file (local 8-bit path) and reads its format: 0, or the
  // provider's error code, or -1 without a provider.
  int OpenAudio(const char* path);
  void CloseAudio();
  bool IsOpen() const { return m_Open; }
  int Rate() const { return m_Rate; }
  int Channels() const { return m_Channels; }
  int BytesPerSample() const { return m_BytesPerSample; }
  // The frames of the open file, from its duration.
  int64_t TotalFrames() const { return m_TotalFrames; }
  // Whether Compute goes through the peak cache (on by itself for long files).
  void SetPeakCache(bool on);
  bool UsesPeakCache() const { return m_UseCache; }
  const CWavePeakCache& PeakCache() const { return m_Cache; }
  // Reads the columns from a store of the whole file's peaks instead (never
  // decoding); null goes back to reading the audio. The store is the
  // caller's and must outlive its use here.
  void SetPeakStore(const CWavePeakStore* store) { m_Store = store; }
  // After Compute from a store: whether every column had its peaks, and the
  // first chunk that was missing (-1 when none).
  bool Complete() const { return m_FirstMissing < 0; }
  int FirstMissingChunk() const { return m_FirstMissing; }
  // The sound library's provider (null without the library).
  static NmDll::NmAudioDll::IAudioProvider* LibraryProvider();

  void Compute(int beginMs, int scaleMs, int height);

  const std::vector<int>& Minimum() const { return m_Min; }
  const std::vector<int>& Maximum() const { return m_Max; }
  const std::vector<int>& Top() const { return m_Top; }
  const std::vector<int>& Bottom() const { return m_Bottom; }

  // A W x height picture, 32-bit pixels row by row: foreground on rows
  // top(x)..bottom(x) of column x, background elsewhere. The two give the
  // same picture: the first fills and then draws the bars, the second writes
  // each column top to bottom.
  void RenderFilled(uint32_t* pixels, int height, uint32_t background, uint32_t foreground) const;
  void RenderColumns(uint32_t* pixels, int height, uint32_t background, uint32_t foreground) const;

 private:
  void ReadDirect(int beginMs, int scaleMs);
  void ReadCached(int beginMs, int scaleMs);
  void ReadStore(int beginMs, int scaleMs);
  // Frames from B's frame to the end of column i.
  int64_t ColumnEnd(int i, int scaleMs) const { return int64_t{i + 1} * scaleMs * m_Rate / 1000; }

  NmDll::NmAudioDll::IAudioProvider* m_Provider = nullptr;
  bool m_Open = false;
  int m_Rate = 0;
  int m_Channels = 1;
  int m_BytesPerSample = 2;
  int64_t m_TotalFrames = 0;
  CWaveFrameReader m_Reader;
  int m_Width = 0;
  std::vector<int> m_Min, m_Max, m_Top, m_Bottom;
  bool m_UseCache = false;
  CWavePeakCache m_Cache;
  const CWavePeakStore* m_Store = nullptr;
  int m_FirstMissing = -1;
};

}  // namespace NmDisplayAudio::NmComm
