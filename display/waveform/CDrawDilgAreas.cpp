/*
 * Turns dialogue times into column ranges on a strip, per-column looks packed into runs, and
 * per-column hit lists for clicks. VisibleDilgs finds the visible dialogues by bisection through a
 * time accessor. DilgLookRuns and CDrawDilgAreas::Update paint one look per column, and RunsOf
 * merges equal neighbouring columns. Update also fills m_Hits, which HitTest reads to choose one
 * part by priority, so all derived vectors are rebuilt only when Update runs again.
 */
#include "display/waveform/CDrawDilgAreas.h"

#include <algorithm>
#include <cstdlib>

#include "material/facade/IMtrlInfo.h"

namespace NmPlay::NmDrawAudio {

// The lambda captures fixed by reference, so the returned function must not outlive it.
FnDilgMs DilgMsOf(const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  return [&fixed](int i) { return SDrawDilgMs{fixed.getDilgBeginMs(i), fixed.getDilgEndMs(i)}; };
}

namespace {

// Both ends are inclusive: with B 1000, S 20 and W 100, the window is [1000, 3000].
bool InWindow(int ms, const SDrawStrip& strip) { return strip.beginMs <= ms && ms <= strip.EndMs(); }
bool Visible(const SDrawDilgMs& d, const SDrawStrip& strip) {
  return InWindow(d.beginMs, strip) || InWindow(d.endMs, strip);
}

// ColumnOf truncates toward zero, so begin 990 with B 1000 and S 20 gives column 0, not -1;
// columns can still lie below 0 or beyond W.
SDrawDilgArea AreaOf(int i, const SDrawDilgMs& d, const SDrawStrip& strip) {
  SDrawDilgArea a;
  a.x1 = strip.ColumnOf(d.beginMs);
  a.x2 = strip.ColumnOf(d.endMs);
  a.dilgIndx = i;
  return a;
}

// Marks columns [first, end) clamped to [0, width] with look.
void Paint(std::vector<int>& looks, int first, int end, int look) {
  const int width = static_cast<int>(looks.size());
  first = std::clamp(first, 0, width);
  end = std::clamp(end, 0, width);
  for (int x = first; x < end; ++x) looks[static_cast<size_t>(x)] = look;
}

// Example: looks {0, 0, 1, 1, 0} give runs {0, 0, 2}, {1, 2, 4} and {0, 4, 5}; no columns give no
// runs.
std::vector<SDrawLookRun> RunsOf(const std::vector<int>& looks) {
  std::vector<SDrawLookRun> runs;
  for (int x = 0; x < static_cast<int>(looks.size()); ++x) {
    const int look = looks[static_cast<size_t>(x)];
    if (runs.empty() || runs.back().look != look)
      runs.push_back({look, x, x + 1});
    else
      runs.back().end = x + 1;
  }
  return runs;
}

}  // namespace

// The bisection step relies on dialogues ordered by time and stops after 30 halvings. Zero or
// negative count, W or S yields no areas.
std::vector<SDrawDilgArea> VisibleDilgs(int count, const FnDilgMs& dilgMs, const SDrawStrip& strip) {
  std::vector<SDrawDilgArea> areas;
  if (count <= 0 || strip.width <= 0 || strip.scaleMs <= 0) return areas;
  int lo = 0, hi = count, found = -1;
  for (int halving = 0; halving < 30 && lo < hi; ++halving) {
    const int mid = lo + (hi - lo) / 2;
    const SDrawDilgMs d = dilgMs(mid);
    if (Visible(d, strip)) {
      found = mid;
      break;
    }
    if (d.beginMs > strip.EndMs())
      hi = mid;  // the window lies before it
    else
      lo = mid + 1;  // it ends before the window (or covers it)
  }
  if (found < 0) return areas;
  // Widening stops at the first neighbour that is not visible.
  int first = found, last = found;
  while (first > 0 && Visible(dilgMs(first - 1), strip)) --first;
  while (last + 1 < count && Visible(dilgMs(last + 1), strip)) ++last;
  for (int i = first; i <= last; ++i) areas.push_back(AreaOf(i, dilgMs(i), strip));
  return areas;
}

std::vector<SDrawLookRun> DilgLookRuns(const std::vector<SDrawDilgArea>& areas, int width) {
  // Here x2 is exclusive and clamped to W, so the end column itself keeps the gap look.
  std::vector<int> looks(static_cast<size_t>(std::max(0, width)), kLook_Gap);
  for (const SDrawDilgArea& a : areas) Paint(looks, std::max(a.x1, 0), std::min(a.x2, width), kLook_Dilg);
  return RunsOf(looks);
}

void CDrawDilgAreas::Clear() {
  m_Areas.clear();
  m_Runs.clear();
  m_Hits.clear();
  m_Width = 0;
}

void CDrawDilgAreas::Update(int count, const FnDilgMs& dilgMs, const SDrawStrip& strip,
                            const SActive& active) {
  m_Width = std::max(0, strip.width);
  m_Areas = VisibleDilgs(count, dilgMs, strip);
  // Only the existing dialogue whose index matches the active one is marked active.
  for (SDrawDilgArea& a : m_Areas) a.active = active.kind == kArea_Dilg && a.dilgIndx == active.dilgIndx;
  if (active.hasNewSel) {
    // The new selection has index -1 and is appended last, so its hits come last in each column.
    SDrawDilgArea sel = AreaOf(-1, {active.newSelBeginMs, active.newSelEndMs}, strip);
    sel.kind = kArea_NewSel;
    sel.active = active.kind == kArea_NewSel;
    m_Areas.push_back(sel);
  }

  // Active areas are painted after the dialogue look, so they win where areas overlap.
  std::vector<int> looks(static_cast<size_t>(m_Width), kLook_Gap);
  for (const SDrawDilgArea& a : m_Areas) Paint(looks, a.x1, a.x2, kLook_Dilg);
  for (const SDrawDilgArea& a : m_Areas)
    if (a.active) Paint(looks, a.x1, a.x2, kLook_Active);
  m_Runs = RunsOf(looks);

  // Example with 5 edge columns and an area from 10 to 40: the begin covers 5 to 15, the end 35 to
  // 45 and the inside 15 to 35. Columns 15 and 35 hold both an edge and the inside, and the inside
  // is empty when x2 - x1 < 10.
  m_Hits.assign(static_cast<size_t>(m_Width), {});
  auto cover = [this](int from, int to, const SDrawDilgArea& a, int part) {
    // Only the columns of the strip: an edge off the strip takes none.
    from = std::max(from, 0);
    to = std::min(to, m_Width - 1);
    for (int x = from; x <= to; ++x)
      m_Hits[static_cast<size_t>(x)].push_back({part, a.kind, a.active, a.dilgIndx, a.x1, a.x2});
  };
  for (const SDrawDilgArea& a : m_Areas) {
    cover(a.x1 - kEdgeColumns, a.x1 + kEdgeColumns, a, kPart_Begin);
    cover(a.x2 - kEdgeColumns, a.x2 + kEdgeColumns, a, kPart_End);
    cover(a.x1 + kEdgeColumns, a.x2 - kEdgeColumns, a, kPart_Inside);
  }
}

// Out-of-range columns get a static empty list, so callers always receive a valid reference.
const std::vector<SDrawAreaHit>& CDrawDilgAreas::HitsAt(int x) const {
  static const std::vector<SDrawAreaHit> kNone;
  if (x < 0 || x >= static_cast<int>(m_Hits.size())) return kNone;
  return m_Hits[static_cast<size_t>(x)];
}

SDrawAreaHit CDrawDilgAreas::HitTest(int x) const {
  const std::vector<SDrawAreaHit>& hits = HitsAt(x);
  if (hits.empty()) return SDrawAreaHit();
  if (hits.size() == 1) return hits.front();
  std::vector<const SDrawAreaHit*> edges;
  for (const SDrawAreaHit& h : hits)
    if (h.part == kPart_Begin || h.part == kPart_End) edges.push_back(&h);
  if (edges.empty()) {
    for (const SDrawAreaHit& h : hits)
      if (h.part == kPart_Inside) return h;
    return SDrawAreaHit();
  }
  if (edges.size() == 1) return *edges.front();
  for (const SDrawAreaHit* h : edges)
    if (h->active) return *h;
  const SDrawAreaHit* nearest = nullptr;
  int best = 1000;
  for (const SDrawAreaHit* h : edges) {
    // Example: at x 12, the begin of area [10, 40] scores 2, while the end of area [-20, 8] scores
    // 4 + 10 because 12 lies outside that area, so the begin is chosen.
    int dist = std::abs(x - (h->part == kPart_Begin ? h->x1 : h->x2));
    if (x < h->x1 || x > h->x2) dist += 10;
    if (dist < best) {
      best = dist;
      nearest = h;
    }
  }
  return nearest ? *nearest : SDrawAreaHit();
}

}  // namespace NmPlay::NmDrawAudio
