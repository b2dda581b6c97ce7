#pragma once
// The modification layer: every edit of an open material is a command that
// can be taken back. Repeated changes of the same thing merge into the pending
// command (one undo step per gesture); BeginCommand/EndCommand group several
// commands into one step. Dialogue insertions and deletions keep the history's
// per-dialogue records in step.
//
// Ownership: the facade owns this object together with the fixed part and the
// history it works on. Threads: event thread only.

#include <memory>
#include <vector>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/internal/MtrlCommands.h"

namespace NmMtrlInfoV2 {

class CMtrlInfoModifyV2 : public NmMtrlInfo::IMtrlInfoModify {
 public:
  CMtrlInfoModifyV2(CMtrlInfoFixedV2& fixed, CMtrlInfoHistV2& hist);
  ~CMtrlInfoModifyV2() override;
  CMtrlInfoModifyV2(const CMtrlInfoModifyV2&) = delete;
  CMtrlInfoModifyV2& operator=(const CMtrlInfoModifyV2&) = delete;

  int Undo(bool* more, int* ms) override;
  int Redo(bool* more, int* ms) override;
  int ClearUndoRedoList() override;
  int BeginCommand() override;
  int EndCommand() override;
  int InsertDialogue(int i, int beginMs, int endMs) override;
  int DelDialogue(int i) override;
  int setDilgBeginMs(int i, int ms) override;
  int setDilgEndMs(int i, int ms) override;
  int AdjustGroupTime(int first, int last, int shiftMs) override;
  int setDilgOrigTxt(int i, const QString& text) override;
  int setDilgTranTxt(int i, const QString& text) override;
  int setDilgOrigBitmapIndx(int i, int number) override;
  int setDilgTranBitmapIndx(int i, int number) override;
  int getDilgOrigBitmapIndx(int i) const override;
  int getDilgTranBitmapIndx(int i) const override;
  int InsertPrgp(int ms) override;
  int MergePrgp(int first, int last) override;
  int getPrgpEndMs(int prgp, int* ms) const override;
  int SetPrgpDelimitMs(int prgp, int ms) override;

 private:
  using CmdPtr = std::unique_ptr<SCommand>;
  using Group = std::vector<CmdPtr>;

  // Moves the pending command into the open group; outside a bracket the
  // group then becomes one undo step and the redo list is emptied.
  void ProcessCurCmd(bool outsideBracket);
  // The pending command when a fresh T(args...) has its type and target;
  // otherwise the pending command is committed and the fresh one becomes it.
  template <class T, class... Args>
  T* Pending(Args... args);
  // Makes cmd the pending command (after committing the previous one) and
  // applies it.
  void ApplyNew(CmdPtr cmd);

  // Apply and take back, logged with the command's name.
  void Apply(SCommand& cmd);
  void TakeBack(const SCommand& cmd);

  CMtrlInfoFixedV2& mFixed;
  SCmdContext mCtx;
  CmdPtr mCur;
  Group mGroup;
  bool mInBracket = false;
  std::vector<Group> mUndo;
  std::vector<Group> mRedo;
};

}  // namespace NmMtrlInfoV2
