/*
 * Text dialogue store built on CDilgStoreV2: each dialogue carries its times and five texts, and
 * the Has checks scan the first three. LoadFromFileStream reads the block into mMem, checks the
 * header and reads one record per dialogue with ReadRec. Refresh serialises the records back with
 * AppendRec, through mScratch, into mMem. Text materials carry no pictures, so the image getters
 * answer -1 with empty outputs and the bitmap index setters do nothing.
 */
#include "material/DilgInfoTxtV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
const uint8_t kStoreMagic[4] = {'M', 'T', 'T', 'H'};
constexpr int kHdrSize = 16;
const SBlockMsgs kMsgs = {"Cannot seek the file stream to load txt dilg block!\n",
                          "Load txt dilg block (%d) from file strm error!\n",
                          "fseek to write block data error!\n", "fwrite block data error!\n"};

#define TXT_FUNC(name) "NmMtrlInfoV2::CDilgInfoTxtV2::" name
void LogErr(const char* func, const char* msg) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msg);
}

// Clears every output so a caller never sees a stale pixel pointer, then answers -1.
int NoImage(const uint8_t*& pixels, int& width, int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}
}  // namespace

CDilgInfoTxtV2::CDilgInfoTxtV2() : CDilgStoreV2("NmMtrlInfoV2::CDilgInfoTxtV2", kMaxStoreLen) {}

bool CDilgInfoTxtV2::HasOrigDilg() {
  return AnyItem([](const SDilgTxtItemV2& d) { return !d.txt[SDilgTxtItemV2::kTxt_Orig].isEmpty(); });
}

bool CDilgInfoTxtV2::HasTranDilg() {
  return AnyItem([](const SDilgTxtItemV2& d) { return !d.txt[SDilgTxtItemV2::kTxt_Tran].isEmpty(); });
}

bool CDilgInfoTxtV2::HasDilgExtra() {
  return AnyItem([](const SDilgTxtItemV2& d) { return !d.txt[SDilgTxtItemV2::kTxt_Extra1].isEmpty(); });
}

// The index is checked first, so an out-of-range i changes nothing. The stored value is what
// FitTxt returns for text.
int CDilgInfoTxtV2::SetTxt(int i, int k, const QString& text, const char* op) {
  if (!CheckIndx(i, op)) return -1;
  mItems[i].txt[k] = FitTxt(text);
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::GetDilgOrigImage(int, int, const uint8_t*& pixels, int& width, int& height) {
  return NoImage(pixels, width, height);
}

int CDilgInfoTxtV2::GetDilgTranImage(int, int, const uint8_t*& pixels, int& width, int& height) {
  return NoImage(pixels, width, height);
}

int CDilgInfoTxtV2::GetDilgOrigImageColor(int, int, uint32_t, const uint8_t*& pixels, int& width,
                                          int& height) {
  return NoImage(pixels, width, height);
}

int CDilgInfoTxtV2::GetDilgTranImageColor(int, int, uint32_t, const uint8_t*& pixels, int& width,
                                          int& height) {
  return NoImage(pixels, width, height);
}

int CDilgInfoTxtV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length) {
  const char* func = TXT_FUNC("LoadFromFileStream");
  mItems.clear();
  uint8_t hdr[kHdrSize];
  const int ret = LoadBlockWithHdr(file, offset, length, mMem, kStoreMagic, hdr, kMsgs, func);
  if (ret != 0) return ret;
  // Same header layout as the paragraph block: a signed 16-bit count at offset 10, and a negative
  // count is rejected.
  const int count = GetI16(hdr + 10);
  if (count < 0) {
    LogErr(func, "Load dialogue item error!\n");
    return kMtrlErr_Format;
  }
  // Records go into a local vector; one bad record fails the load and leaves mItems empty.
  std::vector<SDilgTxtItemV2> items(static_cast<size_t>(count));
  std::vector<uint8_t> txt;
  for (auto& item : items) {
    if (!ReadRec(mMem, item, txt)) {
      LogErr(func, "Load dialogue item error!\n");
      return kMtrlErr_Format;
    }
  }
  mItems = std::move(items);
  mChanged = false;
  mMemUpToDate = false;
  return 0;
}

int CDilgInfoTxtV2::Refresh() {
  if (mMemUpToDate) return 0;
  // Sums the record sizes first, so the reserve below allocates the whole block at once.
  size_t total = kHdrSize;
  for (const auto& item : mItems) total += RecBytes(item);
  std::string& out = mScratch;  // keeps its capacity from one refresh to the next
  out.clear();
  out.reserve(total);
  out.resize(kHdrSize);
  auto* hdr = reinterpret_cast<uint8_t*>(&out[0]);
  PutBlockHdr(hdr, kStoreMagic, kHdrSize);
  PutI16(hdr + 10, static_cast<int16_t>(mItems.size()));
  for (size_t n = 0; n < mItems.size(); ++n) AppendRec(out, n, mItems[n]);
  int64_t written = 0;
  if (SetMemBytes(mMem, out, &written) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, TXT_FUNC("Refresh"),
                            "write to mem file error: want write %d, wrotten %d!\n",
                            static_cast<int>(out.size()), static_cast<int>(written));
    return kMtrlErr_Internal;
  }
  // Marks mMem current, so later Refresh calls return at once until a setter calls MarkChanged.
  mMemUpToDate = true;
  return 0;
}

}  // namespace NmMtrlInfoV2
