#pragma once
// The dialogue overlay of the waveform editors' strips, without pixels: which
// dialogues a strip of W columns from B ms at S ms per column shows, the areas
// of the dialogue editor (existing dialogues and the new selection) with the
// look of every column and, per column, the parts of the areas a click there
// can take (begin edge, end edge, inside), and the choice among them.
// A column x stands for B + x S; a time t lies at column (t - B) / S, integer
// division truncating towards 0.
// Threads: event thread (it reads the material).

#include <functional>
#include <vector>

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

namespace NmPlay::NmDrawAudio {

struct SDrawDilgMs {
  int beginMs = 0;
  int endMs = 0;
};
// Dialogue i's times; the dialogue count goes beside it.
using FnDilgMs = std::function<SDrawDilgMs(int)>;
FnDilgMs DilgMsOf(const NmMtrlInfo::IMtrlInfoFixed& fixed);

// The strip: W columns from B ms, S ms per column.
struct SDrawStrip {
  int beginMs = -1;  // B
  int scaleMs = 20;  // S
  int width = 0;     // W
  int EndMs() const { return beginMs + scaleMs * width; }
  int ColumnOf(int ms) const { return scaleMs > 0 ? (ms - beginMs) / scaleMs : 0; }
  int MsOf(int column) const { return beginMs + column * scaleMs; }
};

enum EDrawAreaKind { kArea_Dilg = 0, kArea_NewSel = 1, kArea_None = 2 };
enum EDrawAreaPart { kPart_Begin = 0, kPart_End = 1, kPart_Inside = 2, kPart_Nothing = 3 };
enum EDrawLook { kLook_Gap = 0, kLook_Dilg = 1, kLook_Active = 2 };

struct SDrawDilgArea {
  int x1 = 0;
  int x2 = 0;
  int dilgIndx = -1;      // -1 for the new selection
  int kind = kArea_Dilg;  // EDrawAreaKind
  bool active = false;
};

// Columns first ... end - 1 take the picture of look.
struct SDrawLookRun {
  int look = kLook_Gap;
  int first = 0;
  int end = 0;
  bool operator==(const SDrawLookRun& o) const { return look == o.look && first == o.first && end == o.end; }
};

struct SDrawAreaHit {
  int part = kPart_Nothing;  // EDrawAreaPart
  int kind = kArea_None;
  bool active = false;
  int dilgIndx = -1;
  int x1 = 0;
  int x2 = 0;
};

// The visible dialogues: those whose begin or end lies in [B, B + W S] (both
// inclusive), found by bisection from the middle of the dialogues and widened
// to both sides while they stay visible. A dialogue covering the whole window
// with both ends outside it is not found.
std::vector<SDrawDilgArea> VisibleDilgs(int count, const FnDilgMs& dilgMs, const SDrawStrip& strip);

// The paragraph editor's picture: the dialogue look on [max(x1, 0), min(x2, W))
// of every visible dialogue, the gap look elsewhere.
std::vector<SDrawLookRun> DilgLookRuns(const std::vector<SDrawDilgArea>& areas, int width);

// The dialogue editor's areas.
class CDrawDilgAreas {
 public:
  static constexpr int kEdgeColumns = 5;  // an edge takes 5 columns to each side

  // The active position (kind 0 existing dialogue, 1 new selection, 2 a time)
  // and the new selection, if one exists.
  struct SActive {
    int kind = kArea_None;
    int dilgIndx = -1;
    bool hasNewSel = false;
    int newSelBeginMs = -1;
    int newSelEndMs = -1;
  };
  void Update(int count, const FnDilgMs& dilgMs, const SDrawStrip& strip, const SActive& active);
  void Clear();

  const std::vector<SDrawDilgArea>& Areas() const { return m_Areas; }
  const std::vector<SDrawLookRun>& LookRuns() const { return m_Runs; }
  // The hits of column x in the order of the areas, each area's begin edge,
  // end edge and inside in this order.
  const std::vector<SDrawAreaHit>& HitsAt(int x) const;
  // The part a click at column x takes: edges before insides; among several
  // edges the one of the active area, else the nearest (an edge seen from
  // outside its area counts 10 columns further); nothing outside the strip.
  SDrawAreaHit HitTest(int x) const;

 private:
  int m_Width = 0;
  std::vector<SDrawDilgArea> m_Areas;
  std::vector<SDrawLookRun> m_Runs;
  std::vector<std::vector<SDrawAreaHit>> m_Hits;
};

}  // namespace NmPlay::NmDrawAudio
