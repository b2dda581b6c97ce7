#pragma once
// The waveform of a short piece of PCM (a dialogue, a recording) across the
// widget's width: columns of CAudioDrawColumns, each shown by its first sample
// and joined by lines. It draws at once (DrawAll(true)) or as the data arrives
// (DrawAll(false): a 20 ms timer draws what came); FinishDraw draws what is
// there and ends the drawing. A resize or a new scale redraws from the stored
// PCM. Over the picture: a play line (only once the drawing is complete) and a
// selection, both placed through Mapping().
//
// States: 0 no format, 1 empty or waiting, 2 drawing as data arrives,
// 3 complete.
// Threads: everything on the event thread except AddData, which may be called
// from any thread (a recorder's delivery thread): it only appends to the
// store, which has its own lock.

#include <QImage>
#include <QWidget>
#include <memory>

#include "display/waveform/CAudioDrawColumns.h"
#include "display/waveform/CTimeToPixels.h"
#include "playback/ExpDataBufMem.h"

class QTimer;

namespace NmDisplayAudio::NmComm {

class FAudioDraw : public QWidget {
  Q_OBJECT
 public:
  enum EState { kState_NoFormat = 0, kState_Idle = 1, kState_Drawing = 2, kState_Complete = 3 };
  static constexpr int kDefaultScale = 39;

  explicit FAudioDraw(QWidget* parent = nullptr);
  ~FAudioDraw() override;

  // A new empty store for PCM of this format.
  void SetFormat(int rate, int channels, int bits);
  // Empties the store; the next drawing shows lengthMs across the width.
  void Reset(int lengthMs);
  // Empties the store and the picture; the length is kept.
  void Clear();
  // Appends PCM (any thread).
  void AddData(const char* data, int bytes);
  void DrawAll(bool now);
  void FinishDraw();
  void SetScale(int scale);
  int Scale() const { return m_Scale; }

  // A play line at posMs when 0 < x < width; nothing until complete.
  void SeekPlayPos(int posMs);
  void RemovePlayLine();
  int PlayLineX() const { return m_PlayLineX; }
  // A highlighted time range (ms from the start of the PCM).
  void SetSelection(int beginMs, int endMs);
  void ClearSelection();

  int State() const { return m_State; }
  int LengthMs() const { return m_LengthMs; }
  CTimeToPixels Mapping() const { return CTimeToPixels(0, m_LengthMs, width()); }
  const CAudioDrawColumns& Columns() const { return m_Columns; }
  int ColumnsDrawn() const { return m_Column; }
  // The waveform without the play line and the selection.
  const QImage& Picture() const { return m_Image; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void mDrawTimer_Tick();

 private:
  // A fresh picture and the store from its first byte, drawn as far as it goes.
  void Redraw();
  void DrawAvailable();

  QTimer* mDrawTimer;
  std::unique_ptr<NmDataBuf::CExpDataBufMem> m_Store;
  CAudioDrawColumns m_Columns;
  QImage m_Image;
  QByteArray m_ColumnBuf;
  int m_Rate = 0, m_Channels = 0, m_Bits = 0;
  int m_LengthMs = 0;
  int m_Scale = kDefaultScale;
  int m_State = kState_NoFormat;
  int m_Column = 0;
  QPointF m_Prev;
  int m_PlayLineX = -1;
  int m_SelBeginMs = -1, m_SelEndMs = -1;
};

}  // namespace NmDisplayAudio::NmComm
