/*
 * Renders an audio strip into one pixel buffer per look, composes those buffers column by column
 * into the caller's picture, and paints dialogue and delimiter marks over it. CDrawAudioBase owns
 * the waveform object and, after SetMtrl, a peak job whose store the waveform reads through a raw
 * pointer. SetSize refills every look buffer with the gap background, so ComputeWave has to run
 * after it and after SetMtrl before the buffers hold a waveform. The two dialogue subclasses
 * choose, per run of columns, which look buffer CopyColumns copies. CDrawAudioPrgpDlmt owns no
 * audio and only computes and paints delimiter marks.
 */
#include "display/waveform/CDrawAudioPictures.h"

#include <QFile>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "display/waveform/DrawMarkShapes.h"
#include "material/facade/IMtrlInfo.h"

namespace NmPlay::NmDrawAudio {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using NmDisplayAudio::NmComm::CWavePeakJob;
using NmDisplayAudio::NmComm::CWavePeakStore;

namespace {

// Packs an opaque 0xAARRGGBB value, e.g. Rgb(160, 160, 160) gives 0xFFA0A0A0.
constexpr uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

// Draws triangles without outline first, then lines, then 8-point captions, so captions end up on
// top; save and restore leave the caller's pen, brush and font untouched.
void PaintShapes(QPainter& painter, const SMarkShapes& shapes) {
  painter.save();
  for (const SMarkTriangle& t : shapes.triangles) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.color);
    painter.drawPolygon(QPolygon({t.a, t.b, t.c}));
  }
  painter.setBrush(Qt::NoBrush);
  for (const SMarkLine& l : shapes.lines) {
    painter.setPen(QPen(l.color, l.penWidth, Qt::SolidLine));
    painter.drawLine(l.from, l.to);
  }
  QFont font = painter.font();
  font.setPointSize(8);
  painter.setFont(font);
  for (const SMarkCaption& c : shapes.captions) {
    painter.setPen(c.color);
    // A null rect means the caption is drawn from a point (its baseline) instead of aligned inside
    // a box.
    if (c.rect.isNull())
      painter.drawText(c.at, c.text);
    else
      painter.drawText(c.rect, c.align, c.text);
  }
  painter.restore();
}

}  // namespace

// Any look value not listed, kLook_Gap included, takes the gap colours.
SDrawLook LookColors(int look) {
  switch (look) {
    case kLook_Dilg:
      return {Rgb(200, 200, 200), Rgb(87, 166, 82)};
    case kLook_Active:
      return {Rgb(232, 232, 232), Rgb(98, 186, 92)};
    default:
      return {Rgb(160, 160, 160), Rgb(54, 103, 51)};
  }
}

// m_Looks starts with one empty buffer per look; because m_Width starts at -1, the first SetSize
// always allocates them, even for 0 x 0.
CDrawAudioBase::CDrawAudioBase(int lookCount)
    : m_LookCount(lookCount),
      m_Wave(std::make_unique<CAudioDrawWaveform>()),
      m_Looks(static_cast<size_t>(lookCount)) {}

// The qualified call runs the base CloseMtrl; subclass members are already destroyed at this
// point.
CDrawAudioBase::~CDrawAudioBase() { CDrawAudioBase::CloseMtrl(); }

// Replacing the waveform object drops any open audio, so the material is closed first; the new
// object gets the current column count, or 0 if no size was set yet.
void CDrawAudioBase::SetProviderFactory(ProviderFactory factory) {
  CloseMtrl();
  m_Factory = std::move(factory);
  m_Wave = std::make_unique<CAudioDrawWaveform>(m_Factory);
  m_Wave->SetColumnCount(std::max(0, m_Width));
}

// Negative sizes clamp to 0 and an unchanged size returns early; otherwise every look buffer is
// refilled with the gap background and the waveform must be computed again.
void CDrawAudioBase::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == m_Width && height == m_Height) return;
  m_Width = width;
  m_Height = height;
  m_Wave->SetColumnCount(width);
  for (auto& look : m_Looks)
    look.assign(static_cast<size_t>(width) * height, LookColors(kLook_Gap).background);
}

