/*
 * Turns the paragraph editor's actions into delimiter records and material changes. Delimiter i is
 * the boundary after paragraph i, so n paragraphs have delimiters 0 to n - 2, and DlmtMs reads
 * their times. Move, Add, Del and Merge change the material through the modification interface,
 * after which the selection is re-read or re-located by time. Rows, RowOf and DlmtOfRow map
 * between delimiters and paragraph-list rows, where row r opens with delimiter r - 1.
 */
#include "modify/calc/CModiPrgpEdit.h"

#include <algorithm>

#include "material/facade/IMtrlInfo.h"

namespace NmPlayMtrlModi::NmChpt {

using namespace NmGlblDef::NmModiPrgp;

bool CModiPrgpEdit::PlayRange(const SActvPrgpDlmt& d, int id, int* from, int* to) {
  if (d.type == PrgpDlmtNone) return false;
  const int t = d.ms;
  switch (id) {
    case kBttn_Play2s:
      *from = t - 2000, *to = t + 2000;
      break;
    case kBttn_Play5s:
      *from = t - 5000, *to = t + 5000;
      break;
    case kBttn_Play10s:
      *from = t - 10000, *to = t + 10000;
      break;
    case kBttn_Play2End:
      *from = t, *to = -1;
      break;
    default:
      return false;
  }
  // Only from is clamped: a delimiter at 1000 with kBttn_Play5s gives from 0 and to 6000. Pause,
  // Stop and any other id answer false with from and to untouched.
  if (*from < 0) *from = 0;
  return true;
}

int CModiPrgpEdit::SeekTarget(const SActvPrgpDlmt& d, int id, int prgpCount) {
  // With one paragraph or none there is no boundary to seek to. Example: 5 paragraphs give
  // delimiters 0 to 3, so kBttn_Last answers 3.
  if (prgpCount < 2) return -1;
  switch (id) {
    case kBttn_First:
      return 0;
    case kBttn_Last:
      return prgpCount - 2;
    case kBttn_Prev:
      return std::max(d.prgpIndx - 1, 0);
    case kBttn_Next:
      return std::min(d.prgpIndx + 1, prgpCount - 2);
    default:
      return -1;
  }
}

int CModiPrgpEdit::DlmtMs(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                          const NmMtrlInfo::IMtrlInfoModify& modify) {
  // The highest delimiter is count - 2 because the last paragraph's end is the material's end, not
  // a boundary. A failing getPrgpEndMs also gives -1.
  if (i < 0 || i > fixed.GetPrgpCount() - 2) return -1;
  int ms = -1;
  if (modify.getPrgpEndMs(i, &ms) != 0) return -1;
  return ms;
}

SActvPrgpDlmt CModiPrgpEdit::DlmtOf(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                    const NmMtrlInfo::IMtrlInfoModify& modify) {
  SActvPrgpDlmt d;
  d.type = PrgpDlmtExist;
  d.prgpIndx = i;
  // The record is marked existing even when i is out of range; its ms is then -1.
  d.ms = DlmtMs(i, fixed, modify);
  return d;
}

SActvPrgpDlmt CModiPrgpEdit::Move(const SActvPrgpDlmt& d, int sign, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                  NmMtrlInfo::IMtrlInfoModify& modify, bool* changed) {
  *changed = false;
  SActvPrgpDlmt out = d;
  if (d.type == PrgpDlmtNew) {
    // A new-delimiter time moves only in the record, and nothing bounds it.
    out.ms = d.ms + sign * kStepMs;
  } else if (d.type == PrgpDlmtExist) {
    // Only a delimiter between two paragraphs: the last paragraph's end is the
    // material's end.
    const int t = DlmtMs(d.prgpIndx, fixed, modify);
    if (t < 0) return d;
    modify.SetPrgpDelimitMs(d.prgpIndx, t + sign * kStepMs);
    // The time is read back from the material rather than computed, so out shows what the material
    // stored. A record of no delimiter matches neither branch and comes back unchanged.
    out.ms = DlmtMs(d.prgpIndx, fixed, modify);
    *changed = true;
  }
  return out;
}

SActvPrgpDlmt CModiPrgpEdit::NoNewAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  SActvPrgpDlmt d = PrgpDlmtAt(ms, fixed);
  // Located at its old time, a deleted delimiter would come back as a place for a new one. As
  // none, SelBttns enables no button for it.
  if (d.type == PrgpDlmtNew) d.type = PrgpDlmtNone;
  return d;
}

