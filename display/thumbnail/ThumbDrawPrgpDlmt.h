#pragma once
// The delimiter part of a thumbnail strip: the columns of the paragraph
// delimiters (the ends of paragraphs 0 ... count-2), drawn 2 pixels wide from
// their column rightwards; the paragraph strip adds a per-column hit table.
// Threads: event thread only (owned by a strip).

#include <vector>

#include "display/thumbnail/ThumbColumns.h"

class QPainter;

namespace NmPlay::NmThumbnail {

struct SThumbDlmt {
  int prgp = -1;  // the paragraph the delimiter ends
  int ms = 0;
  int column = 0;
};

class CThumbDrawPrgpDlmtBase {
 public:
  virtual ~CThumbDrawPrgpDlmtBase() = default;

  // dlmtMs[p]: the end of paragraph p.
  virtual void Build(const std::vector<int>& dlmtMs, int width, double scale);
  virtual void Clear();
  const std::vector<SThumbDlmt>& Dlmts() const { return m_Dlmts; }

  // Blue, 2 pixels wide over the height, with a short mark near the bottom;
  // the delimiter of selectedPrgp (or none for -1) in magenta.
  void Draw(QPainter& painter, int height, int selectedPrgp = -1) const;

 protected:
  int m_Width = 0;

 private:
  std::vector<SThumbDlmt> m_Dlmts;
};

// Learning and dialogue strips.
class CThumbDrawPrgpDlmt : public CThumbDrawPrgpDlmtBase {};

// What a column of the paragraph strip stands for: a delimiter (type 1,
// the paragraph it ends, its ms) or a place for a new one (type 2, the
// paragraph before the column's time, -1 for none, the column's time).
struct SThumbDlmtHit {
  int type = 0;
  int prgp = -1;
  int ms = 0;
  bool selected = false;
};

class CThumbDrawPrgpDlmtModi : public CThumbDrawPrgpDlmtBase {
 public:
  void Build(const std::vector<int>& dlmtMs, int width, double scale) override;
  void Clear() override;

  // Marks the delimiter of prgp selected (-1: none).
  void SetSelected(int prgp);
  // The column's entry; type 0 outside the strip.
  SThumbDlmtHit HitAt(int column) const;

 private:
  std::vector<SThumbDlmtHit> m_Hits;
};

}  // namespace NmPlay::NmThumbnail
