#pragma once
// What the waveform editors draw over the picture for the dialogue areas and
// the paragraph delimiters, as plain shapes (lines, filled triangles, captions
// with their colours), so that the geometry is checked without pixels and a
// painter only has to draw the list in order.
// Threads: any.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "display/waveform/CDrawDilgAreas.h"
#include "display/waveform/CDrawDlmtMarks.h"

namespace NmPlay::NmDrawAudio {

// Mark colours.
inline QColor BeginMarkColor() { return QColor(73, 140, 211); }
inline QColor EndMarkColor() { return QColor(255, 0, 0); }
inline QColor MeetMarkColor() { return QColor(164, 70, 105); }  // the mean of the two
inline QColor SelDlmtColor() { return QColor(255, 0, 255); }
inline QColor DlmtColor() { return QColor(73, 140, 211); }
inline QColor DlmtCaptionColor() { return QColor(255, 0, 0); }

struct SMarkLine {
  QPoint from;
  QPoint to;
  int penWidth = 1;
  QColor color;
};
struct SMarkTriangle {
  QPoint a, b, c;
  QColor color;
};
// Text in the painter's font at 8 points: at a baseline point (rect empty), or
// aligned in rect.
struct SMarkCaption {
  QString text;
  QColor color;
  QPoint at;
  QRect rect;
  int align = 0;  // Qt::Alignment flags; 0 with at
};

struct SMarkShapes {
  std::vector<SMarkLine> lines;
  std::vector<SMarkTriangle> triangles;
  std::vector<SMarkCaption> captions;
};

// Dialogue marks of a strip of W x H: a blue begin line with two triangles for
// every area beginning inside the strip, a red end line with two triangles for
// every area ending inside it (pen 2), the caption "No.%1" (or "New" for the
// new selection) at (x1 + 6, 12) in blue; then a begin column equal to an end
// column, or both when they are one apart, drawn again in the mean colour.
SMarkShapes DilgMarkShapes(const std::vector<SDrawDilgArea>& areas, int width, int height);

// Delimiter marks: for each mark inside the strip, magenta when selected, else
// blue, a 2-pixel line over the height and four short 1-pixel lines on each
// side; captions in red: for an existing delimiter the paragraphs on its two
// sides counted from 1 ("No.%1"), for the new one "New".
SMarkShapes DlmtMarkShapes(const std::vector<SDrawDlmtMark>& marks, int width, int height);

}  // namespace NmPlay::NmDrawAudio
