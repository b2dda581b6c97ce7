/*
 * Base widget of the waveform editors. It keeps the view state (B, S, W, H, L, opened) and has the
 * wave base compute peaks. It keeps two pixmaps: a background holding the composed selection, the
 * grid, the marks and the progress text, and a display copy on which the play and mouse lines are
 * drawn and erased column by column. DrawImages takes a level: All recomputes the wave, Sel
 * recomposes the pictures, Cur only moves the cursors, and the heavier levels also do the lighter
 * steps. A 50 ms timer polls peak building and redraws as chunks arrive.
 */
#include "display/waveform/FDrawAudioModiBase.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "display/waveform/CTimeGrid.h"
#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"

namespace NmDisplayAudio::NmComm {

namespace {

// The flag, not the string's content, tells whether an override was set.
bool g_PeakFolderSet = false;
QString& PeakFolderOverride() {
  // A function-local static is built on first use, which avoids static-initialisation order
  // problems.
  static QString folder;
  return folder;
}

}  // namespace

void FDrawAudioModiBase::SetPeakFolder(const QString& folder) {
  PeakFolderOverride() = folder;
  g_PeakFolderSet = true;
}

QString FDrawAudioModiBase::PeakFolder() {
  if (g_PeakFolderSet) return PeakFolderOverride();
  const QString writable = NmApp::WritableFolder();
  // With no writable folder the result is an empty string.
  return writable.isEmpty() ? QString() : writable + "tmp/peaks/";
}

FDrawAudioModiBase::FDrawAudioModiBase(QWidget* parent, NmPlay::NmDrawAudio::CDrawAudioBase& wave)
    : QWidget(parent), m_WaveBase(wave), mPeakTimer(new QTimer(this)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  mPeakTimer->setInterval(50);
  connect(mPeakTimer, &QTimer::timeout, this, &FDrawAudioModiBase::mPeakTimer_timeout);
}

FDrawAudioModiBase::~FDrawAudioModiBase() = default;

bool FDrawAudioModiBase::WaveComplete() const { return m_WaveBase.WaveComplete(); }

int FDrawAudioModiBase::PeakProgress() const { return m_WaveBase.PeakProgress(); }

void FDrawAudioModiBase::Trace(int level, const char* func, const char* text) const {
  const QByteArray name = QByteArray(metaObject()->className()) + "::" + func;
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_WaveEdit, 0, name.constData(), "%s", text);
}

CWaveView::SView FDrawAudioModiBase::View() const {
  CWaveView::SView v;
  v.beginMs = m_BeginMs;
  v.scaleMs = m_ScaleMs;
  v.width = m_Width;
  v.lengthMs = m_LengthMs;
  v.opened = m_bOpened;
  return v;
}

int FDrawAudioModiBase::TimeOfColumn(int column) const {
  // The time is clamped to [0, L]; an L of 0 leaves it with no upper bound.
  const int t = std::max(0, MsOfColumn(column));
  return m_LengthMs > 0 ? std::min(t, m_LengthMs) : t;
}

void FDrawAudioModiBase::OpenBase(NmMtrlInfo::IMtrlInfo* mtrl) {
  m_Mtrl = mtrl;
  // A null material leaves every pointer null and L at 0.
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
  m_LengthMs = m_Fixed ? std::max(0, m_Fixed->GetAudioDurMs()) : 0;
  m_bPlaying = false;
  m_PlayColumn = m_PlayColumnDrawn = -1;
  m_bMouseVisible = false;
  m_MouseColumn = m_MouseColumnDrawn = -1;
  // -1 makes the first timer tick always draw.
  m_PeakChunksSeen = -1;
}

void FDrawAudioModiBase::CloseBase() {
  mPeakTimer->stop();
  m_bOpened = false;
  m_bPlaying = false;
  m_LengthMs = 0;
  // A B of -1 makes DrawImages return early until a new begin is set.
  m_BeginMs = -1;
  m_DisplayPixmap = QPixmap();
  m_BackPixmap = QPixmap();
  update();
}

void FDrawAudioModiBase::ResizeParts(int width, int height) { m_WaveBase.SetSize(width, height); }

void FDrawAudioModiBase::ComputeAll() {
  m_WaveBase.ComputeWave(m_BeginMs, m_ScaleMs);
  if (!m_WaveBase.WaveComplete()) m_WaveBase.RequestMissing();
  if (m_WaveBase.PeakBuilding() && !mPeakTimer->isActive()) mPeakTimer->start();
}

void FDrawAudioModiBase::DrawImages(int level) {
  if (!m_bOpened || m_Width <= 0 || m_Height <= 0 || m_BeginMs < 0) return;
  // New pictures (after a resize) hold no waveform yet.
  if (m_bPicturesStale) level = kDraw_All;
  if (level == kDraw_All) {
    m_bPicturesStale = false;
    Trace(0, "DrawImages", "All\n");
    ComputeAll();
  }
  // Both All and Sel reach this step.
  if (level <= kDraw_Sel) {
    Trace(0, "DrawImages", "Sel\n");
    // ComposeSel fills a W x H 32-bit buffer, and the QImage wraps it with a stride of W x 4
    // bytes, so the buffer must stay alive and unresized while the image is used.
    m_Pixels.resize(static_cast<size_t>(m_Width) * m_Height);
    ComposeSel();
    QImage image(reinterpret_cast<uchar*>(m_Pixels.data()), m_Width, m_Height, m_Width * 4,
                 QImage::Format_RGB32);
    {
      // The painter's scope ends before fromImage, so all drawing is finished first.
      QPainter painter(&image);
      painter.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
      for (const SGridColumn& g : CalcTimeGrid(m_ScaleMs, m_BeginMs, m_Width))
        painter.drawLine(g.x, 0, g.x, m_Height);
      DrawSelMarks(painter);
      if (m_WaveBase.PeakBuilding()) {
        QFont font = painter.font();
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, m_Width - 4, m_Height - 2), Qt::AlignRight | Qt::AlignBottom,
                         tr("Building the waveform: %1%").arg(m_WaveBase.PeakProgress()));
      }
    }
    m_DisplayPixmap = QPixmap::fromImage(image);
    // The copy keeps the background untouched, so cursor columns can be restored from it.
    m_BackPixmap = m_DisplayPixmap.copy();
    // A fresh pixmap has no cursor lines to erase.
    m_PlayColumnDrawn = m_MouseColumnDrawn = -1;
  }
  Trace(0, "DrawImages", "Cur\n");
  DrawCursors();
  update();
}