// Returns -1 for a null material, OpenAudio's code when opening fails, and 0 otherwise. m_Mtrl and
// m_Fixed are set before the open, so the overlays can still read the material's dialogues when
// the audio fails.
int CDrawAudioBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const QString& peakFolder) {
  CloseMtrl();
  m_Mtrl = mtrl;
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  if (!mtrl) return -1;
  const QByteArray path8 = QFile::encodeName(mtrl->GetAudioFilePath());
  const int rc = m_Wave->OpenAudio(path8.constData());
  if (rc != 0) return rc;
  NmDisplayAudio::NmComm::SWavePeakFormat format;
  format.rate = m_Wave->Rate();
  format.channels = m_Wave->Channels();
  format.bytesPerSample = m_Wave->BytesPerSample();
  format.totalFrames = m_Wave->TotalFrames();
  // Without a factory set through SetProviderFactory, the peak job uses the library provider.
  ProviderFactory factory = m_Factory ? m_Factory : ProviderFactory(&CAudioDrawWaveform::LibraryProvider);
  m_Peaks = CWavePeakJob::Acquire(path8, format, peakFolder, factory);
  // The waveform keeps only a pointer into the job's store; m_Peaks keeps the job alive, which is
  // why CloseMtrl detaches the store before resetting m_Peaks.
  m_Wave->SetPeakStore(&m_Peaks->Store());
  return 0;
}

// The order matters: the store is detached before the job is released. m_BeginMs = -1 marks that
// no strip is computed, which RequestMissing checks.
void CDrawAudioBase::CloseMtrl() {
  if (m_Wave) {
    m_Wave->SetPeakStore(nullptr);
    m_Wave->CloseAudio();
  }
  m_Peaks.reset();
  m_BeginMs = -1;
  m_Mtrl = nullptr;
  m_Fixed = nullptr;
}

// Records B and S for Strip() and RequestMissing, then renders every look from the same computed
// columns; the buffers must already be W x H from SetSize.
void CDrawAudioBase::ComputeWave(int beginMs, int scaleMs) {
  m_BeginMs = beginMs;
  m_ScaleMs = scaleMs;
  m_Wave->Compute(beginMs, scaleMs, m_Height);
  for (int look = 0; look < m_LookCount; ++look) {
    const SDrawLook c = LookColors(look);
    m_Wave->RenderFilled(m_Looks[static_cast<size_t>(look)].data(), m_Height, c.background, c.waveform);
  }
}

bool CDrawAudioBase::WaveComplete() const { return m_Wave->Complete(); }

// Without a peak job, progress reads 100 so callers see nothing pending.
int CDrawAudioBase::PeakProgress() const { return m_Peaks ? m_Peaks->Progress() : 100; }

int CDrawAudioBase::PeakChunksReady() const { return m_Peaks ? m_Peaks->Store().ReadyChunks() : 0; }

bool CDrawAudioBase::PeakBuilding() const { return m_Peaks && !m_Peaks->Done(); }

// Maps the strip's times to peak chunks as ms * rate / 1000 / chunkFrames, in 64 bits. Example: B
// 10000, S 20, W 500, rate 48000 and 65536 frames per chunk give chunks 7 to 14, and only those
// not ready are requested.
void CDrawAudioBase::RequestMissing() {
  if (!m_Peaks || m_Wave->Complete() || m_BeginMs < 0) return;
  const CWavePeakStore& store = m_Peaks->Store();
  const int64_t chunkFrames = store.ChunkFrames();
  if (chunkFrames <= 0) return;
  const int64_t rate = store.Format().rate;
  const int first = static_cast<int>(int64_t{m_BeginMs} * rate / 1000 / chunkFrames);
  const int last =
      static_cast<int>((int64_t{m_BeginMs} + int64_t{m_ScaleMs} * m_Width) * rate / 1000 / chunkFrames);
  for (int c = first; c <= last && c < store.ChunkCount(); ++c)
    if (!store.ChunkReady(c)) m_Peaks->Request(c);
}

