/*
 * Computes and paints the waveform strip. The provider made at construction lasts as long as the
 * object. OpenAudio reads the format and duration and resets the peak cache. Compute fills each
 * column's minimum and maximum from one of three sources, the peak store if set, else the cache if
 * on, else direct decoding, and then turns them into the bar rows that both Render methods paint.
 * SetColumnCount sizes the four column vectors that Compute and rendering index up to the width.
 */
#include "display/waveform/CAudioDrawWaveform.h"

#include <algorithm>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace NmDisplayAudio::NmComm {

using NmDll::NmAudioDll::CAudioDllWrapper;

NmDll::NmAudioDll::IAudioProvider* CAudioDrawWaveform::LibraryProvider() {
  const auto* intf = CAudioDllWrapper::Intf();
  return intf ? intf->CreateAudioProvider() : nullptr;
}

CAudioDrawWaveform::CAudioDrawWaveform(ProviderFactory factory) {
  // A null factory falls back to the library's provider. When neither gives one, Init is skipped
  // and OpenAudio returns -1.
  m_Provider = factory ? factory() : LibraryProvider();
  if (m_Provider) m_Provider->Init();
}

CAudioDrawWaveform::~CAudioDrawWaveform() {
  CloseAudio();
  if (m_Provider) {
    m_Provider->Uninit();
    m_Provider->Release(1);
  }
}

void CAudioDrawWaveform::SetColumnCount(int width) {
  width = std::max(0, width);
  // An unchanged width keeps the values, and a new one resets all four vectors to zeros.
  if (width == m_Width) return;
  m_Width = width;
  for (auto* v : {&m_Min, &m_Max, &m_Top, &m_Bottom}) v->assign(static_cast<size_t>(width), 0);
}

int CAudioDrawWaveform::OpenAudio(const char* path) {
  CloseAudio();
  if (!m_Provider) return -1;
  const int rc = m_Provider->OpenFile(path);
  if (rc != 0) return rc;
  int rate = 0, channels = 0, bits = 0;
  m_Provider->GetWaveFmt(&rate, &channels, &bits);
  m_Rate = rate;
  // A channel count of 0 becomes 1, and any width other than 8 bits is read as 2 bytes per sample.
  m_Channels = std::max(1, channels);
  m_BytesPerSample = bits == 8 ? 1 : 2;
  m_Open = true;
  const double seconds = m_Provider->GetDuration();
  // Files of 600 s or more turn the cache on, and SetPeakCache can change that later. Frames round
  // to the nearest: 2.5 s at 44100 Hz gives 110250.
  m_UseCache = seconds * 1000.0 >= kLongMaterialMs;
  m_TotalFrames = static_cast<int64_t>(seconds * m_Rate + 0.5);
  m_Cache.Reset(m_Provider, m_Rate, m_Channels, m_BytesPerSample, m_TotalFrames);
  return 0;
}

void CAudioDrawWaveform::CloseAudio() {
  if (!m_Open) return;
  m_Provider->CloseFile();
  m_Open = false;
  m_TotalFrames = 0;
  // The cache is reset with no provider, so nothing of the closed file remains in it.
  m_Cache.Reset(nullptr, 0, 1, 2, 0);
}

void CAudioDrawWaveform::SetPeakCache(bool on) { m_UseCache = on; }

void CAudioDrawWaveform::ReadDirect(int beginMs, int scaleMs) {
  const int frameBytes = m_BytesPerSample * m_Channels;
  const int64_t bytesPerSecond = int64_t{m_BytesPerSample} * m_Rate * m_Channels;
  // A column's bytes at most, in whole frames, with room for a partial frame.
  m_Reader.Begin(frameBytes, static_cast<size_t>((scaleMs * bytesPerSecond / 16000 + 2) * 16 + frameBytes));
  // Seeks once to B. The columns then read on in sequence, and doneFrames counts the frames from
  // B's frame against each ColumnEnd.
  m_Provider->SetPos(beginMs / 1000.0);
  int64_t doneFrames = 0;
  for (int i = 0; i < m_Width; ++i) {
    const int64_t endFrame = ColumnEnd(i, scaleMs);
    int lo = m_BytesPerSample == 1 ? 255 : 65535;
    int hi = -lo;
    bool any = false, ended = false;
    while (doneFrames < endFrame) {
      const int frames = m_Reader.Read(*m_Provider, endFrame - doneFrames);
      // A negative count stops reading: this column keeps what it got, a column with no frames
      // keeps 0, and the later columns keep Compute's zeros.
      if (frames < 0) {
        ended = true;
        break;
      }
      FoldFirstChannel(m_Reader.Data(), frames, m_BytesPerSample, m_Channels, lo, hi);
      any = any || frames > 0;
      doneFrames += frames;
    }
    if (any) {
      m_Min[static_cast<size_t>(i)] = lo;
      m_Max[static_cast<size_t>(i)] = hi;
    }
    if (ended) break;
  }
}

