#include "material/facade/MtrlInfoModifyV2.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlInfoV2 {

namespace {

constexpr int kLogLvl = 1;
constexpr int kLogCat = 3;

const char* CmdName(int type) {
  static const char* const kNames[] = {"InsertDilg", "DelDilg", "SingleTime", "GroupTime",
                                       "OrigTxt",    "TranTxt", "OrigBmpIdx", "TranBmpIdx"};
  return type >= 0 && type < 8 ? kNames[type] : "";
}

// "++" on entry and "--" on exit of an editing operation.
class CTrace {
 public:
  explicit CTrace(const char* func) : mFunc(func) {
    NmDbg::DbgLog().LogFunc(kLogLvl, kLogCat, 1, mFunc, "++\n");
  }
  ~CTrace() { NmDbg::DbgLog().LogFunc(kLogLvl, kLogCat, -1, mFunc, "--\n"); }
  CTrace(const CTrace&) = delete;
  CTrace& operator=(const CTrace&) = delete;

 private:
  const char* mFunc;
};

#define VP_MODI_TRACE(name) CTrace trace("NmMtrlInfoV2::CMtrlInfoModifyV2::" name)

}  // namespace

CMtrlInfoModifyV2::CMtrlInfoModifyV2(CMtrlInfoFixedV2& fixed, CMtrlInfoHistV2& hist)
    : mFixed(fixed), mHist(hist) {}

CMtrlInfoModifyV2::~CMtrlInfoModifyV2() = default;

// ---------------------------------------------------------------- command lists

void CMtrlInfoModifyV2::ProcessCurCmd(bool outsideBracket) {
  if (mCur) mGroup.push_back(std::move(mCur));
  if (outsideBracket && !mGroup.empty()) {
    mUndo.push_back(std::move(mGroup));
    mGroup.clear();
    mRedo.clear();
  }
}

SCommand* CMtrlInfoModifyV2::CheckProcCurCmd(int type, int target, int target2) {
  if (mCur && mCur->type == type) {
    bool same = false;
    switch (type) {
      case kCmd_SingleTime:
        same = static_cast<SCmdSingleTime&>(*mCur).dilg == target;
        break;
      case kCmd_GroupTime: {
        const auto& g = static_cast<SCmdGroupTime&>(*mCur);
        same = g.first == target && g.last == target2;
        break;
      }
      case kCmd_OrigText:
      case kCmd_TranText:
        same = static_cast<SCmdText&>(*mCur).dilg == target;
        break;
      case kCmd_OrigBtmpIndx:
      case kCmd_TranBtmpIndx:
        same = static_cast<SCmdBtmpIndx&>(*mCur).dilg == target;
        break;
      case kCmd_PrgpDlmtTime:
        same = static_cast<SCmdPrgpDlmtTime&>(*mCur).prgp == target;
        break;
      default:
        break;
    }
    if (same) return mCur.get();
  }
  ProcessCurCmd(!mInBracket);
  return nullptr;
}

template <class T>
T* CMtrlInfoModifyV2::Pending(int type, int target, int target2) {
  if (SCommand* cur = CheckProcCurCmd(type, target, target2)) return static_cast<T*>(cur);
  auto* cmd = new T();
  cmd->type = type;
  mCur.reset(cmd);
  return cmd;
}

int CMtrlInfoModifyV2::ClearUndoRedoList() {
  mUndo.clear();
  mRedo.clear();
  mGroup.clear();
  mCur.reset();
  mInBracket = false;
  return 0;
}

int CMtrlInfoModifyV2::BeginCommand() {
  ProcessCurCmd(true);
  mInBracket = true;
  return 0;
}

int CMtrlInfoModifyV2::EndCommand() {
  ProcessCurCmd(true);
  mInBracket = false;
  return 0;
}

