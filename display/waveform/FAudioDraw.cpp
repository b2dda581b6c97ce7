/*
 * Stores PCM in a growing buffer and draws it into an off-screen image, one column at a time,
 * joining each column's first sample to the previous point. m_State gates everything: without a
 * format nothing is drawn, DrawAll moves to drawing, and DrawAvailable marks the picture complete
 * once the last column is in. Redraw rebuilds the image and rewinds the store, so a resize or a
 * scale change replays the stored PCM. paintEvent lays the selection and the play line over the
 * image.
 */
#include "display/waveform/FAudioDraw.h"

#include <QPainter>
#include <QTimer>

#include "foundation/dbglog/DbgLog.h"

namespace NmDisplayAudio::NmComm {

namespace {
const QColor kBackground(200, 200, 200);
const QColor kWave(87, 166, 82);
const QColor kPlayLine(255, 0, 0);
const QColor kSelection(73, 140, 211, 90);
}  // namespace

FAudioDraw::FAudioDraw(QWidget* parent) : QWidget(parent), mDrawTimer(new QTimer(this)) {
  mDrawTimer->setSingleShot(true);
  mDrawTimer->setInterval(20);
  connect(mDrawTimer, &QTimer::timeout, this, &FAudioDraw::mDrawTimer_Tick);
  setMinimumSize(40, 30);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

FAudioDraw::~FAudioDraw() = default;

void FAudioDraw::SetFormat(int rate, int channels, int bits) {
  // Pending timed drawing is cancelled, because the new store and the Idle state start over.
  mDrawTimer->stop();
  m_Rate = rate;
  m_Channels = channels;
  m_Bits = bits;
  m_Store = std::make_unique<NmDataBuf::CExpDataBufMem>(65536, 16);
  m_State = kState_Idle;
  Redraw();
}

void FAudioDraw::Reset(int lengthMs) {
  m_LengthMs = lengthMs;
  Clear();
}

void FAudioDraw::Clear() {
  mDrawTimer->stop();
  if (m_Store) m_Store->Clear();
  // NoFormat is kept, so DrawAll stays ignored until SetFormat.
  if (m_State != kState_NoFormat) m_State = kState_Idle;
  m_PlayLineX = -1;
  Redraw();
}

void FAudioDraw::AddData(const char* data, int bytes) {
  if (m_Store && bytes > 0) m_Store->Write(data, bytes);
}

void FAudioDraw::DrawAll(bool now) {
  if (m_State == kState_NoFormat) return;
  m_State = kState_Drawing;
  if (now) {
    DrawAvailable();
  } else {
    // The timer is single-shot; the tick re-arms it while drawing goes on, which gives a poll
    // every 20 ms.
    mDrawTimer->start();
  }
}

void FAudioDraw::FinishDraw() {
  if (m_State == kState_NoFormat) return;
  mDrawTimer->stop();
  DrawAvailable();
  m_State = kState_Complete;
  update();
}

void FAudioDraw::mDrawTimer_Tick() {
  if (m_State != kState_Drawing) return;
  DrawAvailable();
  // The timer is re-armed only if DrawAvailable did not reach completion.
  if (m_State == kState_Drawing) mDrawTimer->start();
}

void FAudioDraw::SetScale(int scale) {
  // An unchanged scale skips the full redraw.
  if (scale == m_Scale) return;
  m_Scale = scale;
  Redraw();
}

void FAudioDraw::Redraw() {
  // The size is raised to at least 1 x 1 so the image is never null for a widget with no area yet.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  m_Image = QImage(size, QImage::Format_RGB32);
  m_Image.fill(kBackground);
  m_Column = 0;
  m_Prev = QPointF(0, size.height() / 2);
  // The column layout is rebuilt for the current width only when a format is known.
  if (m_State != kState_NoFormat) m_Columns.Setup(m_LengthMs, m_Rate, m_Channels, m_Bits, size.width());
  if (m_Store) {
    m_Store->Rewind();
    // Only the Drawing and Complete states replay the rewound store; Idle waits for DrawAll.
    if (m_State >= kState_Drawing) DrawAvailable();
  }
  update();
}

void FAudioDraw::DrawAvailable() {
  if (!m_Store || m_LengthMs <= 0) return;
  const int bytes = m_Columns.ColumnBytes();
  // The buffer only grows and is reused for every column.
  if (m_ColumnBuf.size() < bytes) m_ColumnBuf.resize(bytes);
  const int height = m_Image.height();
  QPainter painter(&m_Image);
  painter.setPen(kWave);
  // Only whole columns are read; a partial column stays in the store until more data arrives.
  while (m_Column < m_Columns.ColumnCount() && m_Store->GetSize() >= bytes) {
    m_Store->Read(m_ColumnBuf.data(), bytes);
    const int y = CAudioDrawColumns::Row(CAudioDrawColumns::FirstSample(m_ColumnBuf.constData(), m_Bits),
                                         height, m_Scale);
    // x is the column's right end, so column 0 runs from x = 0 to Step.
    const QPointF next((m_Column + 1) * m_Columns.Step(), y);
    painter.drawLine(m_Prev, next);
    m_Prev = next;
    ++m_Column;
  }
  // Completion stops the timer, so no further tick draws.
  if (m_Column >= m_Columns.ColumnCount()) {
    m_State = kState_Complete;
    mDrawTimer->stop();
  }
  update();
}

void FAudioDraw::SeekPlayPos(int posMs) {
  // No play line is shown while drawing is incomplete.
  if (m_State != kState_Complete) return;
  if (m_PlayLineX >= 0)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Fine, NmDbg::kCat_Player, 0,
                            "NmDisplayAudio::NmComm::FAudioDraw::SeekPlayPos", "restore: %d\n", m_PlayLineX);
  const double x = Mapping().X(posMs);
  // The bounds are strict, so a position at x = 0 or at the right edge shows no line.
  m_PlayLineX = (x > 0 && x < width()) ? static_cast<int>(x) : -1;
  if (m_PlayLineX >= 0)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Fine, NmDbg::kCat_Player, 0,
                            "NmDisplayAudio::NmComm::FAudioDraw::SeekPlayPos", "new: %d\n", m_PlayLineX);
  update();
}

void FAudioDraw::RemovePlayLine() {
  if (m_PlayLineX < 0) return;
  m_PlayLineX = -1;
  update();
}

void FAudioDraw::SetSelection(int beginMs, int endMs) {
  // The ends are put in order, so a selection made backwards works.
  m_SelBeginMs = std::min(beginMs, endMs);
  m_SelEndMs = std::max(beginMs, endMs);
  update();
}

void FAudioDraw::ClearSelection() {
  m_SelBeginMs = m_SelEndMs = -1;
  update();
}

void FAudioDraw::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, m_Image);
  // An empty range draws nothing.
  if (m_SelBeginMs >= 0 && m_SelEndMs > m_SelBeginMs) {
    const CTimeToPixels map = Mapping();
    const double x1 = map.X(m_SelBeginMs), x2 = map.X(m_SelEndMs);
    painter.fillRect(QRectF(x1, 0, x2 - x1, height()), kSelection);
  }
  if (m_PlayLineX >= 0) {
    painter.setPen(kPlayLine);
    painter.drawLine(m_PlayLineX, 0, m_PlayLineX, height());
  }
}

void FAudioDraw::resizeEvent(QResizeEvent*) {
  // The old x no longer fits the new width, and the line stays hidden until the next SeekPlayPos.
  m_PlayLineX = -1;
  Redraw();
}

}  // namespace NmDisplayAudio::NmComm
