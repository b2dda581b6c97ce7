#pragma once
// A time range laid over a row of pixel columns: column x shows the time
// begin + x * (end - begin) / width. Waveform strips, play lines and
// selections all place themselves through it.

namespace NmDisplayAudio::NmComm {

class CTimeToPixels {
 public:
  CTimeToPixels() = default;
  CTimeToPixels(double beginMs, double endMs, int width)
      : m_BeginMs(beginMs), m_EndMs(endMs), m_Width(width) {}
  // A strip of width columns from beginMs at scaleMs per column.
  static CTimeToPixels FromScale(int beginMs, int scaleMs, int width) {
    return CTimeToPixels(beginMs, beginMs + static_cast<double>(scaleMs) * width, width);
  }

  bool IsEmpty() const { return m_Width <= 0 || m_EndMs <= m_BeginMs; }
  double BeginMs() const { return m_BeginMs; }
  double EndMs() const { return m_EndMs; }
  int Width() const { return m_Width; }
  // The (fractional) column of a time; 0 for an empty range.
  double X(double ms) const { return IsEmpty() ? 0 : (ms - m_BeginMs) * m_Width / (m_EndMs - m_BeginMs); }
  double Ms(double x) const {
    return IsEmpty() ? m_BeginMs : m_BeginMs + x * (m_EndMs - m_BeginMs) / m_Width;
  }

 private:
  double m_BeginMs = 0;
  double m_EndMs = 0;
  int m_Width = 0;
};

}  // namespace NmDisplayAudio::NmComm