int CMtrlInfoModifyV2::Undo(bool* more, int* ms) {
  VP_MODI_TRACE("Undo");
  ProcessCurCmd(true);
  int at = -1;
  if (!mUndo.empty()) {
    Group step = std::move(mUndo.back());
    mUndo.pop_back();
    for (auto it = step.rbegin(); it != step.rend(); ++it) TakeBack(**it);
    if (!step.empty()) at = GetCurMs(*step.front());
    mRedo.push_back(std::move(step));
  }
  mCur.reset();
  mInBracket = false;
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
    if (!step.empty()) at = GetCurMs(*step.back());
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
  ProcessCurCmd(!mInBracket);
  auto* cmd = new SCmdInsertDilg();
  mCur.reset(cmd);
  cmd->dilg = i;
  cmd->beginMs = beginMs;
  cmd->endMs = endMs;
  Apply(*cmd);
  return 0;
}

int CMtrlInfoModifyV2::DelDialogue(int i) {
  VP_MODI_TRACE("DelDialogue");
  ProcessCurCmd(!mInBracket);
  auto* cmd = new SCmdDelDilg();
  mCur.reset(cmd);
  cmd->dilg = i;
  // An index that names no dialogue deletes nothing, and its undo must then
  // insert nothing either.
  cmd->done = i >= 0 && i < Dilgs().GetDilgCount();
  if (cmd->done) {
    cmd->beginMs = Dilgs().getDilgBeginMs(i);
    cmd->endMs = Dilgs().getDilgEndMs(i);
    cmd->orig = Dilgs().getDilgOrigTxt(i);
    cmd->tran = Dilgs().getDilgTranTxt(i);
    cmd->origBmp = Dilgs().getDilgOrigBitmapIndx(i);
    cmd->tranBmp = Dilgs().getDilgTranBitmapIndx(i);
  } else {
    NmDbg::DbgLog().LogFunc(4, kLogCat, 0, "NmMtrlInfoV2::CMtrlInfoModifyV2::DelDialogue",
                            "Dilg indx out of range %d!\n", i);
  }
  Apply(*cmd);
  return 0;
}

int CMtrlInfoModifyV2::setDilgBeginMs(int i, int ms) {
  VP_MODI_TRACE("setDilgBeginMs");
  SCmdSingleTime* cmd = Pending<SCmdSingleTime>(kCmd_SingleTime, i);
  cmd->dilg = i;
  if (!cmd->beginChanged) {
    cmd->beginChanged = true;
    cmd->oldBeginMs = Dilgs().getDilgBeginMs(i);
  }
  cmd->newBeginMs = ms;
  mFixed.SetDilgBeginMs(i, ms);
  return 0;
}

int CMtrlInfoModifyV2::setDilgEndMs(int i, int ms) {
  VP_MODI_TRACE("setDilgEndMs");
  SCmdSingleTime* cmd = Pending<SCmdSingleTime>(kCmd_SingleTime, i);
  cmd->dilg = i;
  if (!cmd->endChanged) {
    cmd->endChanged = true;
    cmd->oldEndMs = Dilgs().getDilgEndMs(i);
  }
  cmd->newEndMs = ms;
  mFixed.SetDilgEndMs(i, ms);
  return 0;
}

int CMtrlInfoModifyV2::AdjustGroupTime(int first, int last, int shiftMs) {
  VP_MODI_TRACE("AdjustGroupTime");
  SCmdGroupTime* cmd = Pending<SCmdGroupTime>(kCmd_GroupTime, first, last);
  cmd->first = first;
  cmd->last = last;
  cmd->shiftMs += shiftMs;
  ShiftDilgs(first, last, shiftMs);
  return 0;
}

void CMtrlInfoModifyV2::SetText(int type, int i, const QString& text) {
  SCmdText* cmd = Pending<SCmdText>(type, i);
  cmd->dilg = i;
  const bool orig = type == kCmd_OrigText;
  if (!cmd->oldTaken) {
    cmd->oldTaken = true;
    cmd->oldText = orig ? Dilgs().getDilgOrigTxt(i) : Dilgs().getDilgTranTxt(i);
  }
  cmd->newText = text;
  if (orig) {
    Dilgs().setDilgOrigTxt(i, text);
  } else {
    Dilgs().setDilgTranTxt(i, text);
  }
}