bool CModiPrgpEdit::Add(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                        NmMtrlInfo::IMtrlInfoModify& modify, SActvPrgpDlmt* out) {
  // A new-delimiter record whose ms is -1 is rejected as well.
  if (d.type != PrgpDlmtNew || d.ms == -1) return false;
  modify.BeginCommand();
  modify.InsertPrgp(d.ms);
  modify.EndCommand();
  *out = PrgpDlmtAt(d.ms, fixed);
  return true;
}

bool CModiPrgpEdit::Del(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                        NmMtrlInfo::IMtrlInfoModify& modify, SActvPrgpDlmt* out) {
  if (d.type != PrgpDlmtExist) return false;
  const int t = DlmtMs(d.prgpIndx, fixed, modify);
  if (t < 0) return false;
  // Deleting delimiter i merges paragraphs i and i + 1.
  modify.MergePrgp(d.prgpIndx, d.prgpIndx + 1);
  *out = NoNewAt(t, fixed);
  return true;
}

bool CModiPrgpEdit::Merge(int r1, int r2, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                          NmMtrlInfo::IMtrlInfoModify& modify) {
  // Rows may come in either order, so rows 3 and 1 merge paragraphs 1 to 3. Equal rows, or any row
  // outside the list, answer false.
  const int first = std::min(r1, r2);
  const int last = std::max(r1, r2);
  if (first < 0 || last >= fixed.GetPrgpCount() || first == last) return false;
  modify.MergePrgp(first, last);
  return true;
}

CModiPrgpEdit::SSelBttns CModiPrgpEdit::SelBttns(int type) {
  SSelBttns b;
  b.add = type == PrgpDlmtNew;
  b.del = type == PrgpDlmtExist;
  b.play = b.dlmt = type != PrgpDlmtNone;
  return b;
}

std::vector<CModiPrgpEdit::SRow> CModiPrgpEdit::Rows(const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  std::vector<SRow> rows;
  for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
    SRow r{0, 0};
    fixed.GetPrgpTimeRange(p, &r.beginMs, &r.endMs);
    rows.push_back(r);
  }
  return rows;
}

int CModiPrgpEdit::RowOf(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  const int count = fixed.GetPrgpCount();
  // Delimiter i opens paragraph i + 1, so delimiter 0 shows in row 1. An index whose next
  // paragraph does not exist gives -1.
  if (d.type == PrgpDlmtExist) return d.prgpIndx + 1 < count ? d.prgpIndx + 1 : -1;
  for (int p = 0; p < count; ++p) {
    int b = 0, e = 0;
    // Ranges are half-open, so a time equal to a paragraph's end belongs to the next paragraph.
    if (fixed.GetPrgpTimeRange(p, &b, &e) == 0 && b <= d.ms && d.ms < e) return p;
  }
  return -1;
}

SActvPrgpDlmt CModiPrgpEdit::DlmtOfRow(int r, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                       const NmMtrlInfo::IMtrlInfoModify& modify) {
  // Row 0, and anything below it, has no delimiter opening it and gives a none record at time 0.
  if (r <= 0) {
    SActvPrgpDlmt d;
    d.type = PrgpDlmtNone;
    d.prgpIndx = 0;
    d.ms = 0;
    return d;
  }
  // For r of 1 or more this inverts RowOf's existing case: row r opens with delimiter r - 1.
  return DlmtOf(r - 1, fixed, modify);
}

}  // namespace NmPlayMtrlModi::NmChpt
