#pragma once
// The dialogue part of a thumbnail strip: every pixel column classified like a
// play position (before the first dialogue, in dialogue i, in the gap after
// dialogue i, after the last), then drawn. Build is plain arithmetic; Draw
// paints the table.
// Threads: event thread only (owned by a strip).

#include <vector>

#include "display/thumbnail/ThumbColumns.h"

class QPainter;

namespace NmPlay::NmThumbnail {

// Column types; the values of the play-position types.
enum EnThumbColType {
  kCol_None = -1,
  kCol_BeforeFirst = 0,
  kCol_AfterLast = 1,
  kCol_InDilg = 2,
  kCol_AfterDilg = 3,
};

struct SThumbDilgCol {
  int type = kCol_None;
  int index = -1;  // the dialogue the type refers to
  int ms = 0;      // the column's time
};

class CThumbDrawDilgBase {
 public:
  virtual ~CThumbDrawDilgBase() = default;

  // Classifies width columns at scale: dialogue i covers the columns from its
  // first column up to, not including, its last column (end x s to the
  // nearest), both clamped to the strip.
  void Build(const std::vector<SMsRange>& dilgs, int width, double scale);
  void Clear();

  const std::vector<SThumbDilgCol>& Columns() const { return m_Cols; }
  const std::vector<SMsRange>& Dilgs() const { return m_Dilgs; }
  // The column's entry; kCol_None outside the strip.
  SThumbDilgCol At(int column) const;

  virtual void Draw(QPainter& painter, int height) const = 0;

 protected:
  // The first column of a dialogue: begin x s to the nearest, or truncated.
  virtual bool TruncatesBegin() const = 0;
  // Whether the columns outside dialogues get types 0, 1 and 3.
  virtual bool ClassifiesGaps() const = 0;

 private:
  std::vector<SMsRange> m_Dilgs;
  std::vector<SThumbDilgCol> m_Cols;
};

// Learning strips: dialogue columns in light blue, the others light grey.
class CThumbDrawDilgLrn : public CThumbDrawDilgBase {
 public:
  void Draw(QPainter& painter, int height) const override;

 protected:
  bool TruncatesBegin() const override { return false; }
  bool ClassifiesGaps() const override { return false; }
};

class CThumbDrawDilgLrnDilg : public CThumbDrawDilgLrn {};
class CThumbDrawDilgLrnTime : public CThumbDrawDilgLrn {};

// Modification strips: a purple line over the middle half of each dialogue
// column; every column classified.
class CThumbDrawDilgModi : public CThumbDrawDilgBase {
 public:
  void Draw(QPainter& painter, int height) const override;

 protected:
  bool TruncatesBegin() const override { return true; }
  bool ClassifiesGaps() const override { return true; }
};

class CThumbDrawDilgModiPrgp : public CThumbDrawDilgModi {};

}  // namespace NmPlay::NmThumbnail