void CMtrlInfoModifyV2::SetBtmpIndx(int type, int i, int number) {
  SCmdBtmpIndx* cmd = Pending<SCmdBtmpIndx>(type, i);
  cmd->dilg = i;
  const bool orig = type == kCmd_OrigBtmpIndx;
  if (!cmd->oldTaken) {
    cmd->oldTaken = true;
    cmd->oldIndx = orig ? Dilgs().getDilgOrigBitmapIndx(i) : Dilgs().getDilgTranBitmapIndx(i);
  }
  cmd->newIndx = number;
  if (orig) {
    Dilgs().setDilgOrigBitmapIndx(i, number);
  } else {
    Dilgs().setDilgTranBitmapIndx(i, number);
  }
}

int CMtrlInfoModifyV2::setDilgOrigTxt(int i, const QString& text) {
  VP_MODI_TRACE("setDilgOrigTxt");
  SetText(kCmd_OrigText, i, text);
  return 0;
}

int CMtrlInfoModifyV2::setDilgTranTxt(int i, const QString& text) {
  VP_MODI_TRACE("setDilgTranTxt");
  SetText(kCmd_TranText, i, text);
  return 0;
}

int CMtrlInfoModifyV2::setDilgOrigBitmapIndx(int i, int number) {
  VP_MODI_TRACE("setDilgOrigBitmapIndx");
  SetBtmpIndx(kCmd_OrigBtmpIndx, i, number);
  return 0;
}

int CMtrlInfoModifyV2::setDilgTranBitmapIndx(int i, int number) {
  VP_MODI_TRACE("setDilgTranBitmapIndx");
  SetBtmpIndx(kCmd_TranBtmpIndx, i, number);
  return 0;
}

int CMtrlInfoModifyV2::getDilgOrigBitmapIndx(int i) const { return Dilgs().getDilgOrigBitmapIndx(i); }

int CMtrlInfoModifyV2::getDilgTranBitmapIndx(int i) const { return Dilgs().getDilgTranBitmapIndx(i); }

int CMtrlInfoModifyV2::InsertPrgp(int ms) {
  VP_MODI_TRACE("InsertPrgp");
  ProcessCurCmd(!mInBracket);
  auto* cmd = new SCmdPrgpInsert();
  mCur.reset(cmd);
  cmd->prgp = mFixed.FindPrgpByMs(ms);
  cmd->ms = ms;
  Apply(*cmd);
  return 0;
}

int CMtrlInfoModifyV2::MergePrgp(int first, int last) {
  VP_MODI_TRACE("MergePrgp");
  if (first >= last) return 0;
  ProcessCurCmd(!mInBracket);
  auto* cmd = new SCmdPrgpMerge();
  mCur.reset(cmd);
  cmd->first = first;
  cmd->last = last;
  cmd->done = first >= 0 && last < mFixed.GetPrgpCount();
  if (cmd->done) {
    for (int p = first; p <= last; ++p) {
      int end = 0;
      mFixed.getPrgpEndMs(p, end);
      cmd->ends.emplace_back(p, end);
    }
  }
  Apply(*cmd);
  return 0;
}

int CMtrlInfoModifyV2::getPrgpEndMs(int prgp, int* ms) const {
  int end = 0;
  const int rc = mFixed.getPrgpEndMs(prgp, end);
  if (ms) *ms = end;
  return rc;
}

int CMtrlInfoModifyV2::SetPrgpDelimitMs(int prgp, int ms) {
  VP_MODI_TRACE("SetPrgpDelimitMs");
  SCmdPrgpDlmtTime* cmd = Pending<SCmdPrgpDlmtTime>(kCmd_PrgpDlmtTime, prgp);
  cmd->prgp = prgp;
  if (!cmd->oldTaken) {
    cmd->oldTaken = true;
    mFixed.getPrgpEndMs(prgp, cmd->oldMs);
  }
  cmd->newMs = ms;
  mFixed.SetPrgpDlmt(prgp, ms);
  return 0;
}

// ---------------------------------------------------------------- applying and taking back

