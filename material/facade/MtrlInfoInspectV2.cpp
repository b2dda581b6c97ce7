/*
 * Exposes a version-2 material for inspection. CMtrlInfoInspectV2 owns one CIMtrlInfoV2 and hands
 * it out through GetMtrl. It copies parts of the material's fixed header, bitmap store and
 * learning history into plain NmMtrlInfo structs. Each copy reflects the state of the owned
 * material at the time of the call, so a caller opens the material through GetMtrl first and reads
 * afterwards.
 */
#include <algorithm>
#include <iterator>

#include "material/DilgInfoVobSubV2.h"
#include "material/facade/IMtrlInfoInspect.h"
#include "material/facade/internal/MtrlInfoV2.h"

namespace NmMtrlInfoV2 {

namespace {

class CMtrlInfoInspectV2 : public NmMtrlInfo::IMtrlInfoInspect {
 public:
  // The pointer stays valid only as long as this inspector, which owns the material.
  NmMtrlInfo::IMtrlInfo* GetMtrl() override { return &mMtrl; }

  NmMtrlInfo::SMtrlFileLayout GetFileLayout() const override {
    // Read without checking IsOpened, so a closed material yields whatever the header currently
    // holds.
    const CMtrlInfoFixedHdrGlblV2& hdr = mMtrl.FixedPart().GetHdr();
    NmMtrlInfo::SMtrlFileLayout out;
    out.audioExt = hdr.GetAudioExt();
    out.audioDurMs = hdr.GetAudioDurMs();
    out.prgpOffset = hdr.GetPrgpOffset();
    out.prgpLength = hdr.GetPrgpLength();
    out.dilgOffset = hdr.GetDilgOffset();
    out.dilgLength = hdr.GetDilgLength();
    return out;
  }

  bool GetBitmapStore(NmMtrlInfo::SBitmapStoreInfo* out) const override {
    // Returns false, leaving out untouched, when the material is closed, has no bitmap store, or
    // out is null.
    const CDilgInfoVobSubBaseV2* store = mMtrl.IsOpened() ? mMtrl.FixedPart().GetBitmapStore() : nullptr;
    if (!store || !out) return false;
    const SVobSubHdrV2& hdr = store->GetHdr();
    out->origCount = store->GetBitmapCount(CDilgInfoVobSubBaseV2::kLang_Orig);
    out->tranCount = store->GetBitmapCount(CDilgInfoVobSubBaseV2::kLang_Tran);
    // The stream name indexes used here are 0 original short, 1 translation short, 2 original long
    // and 3 translation long.
    out->origShortName = store->GetStreamName(0);
    out->tranShortName = store->GetStreamName(1);
    out->origLongName = store->GetStreamName(2);
    out->tranLongName = store->GetStreamName(3);
    std::copy(std::begin(hdr.palette), std::end(hdr.palette), out->palette);
    std::copy(std::begin(hdr.customColors), std::end(hdr.customColors), out->customColors);
    // Any non-zero useCustom becomes true.
    out->customInUse = hdr.useCustom != 0;
    out->origRefWidth = hdr.origRefWidth;
    out->tranRefWidth = hdr.tranRefWidth;
    return true;
  }

  NmMtrlInfo::SLrnModeRecord GetLrnModeRecord(int mode) const override {
    const CMtrlInfoPrivLrnMode& r = mMtrl.HistPart().GetModeRecord(mode);
    // The brace order follows SLrnModeRecord: first time, last time, total seconds, last position.
    return {r.frstTime, r.lastTime, r.totalDurS, r.lastPos};
  }

 private:
  CIMtrlInfoV2 mMtrl;
};

// Keeps the public record count in step with the history's mode count, so a mode index valid for
// one is valid for the other.
static_assert(NmMtrlInfo::kLrnModeRecords == CMtrlInfoHistV2::kModeCount);

}  // namespace

}  // namespace NmMtrlInfoV2

namespace NmMtrlInfo {

std::unique_ptr<IMtrlInfoInspect> CreateMtrlInfoInspect() {
  return std::make_unique<NmMtrlInfoV2::CMtrlInfoInspectV2>();
}

}  // namespace NmMtrlInfo
