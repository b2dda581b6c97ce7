/*
 * Turns dialogue areas and delimiter marks, already given in strip columns, into plain lists of
 * lines, triangles and captions. Any mark whose column lies outside [0, width) adds nothing. Begin
 * and end columns are gathered in sets, and touching begin/end pairs get an extra line appended
 * after all the others so it lies on top.
 */
#include "display/waveform/DrawMarkShapes.h"

#include <cstdlib>
#include <set>

namespace NmPlay::NmDrawAudio {

SMarkShapes DilgMarkShapes(const std::vector<SDrawDilgArea>& areas, int width, int height) {
  SMarkShapes s;
  std::set<int> begins, ends;
  for (const SDrawDilgArea& a : areas) {
    const int x1 = a.x1, x2 = a.x2, h = height;
    // Begin and end are tested separately, so an area cut by the strip's edge shows only its
    // visible side.
    if (0 <= x1 && x1 < width) {
      const QColor c = BeginMarkColor();
      s.lines.push_back({{x1, 0}, {x1, h}, 2, c});
      // Begin triangles point right and end triangles point left, at the top row and at the bottom
      // row h - 1.
      s.triangles.push_back({{x1, 0}, {x1 + 10, 0}, {x1, 10}, c});
      s.triangles.push_back({{x1, h - 1}, {x1 + 10, h - 1}, {x1, h - 11}, c});
      const QString text = a.kind == kArea_NewSel ? QString("New") : QString("No.%1").arg(a.dilgIndx);
      s.captions.push_back({text, c, {x1 + 6, 12}, QRect(), 0});
      begins.insert(x1);
    }
    if (0 <= x2 && x2 < width) {
      const QColor c = EndMarkColor();
      s.lines.push_back({{x2, 0}, {x2, h}, 2, c});
      s.triangles.push_back({{x2, 0}, {x2 - 11, 0}, {x2, 11}, c});
      s.triangles.push_back({{x2, h - 1}, {x2 - 11, h - 1}, {x2, h - 12}, c});
      ends.insert(x2);
    }
  }
  // Every begin is compared with every end; the set keeps each meeting column once.
  std::set<int> meet;
  for (const int b : begins)
    for (const int e : ends) {
      if (b == e) meet.insert(b);
      // Example: an end at 100 and a begin at 101 recolour both columns.
      if (std::abs(b - e) == 1) {
        meet.insert(b);
        meet.insert(e);
      }
    }
  for (const int x : meet) s.lines.push_back({{x, 0}, {x, height}, 2, MeetMarkColor()});
  return s;
}

SMarkShapes DlmtMarkShapes(const std::vector<SDrawDlmtMark>& marks, int width, int height) {
  SMarkShapes s;
  const int h = height;
  for (const SDrawDlmtMark& m : marks) {
    const int x = m.x;
    if (x < 0 || x >= width) continue;
    const QColor c = m.selected ? SelDlmtColor() : DlmtColor();
    s.lines.push_back({{x, 0}, {x, h}, 2, c});
    // Ticks at -3 and +2 reach a quarter of the height from each edge; the ones at -5 and +4 reach
    // an eighth.
    for (const int dx : {-3, 2}) {
      s.lines.push_back({{x + dx, 0}, {x + dx, h / 4}, 1, c});
      s.lines.push_back({{x + dx, 3 * h / 4}, {x + dx, h}, 1, c});
    }
    for (const int dx : {-5, 4}) {
      s.lines.push_back({{x + dx, 0}, {x + dx, h / 8}, 1, c});
      s.lines.push_back({{x + dx, 7 * h / 8}, {x + dx, h}, 1, c});
    }
    const QColor red = DlmtCaptionColor();
    if (m.kind == kDlmt_Exist) {
      // The paragraph after the delimiter is captioned to its right and the one before it to its
      // left.
      s.captions.push_back({QString("No.%1").arg(m.prgpIndx + 2), red, QPoint(),
                            QRect(QPoint(x + 6, h - 18), QPoint(x + 29, h - 7)), Qt::AlignLeft});
      s.captions.push_back({QString("No.%1").arg(m.prgpIndx + 1), red, QPoint(),
                            QRect(QPoint(x - 30, h - 18), QPoint(x - 7, h - 7)), Qt::AlignRight});
    } else if (m.kind == kDlmt_New) {
      s.captions.push_back({QString("New"), red, QPoint(), QRect(x - 12, h - 18, 24, 16), Qt::AlignCenter});
    }
  }
  return s;
}

}  // namespace NmPlay::NmDrawAudio