void CMtrlInfoModifyV2::ShiftDilgs(int first, int last, int shiftMs) {
  const int count = Dilgs().GetDilgCount();
  if (first < 0) first = 0;
  if (last > count - 1) last = count - 1;
  if (first > last || shiftMs == 0) return;
  for (int i = first; i <= last; ++i) {
    Dilgs().setDilgBeginMs(i, Dilgs().getDilgBeginMs(i) + shiftMs);
    Dilgs().setDilgEndMs(i, Dilgs().getDilgEndMs(i) + shiftMs);
  }
  mFixed.RebuildPrgpDilgInfo();
}

void CMtrlInfoModifyV2::Apply(SCommand& cmd) {
  NmDbg::DbgLog().LogFunc(kLogLvl, kLogCat, 0, "NmMtrlInfoV2::CMtrlInfoModifyV2::Apply", "%s\n",
                          CmdName(cmd.type));
  switch (cmd.type) {
    case kCmd_InsertDilg: {
      auto& c = static_cast<SCmdInsertDilg&>(cmd);
      c.done = mFixed.InsertDilg(c.dilg, c.beginMs, c.endMs) == 0;
      if (c.done) mHist.InsertDilgHist(c.dilg);
      break;
    }
    case kCmd_DelDilg: {
      const auto& c = static_cast<const SCmdDelDilg&>(cmd);
      if (!c.done) break;
      mFixed.DelDilg(c.dilg);
      mHist.DelDilgHist(c.dilg);
      break;
    }
    case kCmd_SingleTime: {
      const auto& c = static_cast<const SCmdSingleTime&>(cmd);
      if (c.beginChanged) mFixed.SetDilgBeginMs(c.dilg, c.newBeginMs);
      if (c.endChanged) mFixed.SetDilgEndMs(c.dilg, c.newEndMs);
      break;
    }
    case kCmd_GroupTime: {
      const auto& c = static_cast<const SCmdGroupTime&>(cmd);
      ShiftDilgs(c.first, c.last, c.shiftMs);
      break;
    }
    case kCmd_OrigText:
    case kCmd_TranText: {
      const auto& c = static_cast<const SCmdText&>(cmd);
      if (cmd.type == kCmd_OrigText) {
        Dilgs().setDilgOrigTxt(c.dilg, c.newText);
      } else {
        Dilgs().setDilgTranTxt(c.dilg, c.newText);
      }
      break;
    }
    case kCmd_OrigBtmpIndx:
    case kCmd_TranBtmpIndx: {
      const auto& c = static_cast<const SCmdBtmpIndx&>(cmd);
      if (cmd.type == kCmd_OrigBtmpIndx) {
        Dilgs().setDilgOrigBitmapIndx(c.dilg, c.newIndx);
      } else {
        Dilgs().setDilgTranBitmapIndx(c.dilg, c.newIndx);
      }
      break;
    }
    case kCmd_PrgpInsert: {
      const auto& c = static_cast<const SCmdPrgpInsert&>(cmd);
      mFixed.SplitPrgp(c.prgp, c.ms);
      break;
    }
    case kCmd_PrgpMerge: {
      const auto& c = static_cast<const SCmdPrgpMerge&>(cmd);
      if (c.done) mFixed.MergePrgp(c.first, c.last);
      break;
    }
    case kCmd_PrgpDlmtTime: {
      const auto& c = static_cast<const SCmdPrgpDlmtTime&>(cmd);
      mFixed.SetPrgpDlmt(c.prgp, c.newMs);
      break;
    }
    default:
      break;
  }
}