void CAudioDrawWaveform::ReadCached(int beginMs, int scaleMs) {
  // Works in absolute frames: column i spans from the previous end to first + ColumnEnd(i). At
  // 8000 Hz with B = 1000 and S = 10, column 0 covers frames 8000..8080.
  const int64_t first = int64_t{beginMs} * m_Rate / 1000;
  int64_t from = first;
  for (int i = 0; i < m_Width; ++i) {
    const int64_t to = first + ColumnEnd(i, scaleMs);
    int lo = 0, hi = 0;
    // An empty span, possible when S x rate / 1000 is below 1, skips the lookup and gives 0 and 0.
    // A failed lookup stops, leaving the remaining columns at 0.
    if (to > from && !m_Cache.Peaks(from, to, lo, hi)) break;
    m_Min[static_cast<size_t>(i)] = lo;
    m_Max[static_cast<size_t>(i)] = hi;
    from = to;
  }
}

void CAudioDrawWaveform::ReadStore(int beginMs, int scaleMs) {
  const int64_t first = int64_t{beginMs} * m_Rate / 1000;
  int64_t from = first;
  bool missing = false;
  for (int i = 0; i < m_Width; ++i) {
    const int64_t to = first + ColumnEnd(i, scaleMs);
    int lo = 0, hi = 0;
    bool gap = false;
    int gapChunk = -1;
    if (to > from && !m_Store->Peaks(from, to, lo, hi, &gap, &gapChunk)) break;
    // Only the first gap's chunk is kept, so FirstMissingChunk names the earliest one.
    if (gap && !missing) m_FirstMissing = gapChunk;
    missing = missing || gap;
    // A column only partly built shows nothing rather than a part.
    if (!gap) {
      m_Min[static_cast<size_t>(i)] = lo;
      m_Max[static_cast<size_t>(i)] = hi;
    }
    from = to;
  }
  if (!missing) m_FirstMissing = -1;
}

void CAudioDrawWaveform::Compute(int beginMs, int scaleMs, int height) {
  std::fill(m_Min.begin(), m_Min.end(), 0);
  std::fill(m_Max.begin(), m_Max.end(), 0);
  m_FirstMissing = -1;
  // A closed file, zero width, zero scale or negative begin reads nothing, so every column stays 0
  // and every row ends up 0.
  if (m_Open && m_Width > 0 && scaleMs > 0 && beginMs >= 0) {
    if (m_Store)
      ReadStore(beginMs, scaleMs);
    else if (m_UseCache)
      ReadCached(beginMs, scaleMs);
    else
      ReadDirect(beginMs, scaleMs);
  }
  double sumMid = 0, sumRange = 0;
  for (int i = 0; i < m_Width; ++i) {
    sumMid += m_Min[static_cast<size_t>(i)] + m_Max[static_cast<size_t>(i)];
    sumRange += m_Max[static_cast<size_t>(i)] - m_Min[static_cast<size_t>(i)];
  }
  // Example: H = 16 with every column from -100 to 100 gives mean 0 and range 200. Then row(-100)
  // = 8 + 16 x -100 / 800 = 6 and row(100) = 10.
  const double mean = m_Width > 0 ? sumMid / m_Width : 0;
  const double range = m_Width > 0 ? sumRange / m_Width : 0;
  const auto row = [&](int v) {
    const int y = static_cast<int>(height / 2 + height * (v - mean) / (4 * range));
    return std::clamp(y, 0, std::max(0, height - 1));
  };
  for (size_t i = 0; i < static_cast<size_t>(m_Width); ++i) {
    // The range test also keeps row from dividing by zero.
    m_Top[i] = range == 0 ? 0 : row(m_Min[i]);
    m_Bottom[i] = range == 0 ? 0 : row(m_Max[i]);
  }
}

void CAudioDrawWaveform::RenderFilled(uint32_t* pixels, int height, uint32_t background,
                                      uint32_t foreground) const {
  // The check y < height keeps bars inside when the render height is smaller than the one Compute
  // used.
  std::fill(pixels, pixels + static_cast<size_t>(m_Width) * std::max(0, height), background);
  for (int x = 0; x < m_Width; ++x)
    for (int y = m_Top[static_cast<size_t>(x)]; y <= m_Bottom[static_cast<size_t>(x)] && y < height; ++y)
      pixels[static_cast<size_t>(y) * m_Width + x] = foreground;
}

void CAudioDrawWaveform::RenderColumns(uint32_t* pixels, int height, uint32_t background,
                                       uint32_t foreground) const {
  // Every pixel is written exactly once, so the buffer needs no clearing first.
  for (int x = 0; x < m_Width; ++x) {
    const int top = m_Top[static_cast<size_t>(x)], bottom = m_Bottom[static_cast<size_t>(x)];
    for (int y = 0; y < height; ++y)
      pixels[static_cast<size_t>(y) * m_Width + x] = (y >= top && y <= bottom) ? foreground : background;
  }
}

}  // namespace NmDisplayAudio::NmComm
