/*
 * Records edits of a version-2 material as undoable commands. Each edit becomes an SCommand that
 * reaches the material through mCtx (the fixed and history parts), either by Apply or by the
 * command's own change method. The latest command waits in mCur, where further edits of the same
 * target merge into it. ProcessCurCmd moves mCur into mGroup and, outside a
 * BeginCommand/EndCommand bracket, turns mGroup into one step on mUndo and empties mRedo. Undo
 * takes a step's commands back last-first and Redo applies them first-last, each moving the step
 * to the other list.
 */
#include "material/facade/internal/MtrlInfoModifyV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/facade/internal/MtrlCmdContent.h"
#include "material/facade/internal/MtrlCmdDilg.h"
#include "material/facade/internal/MtrlCmdPrgp.h"
#include "material/facade/internal/MtrlCmdTime.h"

namespace NmMtrlInfoV2 {

namespace {

// "++" on entry and "--" on exit of an editing operation.
class CTrace {
 public:
  // The third LogFunc argument is 1 here and -1 in the destructor, which pairs each "++" with its
  // "--".
  explicit CTrace(const char* func) : mFunc(func) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Mtrl, 1, mFunc, "++\n");
  }
  // Runs on every return path of the traced operation, including early returns such as the one in
  // MergePrgp.
  ~CTrace() { NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Mtrl, -1, mFunc, "--\n"); }
  // Copying would log a second "--" for one "++".
  CTrace(const CTrace&) = delete;
  CTrace& operator=(const CTrace&) = delete;

 private:
  const char* mFunc;
};

// Declares a local named trace, so the macro can be used once per scope; the name is pasted onto
// the class prefix.
#define VP_MODI_TRACE(name) CTrace trace("NmMtrlInfoV2::CMtrlInfoModifyV2::" name)

}  // namespace

// fixed and hist are held by reference and must outlive this object; CIMtrlInfoV2 passes its own
// members.
CMtrlInfoModifyV2::CMtrlInfoModifyV2(CMtrlInfoFixedV2& fixed, CMtrlInfoHistV2& hist)
    : mFixed(fixed), mCtx{fixed, hist} {}

CMtrlInfoModifyV2::~CMtrlInfoModifyV2() = default;

// ---------------------------------------------------------------- command lists

void CMtrlInfoModifyV2::ProcessCurCmd(bool outsideBracket) {
  // Moving leaves mCur null, so the same command can never enter a group twice.
  if (mCur) mGroup.push_back(std::move(mCur));
  if (outsideBracket && !mGroup.empty()) {
    mUndo.push_back(std::move(mGroup));
    // A moved-from vector is only guaranteed valid, not empty, so clear makes mGroup empty for the
    // next step.
    mGroup.clear();
    // A new step makes the previously undone steps unreachable, so they are dropped.
    mRedo.clear();
  }
}

template <class T, class... Args>
T* CMtrlInfoModifyV2::Pending(Args... args) {
  auto next = std::make_unique<T>(args...);
  if (!mCur || !mCur->IsSameTarget(*next)) {
    ProcessCurCmd(!mInBracket);
    mCur = std::move(next);
  }
  // The cast relies on IsSameTarget matching only a command of type T.
  return static_cast<T*>(mCur.get());
}

// The new command becomes mCur and is applied at once, but it is recorded only by the next
// ProcessCurCmd.
void CMtrlInfoModifyV2::ApplyNew(CmdPtr cmd) {
  mCur = std::move(cmd);
  Apply(*mCur);
}

void CMtrlInfoModifyV2::Apply(SCommand& cmd) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Mtrl, 0, "NmMtrlInfoV2::CMtrlInfoModifyV2::Apply",
                          "%s\n", cmd.Name());
  cmd.Apply(mCtx);
}

void CMtrlInfoModifyV2::TakeBack(const SCommand& cmd) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Mtrl, 0, "NmMtrlInfoV2::CMtrlInfoModifyV2::TakeBack",
                          "%s\n", cmd.Name());
  cmd.TakeBack(mCtx);
}

// Drops only the command history; edits already applied stay in the material.
int CMtrlInfoModifyV2::ClearUndoRedoList() {
  mUndo.clear();
  mRedo.clear();
  mGroup.clear();
  mCur.reset();
  mInBracket = false;
  return 0;
}

int CMtrlInfoModifyV2::BeginCommand() {
  // Anything pending becomes its own step before the bracket opens, so it is not merged with the
  // bracketed commands.
  ProcessCurCmd(true);
  mInBracket = true;
  return 0;
}

int CMtrlInfoModifyV2::EndCommand() {
  // Closes the bracket's group as one step; if no command was made since BeginCommand, nothing is
  // pushed.
  ProcessCurCmd(true);
  mInBracket = false;
  return 0;
}

int CMtrlInfoModifyV2::Undo(bool* more, int* ms) {
  VP_MODI_TRACE("Undo");
  // A pending edit is first recorded as a step, so Undo reverts it rather than an older step. This
  // also ends any open bracket and clears mRedo when a step is pushed.
  ProcessCurCmd(true);
  int at = -1;
  if (!mUndo.empty()) {
    Group step = std::move(mUndo.back());
    mUndo.pop_back();
    // Commands are taken back in the reverse of the order they were applied.
    for (auto it = step.rbegin(); it != step.rend(); ++it) TakeBack(**it);
    // The position is read after taking back, from the step's first command; when there is no
    // step, ms stays -1.
    if (!step.empty()) at = step.front()->GetCurMs(mCtx);
    mRedo.push_back(std::move(step));
  }
  mCur.reset();
  mInBracket = false;
  // more tells whether a further Undo has anything to revert; both out-pointers may be null.
  if (more) *more = !mUndo.empty();
  if (ms) *ms = at;
  return 0;
}

