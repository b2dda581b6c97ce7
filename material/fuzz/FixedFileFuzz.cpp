// Fuzz target: a fixed file of either store type loaded from outside bytes,
// then read through every getter, drawn and serialised again.
#include <cstddef>
#include <cstdint>

#include "material/MemFile.h"
#include "material/MtrlInfoFixedV2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NmDataBuf::CMemFileV2 file;
  file.Write(data, static_cast<int64_t>(size));
  NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
  if (fixed.LoadFromFileStream(file) != 0) return 0;

  NmMtrlInfoV2::CIDilgMgrV2* mgr = fixed.GetDilgMgr();
  mgr->HasOrigDilg();
  mgr->HasTranDilg();
  mgr->HasDilgExtra();
  const int count = mgr->GetDilgCount();
  for (int i = 0; i < count && i < 64; ++i) {
    mgr->getDilgBeginMs(i);
    mgr->getDilgOrigTxt(i);
    const uint8_t* px = nullptr;
    int w = 0, h = 0;
    mgr->GetDilgOrigImage(i, 360, px, w, h);
    mgr->GetDilgTranImageColor(i, 200, 0xFF0000, px, w, h);
  }
  for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
    int first = 0, last = 0;
    fixed.GetPrgpDilgRange(p, first, last);
  }

  // Edit and serialise both blocks again.
  if (count > 0) fixed.InsertDilg(count / 2, 0, 1);
  fixed.SplitPrgp(0, 1000);
  int64_t len = 0;
  static_cast<NmMtrlInfoV2::CDilgMgrV2*>(mgr)->GetBlockLength(len);
  NmDataBuf::CMemFileV2 out;
  static_cast<NmMtrlInfoV2::CDilgMgrV2*>(mgr)->SaveToFileStream(out, 0, len, true);
  return 0;
}
