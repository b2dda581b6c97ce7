/*
 * Places paragraph delimiters on the strip as marks with columns and fills a hit table with one
 * entry per column. Calc reads paragraph end times through an accessor built on the modify
 * interface. HitTest only looks up the table, so Calc must run again after each change of strip or
 * selection.
 */
#include "display/waveform/CDrawDlmtMarks.h"

#include <algorithm>

#include "material/facade/IMtrlInfo.h"

namespace NmPlay::NmDrawAudio {

// The lambda captures modify by reference, and a read that does not return 0 yields -1.
FnDlmtMs DlmtMsOf(const NmMtrlInfo::IMtrlInfoModify& modify) {
  return [&modify](int prgp) {
    int ms = -1;
    return modify.getPrgpEndMs(prgp, &ms) == 0 ? ms : -1;
  };
}

void CDrawDlmtMarks::Clear() {
  m_Marks.clear();
  m_Hits.clear();
}

void CDrawDlmtMarks::Calc(const NmMtrlInfo::IMtrlInfoFixed& fixed, const NmMtrlInfo::IMtrlInfoModify& modify,
                          const SDrawStrip& strip, const SActive& active) {
  Calc(fixed.GetPrgpCount(), DlmtMsOf(modify), strip, active);
}

void CDrawDlmtMarks::Calc(int prgpCount, const FnDlmtMs& dlmtMs, const SDrawStrip& strip,
                          const SActive& active) {
  m_Marks.clear();
  if (strip.scaleMs > 0) {
    // The last paragraph has no delimiter after it, so only count - 1 end times are checked; the
    // strict bounds leave out a delimiter exactly at B or B + W S.
    for (int i = 0; i + 1 < prgpCount; ++i) {
      const int t = dlmtMs(i);
      if (strip.beginMs < t && t < strip.EndMs())
        m_Marks.push_back(
            {kDlmt_Exist, i, t, strip.ColumnOf(t), active.kind == kDlmt_Exist && active.prgpIndx == i});
    }
    // The new delimiter is added even outside the window; its hit columns are still clamped to the
    // strip.
    if (active.hasNew)
      m_Marks.push_back(
          {kDlmt_New, active.prgpIndx, active.newMs, strip.ColumnOf(active.newMs), active.kind == kDlmt_New});
  }
  // The hit table is sized even when S is not positive (with no marks), so HitTest then returns
  // none across the strip. Later marks overwrite earlier ones, so the new delimiter wins where the
  // ranges overlap.
  const int width = std::max(0, strip.width);
  m_Hits.assign(static_cast<size_t>(width), SDrawDlmtHit());
  for (const SDrawDlmtMark& m : m_Marks) {
    // Only the columns of the strip: a mark off the strip takes none.
    const int from = std::max(m.x - kHitColumns, 0);
    const int to = std::min(m.x + kHitColumns, width - 1);
    for (int x = from; x <= to; ++x) m_Hits[static_cast<size_t>(x)] = {m.kind, m.prgpIndx, m.ms, m.selected};
  }
}

SDrawDlmtHit CDrawDlmtMarks::HitTest(int x) const {
  if (x < 0 || x >= static_cast<int>(m_Hits.size())) return SDrawDlmtHit();
  return m_Hits[static_cast<size_t>(x)];
}

}  // namespace NmPlay::NmDrawAudio