void FDrawAudioModiBase::DrawCursors() {
  if (m_DisplayPixmap.isNull()) return;
  // A hidden cursor, or one outside the strip, becomes -1.
  const int play = m_bPlaying && m_PlayColumn >= 0 && m_PlayColumn < m_Width ? m_PlayColumn : -1;
  const int mouse = m_bMouseVisible && m_MouseColumn >= 0 && m_MouseColumn < m_Width ? m_MouseColumn : -1;
  QPainter painter(&m_DisplayPixmap);
  // The old columns come back from the background.
  for (const int old : {m_PlayColumnDrawn, m_MouseColumnDrawn})
    if (old >= 0 && old != play && old != mouse)
      painter.drawPixmap(old, 0, m_BackPixmap, old, 0, 1, m_Height);
  if (play >= 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(play, 0, play, m_Height);
  }
  if (mouse >= 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(mouse, 0, mouse, m_Height);
  }
  // These columns are remembered so the next call can erase them.
  m_PlayColumnDrawn = play;
  m_MouseColumnDrawn = mouse;
}

void FDrawAudioModiBase::SetMouseLine(bool visible, int column) {
  // An unchanged state does no drawing.
  if (visible == m_bMouseVisible && column == m_MouseColumn) return;
  m_bMouseVisible = visible;
  m_MouseColumn = column;
  DrawImages(kDraw_Cur);
}

bool FDrawAudioModiBase::SetBegin(int beginMs) {
  // Returns whether B moved, so ShowBegin can still draw at the requested level when it did not.
  if (beginMs == m_BeginMs) return false;
  m_BeginMs = beginMs;
  DrawImages(kDraw_All);
  emit sigBeginTimeChanged(m_BeginMs);
  return true;
}

void FDrawAudioModiBase::ShowBegin(int beginMs, int level) {
  // A successful SetBegin has already drawn at the All level.
  if (!SetBegin(beginMs)) DrawImages(level);
}

void FDrawAudioModiBase::PlayTo(int a_State, int a_Ms) {
  switch (a_State) {
    case kPlayTo_Start:
      m_bPlaying = true;
      break;
    case kPlayTo_Stop:
      m_bPlaying = false;
      DrawImages(kDraw_Cur);
      break;
    case kPlayTo_Pos: {
      // Positions count only after a Start, and an S of 0 would divide by zero.
      if (!m_bPlaying || m_ScaleMs <= 0) return;
      const int begin = CWaveView::PlayBegin(a_Ms, View(), ClampRule());
      // Example: B = 0, S = 20, W = 500 and a_Ms = 12000 lies outside [0, 10000], so the begin
      // becomes the clamped 12000 and the play line goes to column 0.
      m_PlayColumn = (a_Ms - begin) / m_ScaleMs;
      ShowBegin(begin, kDraw_Cur);
      break;
    }
    default:
      break;
  }
}

void FDrawAudioModiBase::mPeakTimer_timeout() {
  if (!m_bOpened) {
    mPeakTimer->stop();
    return;
  }
  const bool building = m_WaveBase.PeakBuilding();
  const int ready = m_WaveBase.PeakChunksReady();
  // The timer stops when building ends, but one last All draw still follows.
  if (!building) mPeakTimer->stop();
  // With no new chunks while building, there is nothing to redraw.
  if (ready == m_PeakChunksSeen && building) return;
  m_PeakChunksSeen = ready;
  // Peaks arrived: the strip fills in what it missed, or only its progress.
  DrawImages(!m_WaveBase.WaveComplete() || !building ? kDraw_All : kDraw_Sel);
}

void FDrawAudioModiBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A closed widget, or one with no picture, is filled with the window colour.
  if (m_bOpened && !m_DisplayPixmap.isNull())
    painter.drawPixmap(0, 0, m_DisplayPixmap);
  else
    painter.fillRect(rect(), palette().window());
}

void FDrawAudioModiBase::resizeEvent(QResizeEvent* ev) {
  QWidget::resizeEvent(ev);
  m_Width = width();
  m_Height = height();
  ResizeParts(m_Width, m_Height);
  // Stale pictures force the next DrawImages to the All level, whatever level is asked for.
  m_bPicturesStale = true;
  if (m_bOpened) ShowActive();
}

void FDrawAudioModiBase::leaveEvent(QEvent* ev) {
  QWidget::leaveEvent(ev);
  // Leaving the widget hides the mouse line.
  SetMouseLine(false, -1);
}

}  // namespace NmDisplayAudio::NmComm
