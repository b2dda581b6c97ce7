#pragma once
// The paragraph delimiters on a waveform editor's strip, without pixels: the
// delimiters strictly inside the window, the pending new delimiter of the
// paragraph editor, and per column the mark a click there takes (5 columns to
// each side of a mark; a later mark covers an earlier one).
// Threads: event thread (it reads the material).

#include <functional>
#include <vector>

#include "display/waveform/CDrawDilgAreas.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlay::NmDrawAudio {

enum EDrawDlmtKind { kDlmt_None = 0, kDlmt_Exist = 1, kDlmt_New = 2 };

struct SDrawDlmtMark {
  int kind = kDlmt_None;  // EDrawDlmtKind
  int prgpIndx = -1;
  int ms = -1;
  int x = 0;
  bool selected = false;
};

// The hit of a column: the mark without its column.
struct SDrawDlmtHit {
  int kind = kDlmt_None;
  int prgpIndx = -1;
  int ms = -1;
  bool selected = false;
};

// Paragraph i's end ms (the delimiter after it); the paragraph count goes
// beside it.
using FnDlmtMs = std::function<int(int)>;
FnDlmtMs DlmtMsOf(const NmMtrlInfo::IMtrlInfoModify& modify);

class CDrawDlmtMarks {
 public:
  static constexpr int kHitColumns = 5;

  // The active delimiter (kind 0 none, 1 existing, 2 new) and the paragraph
  // editor's pending new delimiter (hasNew; the dialogue editor has none).
  struct SActive {
    int kind = kDlmt_None;
    int prgpIndx = -1;
    bool hasNew = false;
    int newMs = -1;
  };
  // Delimiters 0 ... prgpCount - 2 at B < t < B + W S.
  void Calc(int prgpCount, const FnDlmtMs& dlmtMs, const SDrawStrip& strip, const SActive& active);
  void Calc(const NmMtrlInfo::IMtrlInfoFixed& fixed, const NmMtrlInfo::IMtrlInfoModify& modify,
            const SDrawStrip& strip, const SActive& active);
  void Clear();

  const std::vector<SDrawDlmtMark>& Marks() const { return m_Marks; }
  // Kind 0 outside the strip and where no mark lies.
  SDrawDlmtHit HitTest(int x) const;

 private:
  std::vector<SDrawDlmtMark> m_Marks;
  std::vector<SDrawDlmtHit> m_Hits;
};

}  // namespace NmPlay::NmDrawAudio
