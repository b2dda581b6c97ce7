/*
 * Applies and takes back dialogue insertion and deletion. The fixed part's dialogue store and the
 * history's per-dialogue records change together, so their indices stay aligned. A done flag makes
 * a refused or out-of-range edit a recorded command whose undo does nothing. Deletion captures
 * times, texts and bitmap numbers when constructed, so its undo can rebuild the dialogue.
 */
#include "material/facade/internal/MtrlCmdDilg.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlInfoV2 {

void SCmdInsertDilg::Apply(const SCmdContext& ctx) {
  done = ctx.fixed.InsertDilg(dilg, beginMs, endMs) == 0;
  // The history gains a record only when the store accepted the dialogue.
  if (done) ctx.hist.InsertDilgHist(dilg);
}

void SCmdInsertDilg::TakeBack(const SCmdContext& ctx) const {
  if (!done) return;
  // The insertion clamped its index; take back the dialogue it made.
  int i = dilg < 0 ? 0 : dilg;
  // Example: index 9 inserted among 4 dialogues lands at the end. The count is now 5, so 9 clamps
  // to 4.
  if (i > ctx.Dilgs().GetDilgCount() - 1) i = ctx.Dilgs().GetDilgCount() - 1;
  ctx.fixed.DelDilg(i);
  ctx.hist.DelDilgHist(i);
}

SCmdDelDilg::SCmdDelDilg(const SCmdContext& ctx, int i) : SCommand(kCmd_DelDilg), dilg(i) {
  CIDilgMgrV2& dilgs = ctx.Dilgs();
  // An index that names no dialogue deletes nothing, and its undo must then
  // insert nothing either.
  done = i >= 0 && i < dilgs.GetDilgCount();
  if (!done) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0,
                            "NmMtrlInfoV2::CMtrlInfoModifyV2::DelDialogue", "Dilg indx out of range %d!\n",
                            i);
    return;
  }
  beginMs = dilgs.getDilgBeginMs(i);
  endMs = dilgs.getDilgEndMs(i);
  orig = dilgs.getDilgOrigTxt(i);
  tran = dilgs.getDilgTranTxt(i);
  origBmp = dilgs.getDilgOrigBitmapIndx(i);
  tranBmp = dilgs.getDilgTranBitmapIndx(i);
}

void SCmdDelDilg::Apply(const SCmdContext& ctx) {
  if (!done) return;
  ctx.fixed.DelDilg(dilg);
  ctx.hist.DelDilgHist(dilg);
}

void SCmdDelDilg::TakeBack(const SCmdContext& ctx) const {
  if (!done) return;
  // The dialogue is reinserted before its texts and bitmap numbers are restored, since those
  // setters address an existing index.
  ctx.fixed.InsertDilg(dilg, beginMs, endMs);
  ctx.hist.InsertDilgHist(dilg);
  CIDilgMgrV2& dilgs = ctx.Dilgs();
  dilgs.setDilgOrigTxt(dilg, orig);
  dilgs.setDilgTranTxt(dilg, tran);
  dilgs.setDilgOrigBitmapIndx(dilg, origBmp);
  dilgs.setDilgTranBitmapIndx(dilg, tranBmp);
}

}  // namespace NmMtrlInfoV2
