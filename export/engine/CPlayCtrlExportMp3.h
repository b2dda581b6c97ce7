#pragma once
// Selects the dialogues of a material that lie in the export's learning scope
// and hands them to the exporter one item at a time.
// Threads: filled and selected on the event thread; the items are then taken on
// the export's decoding thread while nothing else touches the object.

#include <vector>

#include "export/engine/ExportChoices.h"

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmSoundExportMp3 {

class CPlayCtrlExportMp3 {
 public:
  // Copies every dialogue's times and its mark of choices.markKey from the open
  // material, then selects.
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const SExportChoices& choices);
  // Takes the dialogues as given, then selects.
  void SetDilgs(const std::vector<SExportDilg>& dilgs, const SExportChoices& choices);

  int GetDilgCount() const { return static_cast<int>(mDilgs.size()); }
  int GetSelectedCount() const { return static_cast<int>(mSelected.size()); }
  const std::vector<int>& GetSelected() const { return mSelected; }

  // The first selected dialogue (kOper_Seek), or kOper_End when none is.
  SExportItem FirstItem();
  // Advances in the selection: kOper_End past its end (staying on the last
  // entry); kOper_Join by NmPlayCtrl::IsExportSelectionJoin (playback/DilgJoin.h);
  // kOper_Seek otherwise.
  SExportItem NextItem();

 private:
  void Select();
  SExportItem Item(int oper) const;

  std::vector<SExportDilg> mDilgs;
  std::vector<int> mSelected;  // ascending dialogue indices
  int mPos = 0;                // position in mSelected
  SExportChoices mChoices;
};

}  // namespace NmSoundExportMp3