int CMtrlInfoModifyV2::Redo(bool* more, int* ms) {
  VP_MODI_TRACE("Redo");
  ProcessCurCmd(true);
  int at = -1;
  if (!mRedo.empty()) {
    Group step = std::move(mRedo.back());
    mRedo.pop_back();
    for (CmdPtr& cmd : step) Apply(*cmd);
    // After redoing, the position comes from the step's last command.
    if (!step.empty()) at = step.back()->GetCurMs(mCtx);
    mUndo.push_back(std::move(step));
  }
  mCur.reset();
  mInBracket = false;
  if (more) *more = !mRedo.empty();
  if (ms) *ms = at;
  return 0;
}

// ---------------------------------------------------------------- editing operations

int CMtrlInfoModifyV2::InsertDialogue(int i, int beginMs, int endMs) {
  VP_MODI_TRACE("InsertDialogue");
  // Structural edits never merge: the pending command is closed first and the new one is applied
  // on its own.
  ProcessCurCmd(!mInBracket);
  ApplyNew(std::make_unique<SCmdInsertDilg>(i, beginMs, endMs));
  return 0;
}

int CMtrlInfoModifyV2::DelDialogue(int i) {
  VP_MODI_TRACE("DelDialogue");
  ProcessCurCmd(!mInBracket);
  // SCmdDelDilg is constructed with mCtx before ApplyNew runs, so its constructor sees the
  // material while the dialogue still exists.
  ApplyNew(std::make_unique<SCmdDelDilg>(mCtx, i));
  return 0;
}

int CMtrlInfoModifyV2::setDilgBeginMs(int i, int ms) {
  VP_MODI_TRACE("setDilgBeginMs");
  // Repeated begin or end changes of the same dialogue merge into one pending SCmdSingleTime.
  Pending<SCmdSingleTime>(i)->ChangeBegin(mCtx, ms);
  return 0;
}

int CMtrlInfoModifyV2::setDilgEndMs(int i, int ms) {
  VP_MODI_TRACE("setDilgEndMs");
  Pending<SCmdSingleTime>(i)->ChangeEnd(mCtx, ms);
  return 0;
}

int CMtrlInfoModifyV2::AdjustGroupTime(int first, int last, int shiftMs) {
  VP_MODI_TRACE("AdjustGroupTime");
  Pending<SCmdGroupTime>(first, last)->Shift(mCtx, shiftMs);
  return 0;
}

int CMtrlInfoModifyV2::setDilgOrigTxt(int i, const QString& text) {
  VP_MODI_TRACE("setDilgOrigTxt");
  Pending<SCmdOrigText>(i)->Change(mCtx, text);
  return 0;
}

int CMtrlInfoModifyV2::setDilgTranTxt(int i, const QString& text) {
  VP_MODI_TRACE("setDilgTranTxt");
  Pending<SCmdTranText>(i)->Change(mCtx, text);
  return 0;
}

int CMtrlInfoModifyV2::setDilgOrigBitmapIndx(int i, int number) {
  VP_MODI_TRACE("setDilgOrigBitmapIndx");
  Pending<SCmdOrigBtmpIndx>(i)->Change(mCtx, number);
  return 0;
}

int CMtrlInfoModifyV2::setDilgTranBitmapIndx(int i, int number) {
  VP_MODI_TRACE("setDilgTranBitmapIndx");
  Pending<SCmdTranBtmpIndx>(i)->Change(mCtx, number);
  return 0;
}

int CMtrlInfoModifyV2::getDilgOrigBitmapIndx(int i) const { return mCtx.Dilgs().getDilgOrigBitmapIndx(i); }

int CMtrlInfoModifyV2::getDilgTranBitmapIndx(int i) const { return mCtx.Dilgs().getDilgTranBitmapIndx(i); }

int CMtrlInfoModifyV2::InsertPrgp(int ms) {
  VP_MODI_TRACE("InsertPrgp");
  ProcessCurCmd(!mInBracket);
  // The paragraph index is looked up from ms before the insert is applied.
  ApplyNew(std::make_unique<SCmdPrgpInsert>(mFixed.FindPrgpByMs(ms), ms));
  return 0;
}

int CMtrlInfoModifyV2::MergePrgp(int first, int last) {
  VP_MODI_TRACE("MergePrgp");
  // An empty or reversed range returns 0 without recording anything and without closing the
  // pending command.
  if (first >= last) return 0;
  ProcessCurCmd(!mInBracket);
  ApplyNew(std::make_unique<SCmdPrgpMerge>(mCtx, first, last));
  return 0;
}

int CMtrlInfoModifyV2::getPrgpEndMs(int prgp, int* ms) const {
  int end = 0;
  const int rc = mFixed.getPrgpEndMs(prgp, end);
  // ms may be null; the status code from the fixed part is returned either way.
  if (ms) *ms = end;
  return rc;
}

int CMtrlInfoModifyV2::SetPrgpDelimitMs(int prgp, int ms) {
  VP_MODI_TRACE("SetPrgpDelimitMs");
  Pending<SCmdPrgpDlmtTime>(prgp)->Change(mCtx, ms);
  return 0;
}

}  // namespace NmMtrlInfoV2