// pixels is row-major with the same W stride as the look buffers; the column range is clamped to
// [0, W) and an empty range copies nothing.
void CDrawAudioBase::CopyColumns(uint32_t* pixels, int look, int first, int end) const {
  first = std::clamp(first, 0, m_Width);
  end = std::clamp(end, 0, m_Width);
  if (first >= end) return;
  const uint32_t* src = m_Looks[static_cast<size_t>(look)].data();
  for (int y = 0; y < m_Height; ++y) {
    const size_t row = static_cast<size_t>(y) * m_Width;
    std::copy(src + row + first, src + row + end, pixels + row + first);
  }
}

// Two looks: gap and dialogue.
CDrawAudioDilg::CDrawAudioDilg() : CDrawAudioBase(2) {}

void CDrawAudioDilg::CloseMtrl() {
  m_Dilgs.clear();
  CDrawAudioBase::CloseMtrl();
}

// Uses Strip(), so it needs the current B from ComputeWave; without fixed information the overlay
// stays empty.
void CDrawAudioDilg::UpdateDilgs() {
  m_Dilgs.clear();
  if (m_Fixed) m_Dilgs = VisibleDilgs(m_Fixed->GetDilgCount(), DilgMsOf(*m_Fixed), Strip());
}

// The runs cover every column once, so every column of pixels is written.
void CDrawAudioDilg::ComposeInto(uint32_t* pixels) const {
  for (const SDrawLookRun& run : DilgLookRuns(m_Dilgs, m_Width))
    CopyColumns(pixels, run.look, run.first, run.end);
}

void CDrawAudioDilg::DrawMarks(QPainter& painter) const {
  PaintShapes(painter, DilgMarkShapes(m_Dilgs, m_Width, m_Height));
}

// Three looks: gap, dialogue and active.
CDrawDilgAreaModiDilg::CDrawDilgAreaModiDilg() : CDrawAudioBase(3) {}

void CDrawDilgAreaModiDilg::CloseMtrl() {
  m_Areas.Clear();
  CDrawAudioBase::CloseMtrl();
}

void CDrawDilgAreaModiDilg::UpdateAreas(const CDrawDilgAreas::SActive& active) {
  if (!m_Fixed) {
    m_Areas.Clear();
    return;
  }
  m_Areas.Update(m_Fixed->GetDilgCount(), DilgMsOf(*m_Fixed), Strip(), active);
}

void CDrawDilgAreaModiDilg::ComposeInto(uint32_t* pixels) const {
  for (const SDrawLookRun& run : m_Areas.LookRuns()) CopyColumns(pixels, run.look, run.first, run.end);
}

void CDrawDilgAreaModiDilg::DrawMarks(QPainter& painter) const {
  PaintShapes(painter, DilgMarkShapes(m_Areas.Areas(), m_Width, m_Height));
}

// Only stores the size; this class has no pixel buffers.
void CDrawAudioPrgpDlmt::SetSize(int width, int height) {
  m_Width = std::max(0, width);
  m_Height = std::max(0, height);
}

void CDrawAudioPrgpDlmt::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
}

void CDrawAudioPrgpDlmt::CloseMtrl() { m_Marks.Clear(); }

// Both the fixed and the modify information are required; the marks use this object's own width
// with the given B and S.
void CDrawAudioPrgpDlmt::CalcDlmts(int beginMs, int scaleMs, const CDrawDlmtMarks::SActive& active) {
  if (!m_Fixed || !m_Modify) {
    m_Marks.Clear();
    return;
  }
  m_Marks.Calc(*m_Fixed, *m_Modify, SDrawStrip{beginMs, scaleMs, m_Width}, active);
}

void CDrawAudioPrgpDlmt::DrawMarks(QPainter& painter) const {
  PaintShapes(painter, DlmtMarkShapes(m_Marks.Marks(), m_Width, m_Height));
}

}  // namespace NmPlay::NmDrawAudio
