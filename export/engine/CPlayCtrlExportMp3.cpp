/*
 * Copies each dialogue's times and mark, selects the indices whose mark lies in the learning
 * scope, and walks that selection with a cursor. FirstItem rewinds the cursor, and NextItem
 * advances it and tells whether the exporter seeks or reads on from the previous dialogue.
 */
#include "export/engine/CPlayCtrlExportMp3.h"

#include "material/facade/IMtrlInfo.h"
#include "playback/DilgJoin.h"
#include "playback/LrnScope.h"

namespace NmSoundExportMp3 {

void CPlayCtrlExportMp3::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const SExportChoices& choices) {
  std::vector<SExportDilg> dilgs;
  NmMtrlInfo::IMtrlInfoFixed* fixed = mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoHist* hist = mtrl->GetHist();
  const int count = fixed->GetDilgCount();
  dilgs.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    dilgs.push_back(
        {fixed->getDilgBeginMs(i), fixed->getDilgEndMs(i), hist->GetDilgHist(choices.markKey, i)});
  SetDilgs(dilgs, choices);
}

void CPlayCtrlExportMp3::SetDilgs(const std::vector<SExportDilg>& dilgs, const SExportChoices& choices) {
  mDilgs = dilgs;
  mChoices = choices;
  Select();
}

void CPlayCtrlExportMp3::Select() {
  mSelected.clear();
  mPos = 0;
  // mDilgs is indexed by dialogue number and mSelected holds those numbers in ascending order;
  // Select also rewinds the cursor.
  for (int i = 0; i < GetDilgCount(); ++i)
    if (NmPlayCtrl::IsInLrnScope(mDilgs[static_cast<size_t>(i)].mark, mChoices.cmpRltn, mChoices.cmpNum))
      mSelected.push_back(i);
}

// mPos must be a valid position unless oper is kOper_End, which returns the default item with dilg
// -1.
SExportItem CPlayCtrlExportMp3::Item(int oper) const {
  SExportItem item;
  item.oper = oper;
  if (oper == kOper_End) return item;
  item.dilg = mSelected[static_cast<size_t>(mPos)];
  item.beginMs = mDilgs[static_cast<size_t>(item.dilg)].beginMs;
  item.endMs = mDilgs[static_cast<size_t>(item.dilg)].endMs;
  return item;
}

SExportItem CPlayCtrlExportMp3::FirstItem() {
  mPos = 0;
  return Item(mSelected.empty() ? kOper_End : kOper_Seek);
}

SExportItem CPlayCtrlExportMp3::NextItem() {
  // At the last entry mPos does not move, so repeated calls keep answering kOper_End.
  if (mPos + 1 >= GetSelectedCount()) return Item(kOper_End);
  // The join is decided from the previous selected dialogue's end and this one's begin, with the
  // repeat and interval choices deciding whether joining applies.
  const int prevEnd = mDilgs[static_cast<size_t>(mSelected[static_cast<size_t>(mPos)])].endMs;
  ++mPos;
  const SExportItem item = Item(kOper_Seek);
  const bool join =
      NmPlayCtrl::IsExportSelectionJoin(prevEnd, item.beginMs, mChoices.repeatIndx, mChoices.intervalIndx);
  return join ? Item(kOper_Join) : item;
}

}  // namespace NmSoundExportMp3
