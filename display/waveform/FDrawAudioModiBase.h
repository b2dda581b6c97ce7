#pragma once
// What the two waveform editors' drawing widgets share: the strip's B and S,
// the pixel buffer with the background pixmap (waveform, areas, grid, marks)
// and the display pixmap (background plus the play cursor and the mouse
// line), the three redraw levels ("All", "Sel", "Cur"), following playback and
// the waveform peaks that arrive while the material's peak file is built (the
// strip shows what is there and a progress text, and fills in by itself).
// Threads: event thread only.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "display/waveform/CDrawAudioPictures.h"
#include "display/waveform/CWaveView.h"

class QTimer;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmDisplayAudio::NmComm {

class FDrawAudioModiBase : public QWidget {
  Q_OBJECT
 public:
  enum EnDrawLevel { kDraw_All = 0, kDraw_Sel = 1, kDraw_Cur = 2 };
  enum EnPlayTo { kPlayTo_Start = 0, kPlayTo_Stop = 1, kPlayTo_Pos = 2 };

  ~FDrawAudioModiBase() override;

  int BeginMs() const { return m_BeginMs; }
  int ScaleMs() const { return m_ScaleMs; }
  int LengthMs() const { return m_LengthMs; }
  bool IsOpened() const { return m_bOpened; }
  // The strip's columns (W).
  int Columns() const { return m_Width; }
  // The picture shown: background plus the cursors.
  const QPixmap& DisplayPixmap() const { return m_DisplayPixmap; }
  // Whether every column of the strip has its peaks (none missing while the
  // material's peak file is still being built).
  bool WaveComplete() const;
  // The share of the material's peak file built, 0..100.
  int PeakProgress() const;
  // Scale S (ms per column) from the zoom.
  virtual void SetScale(int a_ScaleMs) = 0;
  // Moves B to t (clamped) and redraws everything when B changed.
  virtual void ScrollTo(int a_BeginMs) = 0;
  void PlayTo(int a_State, int a_Ms);
  // Where the waveform peaks are kept between runs (a folder ending with a
  // separator); empty reads the audio directly. Default: the writable
  // folder's "tmp/peaks/".
  static void SetPeakFolder(const QString& folder);
  static QString PeakFolder();

 signals:
  void sigBeginTimeChanged(int a_BeginTimeMs);
  void sigScrollingStts(bool a_bInScrolling);

 protected:
  FDrawAudioModiBase(QWidget* parent, NmPlay::NmDrawAudio::CDrawAudioBase& wave);

  // The looks and marks of the drawing widget, drawn at level "Sel".
  virtual void ComposeSel() = 0;
  virtual void DrawSelMarks(QPainter& painter) = 0;
  // Level "All" before "Sel": recompute the waveform (and delimiters).
  virtual void ComputeAll();
  // Shows the active item again (after a resize or a new scale).
  virtual void ShowActive() = 0;
  virtual CWaveView::EClamp ClampRule() const = 0;

  void DrawImages(int level);
  // Sets B and redraws when it changes; answers whether it changed.
  bool SetBegin(int beginMs);
  CWaveView::SView View() const;
  int MsOfColumn(int column) const { return m_BeginMs + column * m_ScaleMs; }
  // The time of a column for the mouse: within [0, L].
  int TimeOfColumn(int column) const;
  // The strip's pixels (W x H) that ComposeSel fills.
  uint32_t* Pixels() { return m_Pixels.data(); }
  void SetMouseLine(bool visible, int column);
  void OpenBase(NmMtrlInfo::IMtrlInfo* mtrl);
  void CloseBase();
  // Logs text under this class's name and the operation, as "Class::func".
  void Trace(int level, const char* func, const char* text) const;
  // Sizes the pictures of the subclass (the waveform's by default).
  virtual void ResizeParts(int width, int height);
  // Redraws at the new B, or at least at the given level.
  void ShowBegin(int beginMs, int level);

  void paintEvent(QPaintEvent* ev) override;
  void resizeEvent(QResizeEvent* ev) override;
  void leaveEvent(QEvent* ev) override;

  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  int m_LengthMs = 0;
  bool m_bOpened = false;
  int m_ScaleMs = 20;
  int m_BeginMs = -1;
  int m_Width = 0;
  int m_Height = 0;

 private:
  void mPeakTimer_timeout();
  void DrawCursors();

  NmPlay::NmDrawAudio::CDrawAudioBase& m_WaveBase;
  QTimer* mPeakTimer;
  int m_PeakChunksSeen = -1;
  bool m_bPicturesStale = true;
  bool m_bPlaying = false;
  int m_PlayColumn = -1;
  int m_PlayColumnDrawn = -1;
  bool m_bMouseVisible = false;
  int m_MouseColumn = -1;
  int m_MouseColumnDrawn = -1;
  std::vector<uint32_t> m_Pixels;
  QPixmap m_BackPixmap;
  QPixmap m_DisplayPixmap;
};

}  // namespace NmDisplayAudio::NmComm