void CMtrlInfoModifyV2::TakeBack(const SCommand& cmd) {
  NmDbg::DbgLog().LogFunc(kLogLvl, kLogCat, 0, "NmMtrlInfoV2::CMtrlInfoModifyV2::TakeBack", "%s\n",
                          CmdName(cmd.type));
  switch (cmd.type) {
    case kCmd_InsertDilg: {
      const auto& c = static_cast<const SCmdInsertDilg&>(cmd);
      if (!c.done) break;
      // The insertion clamped its index; take back the dialogue it made.
      int i = c.dilg < 0 ? 0 : c.dilg;
      if (i > Dilgs().GetDilgCount() - 1) i = Dilgs().GetDilgCount() - 1;
      mFixed.DelDilg(i);
      mHist.DelDilgHist(i);
      break;
    }
    case kCmd_DelDilg: {
      const auto& c = static_cast<const SCmdDelDilg&>(cmd);
      if (!c.done) break;
      mFixed.InsertDilg(c.dilg, c.beginMs, c.endMs);
      mHist.InsertDilgHist(c.dilg);
      Dilgs().setDilgOrigTxt(c.dilg, c.orig);
      Dilgs().setDilgTranTxt(c.dilg, c.tran);
      Dilgs().setDilgOrigBitmapIndx(c.dilg, c.origBmp);
      Dilgs().setDilgTranBitmapIndx(c.dilg, c.tranBmp);
      break;
    }
    case kCmd_SingleTime: {
      const auto& c = static_cast<const SCmdSingleTime&>(cmd);
      if (c.beginChanged) mFixed.SetDilgBeginMs(c.dilg, c.oldBeginMs);
      if (c.endChanged) mFixed.SetDilgEndMs(c.dilg, c.oldEndMs);
      break;
    }
    case kCmd_GroupTime: {
      const auto& c = static_cast<const SCmdGroupTime&>(cmd);
      ShiftDilgs(c.first, c.last, -c.shiftMs);
      break;
    }
    case kCmd_OrigText:
    case kCmd_TranText: {
      const auto& c = static_cast<const SCmdText&>(cmd);
      if (cmd.type == kCmd_OrigText) {
        Dilgs().setDilgOrigTxt(c.dilg, c.oldText);
      } else {
        Dilgs().setDilgTranTxt(c.dilg, c.oldText);
      }
      break;
    }
    case kCmd_OrigBtmpIndx:
    case kCmd_TranBtmpIndx: {
      const auto& c = static_cast<const SCmdBtmpIndx&>(cmd);
      if (cmd.type == kCmd_OrigBtmpIndx) {
        Dilgs().setDilgOrigBitmapIndx(c.dilg, c.oldIndx);
      } else {
        Dilgs().setDilgTranBitmapIndx(c.dilg, c.oldIndx);
      }
      break;
    }
    case kCmd_PrgpInsert: {
      const auto& c = static_cast<const SCmdPrgpInsert&>(cmd);
      mFixed.MergePrgp(c.prgp, c.prgp + 1);
      break;
    }
    case kCmd_PrgpMerge: {
      const auto& c = static_cast<const SCmdPrgpMerge&>(cmd);
      if (!c.done) break;
      for (size_t k = 0; k + 1 < c.ends.size(); ++k) mFixed.SplitPrgp(c.ends[k].first, c.ends[k].second);
      break;
    }
    case kCmd_PrgpDlmtTime: {
      const auto& c = static_cast<const SCmdPrgpDlmtTime&>(cmd);
      mFixed.SetPrgpDlmt(c.prgp, c.oldMs);
      break;
    }
    default:
      break;
  }
}

int CMtrlInfoModifyV2::GetCurMs(const SCommand& cmd) const {
  switch (cmd.type) {
    case kCmd_InsertDilg:
      return static_cast<const SCmdInsertDilg&>(cmd).beginMs;
    case kCmd_DelDilg:
      return static_cast<const SCmdDelDilg&>(cmd).beginMs;
    case kCmd_SingleTime: {
      const auto& c = static_cast<const SCmdSingleTime&>(cmd);
      return c.beginChanged ? c.newBeginMs : -1;
    }
    case kCmd_PrgpInsert:
      return static_cast<const SCmdPrgpInsert&>(cmd).ms;
    case kCmd_OrigText:
    case kCmd_TranText:
      return Dilgs().getDilgBeginMs(static_cast<const SCmdText&>(cmd).dilg);
    case kCmd_OrigBtmpIndx:
    case kCmd_TranBtmpIndx:
      return Dilgs().getDilgBeginMs(static_cast<const SCmdBtmpIndx&>(cmd).dilg);
    case kCmd_PrgpDlmtTime:
      return static_cast<const SCmdPrgpDlmtTime&>(cmd).newMs;
    default:
      return -1;
  }
}

}  // namespace NmMtrlInfoV2
