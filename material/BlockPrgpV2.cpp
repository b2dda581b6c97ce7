/*
 * Keeps the paragraph list in mItems and serialises it on demand into mMem, the in-memory copy of
 * the block. Setters edit mItems and call MarkChanged, which sets mChanged and marks mMem stale.
 * Refresh rebuilds mMem only when it is stale, and both GetBlockLength and SaveToFileStream go
 * through it. The layout Refresh writes mirrors what LoadFromFileStream reads: a 16-byte header
 * with the count at offset 10, then per paragraph a 20-byte record followed by its two texts.
 */
#include "material/BlockPrgpV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/BlockIo.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
const uint8_t kBlockMagic[4] = {'P', 'R', 'G', 'H'};
// Opens each 20-byte paragraph record; a record without it fails the whole load.
const uint8_t kItemMagic[4] = {0xFD, 0xDB, 0xB9, 0x97};
constexpr int kHdrSize = 16;
constexpr int kItemSize = 20;
// The largest count a signed 16-bit header field holds; Refresh and SetPrgpCount refuse more.
constexpr int kMaxCount = 0x7FFF;
const SBlockMsgs kMsgs = {"Cannot seek the file stream to read prgp block!\n",
                          "Load prgp block (%d) from file strm err!\n", "Seek to save block data error!\n",
                          "Write block data error!\n"};

#define PRGP_FUNC(name) "NmMtrlInfoV2::CBlockPrgpV2::" name
void LogErr(const char* func, const char* msg) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msg);
}
}  // namespace

CBlockPrgpV2::CBlockPrgpV2() : mMem(NmDataBuf::CMemFile::kMtrlPageSize) {}

void CBlockPrgpV2::Clear() {
  mItems.clear();
  mChanged = false;
  mMemUpToDate = false;
}

void CBlockPrgpV2::MarkChanged() {
  mChanged = true;
  mMemUpToDate = false;
}

// Logs twice, once under its own name with the count and once under the caller's name, so the log
// shows which operation got the bad index.
bool CBlockPrgpV2::CheckPrgpIndxValid(int i, const char* func) const {
  if (i >= 0 && i < GetPrgpCount()) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, PRGP_FUNC("CheckPrgpIndxValid"),
                          "Prgp indx out of range %d max(%d)!\n", i, GetPrgpCount());
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Prgp indx out of range %d!\n", i);
  return false;
}

int CBlockPrgpV2::getPrgpBeginMs(int i, int& ms) const {
  ms = 0;
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("getPrgpBeginMs"))) return -1;
  ms = mItems[i].beginMs;
  return 0;
}

int CBlockPrgpV2::getPrgpEndMs(int i, int& ms) const {
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("getPrgpEndMs"))) {
    // Out of range still answers a usable end: with three paragraphs, i = 3 gives paragraph 2's
    // end.
    ms = mItems.empty() ? 0 : mItems.back().endMs;
    return -1;
  }
  ms = mItems[i].endMs;
  return 0;
}

int CBlockPrgpV2::setPrgpBeginMs(int i, int ms) {
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("setPrgpBeginMs"))) return -1;
  mItems[i].beginMs = ms;
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::setPrgpEndMs(int i, int ms) {
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("setPrgpEndMs"))) return -1;
  mItems[i].endMs = ms;
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::getPrgpTimeRange(int i, int& beginMs, int& endMs) const {
  beginMs = endMs = 0;
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("getPrgpTimeRange"))) return -1;
  beginMs = mItems[i].beginMs;
  endMs = mItems[i].endMs;
  return 0;
}

int CBlockPrgpV2::setPrgpTimeRange(int i, int beginMs, int endMs) {
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("setPrgpTimeRange"))) return -1;
  mItems[i].beginMs = beginMs;
  mItems[i].endMs = endMs;
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::FindPrgpByMs(int ms) const {
  for (int i = 0; i < GetPrgpCount(); ++i) {
    if (mItems[i].beginMs <= ms && ms < mItems[i].endMs) return i;
  }
  // Example: with {0,1000},{1000,-1}, ms 500 gives 0, while ms 1500 falls in neither (the -1 end
  // holds nothing) and gives 1.
  return mItems.empty() ? 0 : GetPrgpCount() - 1;
}

int CBlockPrgpV2::SplitPrgp(int i, int ms) {
  // The second paragraph's end stays 0, the open end that FillOpenEnds replaces.
  if (mItems.empty()) {
    SPrgpItemV2 first, second;
    first.endMs = ms;
    second.beginMs = ms;
    mItems = {first, second};
    MarkChanged();
    return 0;
  }
  if (!CheckPrgpIndxValid(i, PRGP_FUNC("SplitPrgp"))) return -1;
  SPrgpItemV2 item;
  item.beginMs = ms;
  item.endMs = mItems[i].endMs;
  mItems[i].endMs = ms;
  // Example: {0,5000} split at 2000 becomes {0,2000},{2000,5000}; ms is not checked against the
  // paragraph's range.
  mItems.insert(mItems.begin() + i + 1, item);
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::MergePrgp(int first, int last) {
  if (!CheckPrgpIndxValid(first, PRGP_FUNC("MergePrgp")) || !CheckPrgpIndxValid(last, PRGP_FUNC("MergePrgp")))
    return -1;
  if (first > last) return -1;
  mItems[first].endMs = mItems[last].endMs;
  // Example: {0,1000},{1000,2000},{2000,3000} merged from 0 to 2 leaves {0,3000}; first == last
  // erases nothing yet still marks the block changed.
  mItems.erase(mItems.begin() + first + 1, mItems.begin() + last + 1);
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::SetPrgpDlmt(int i, int ms) {
  const bool cur = i >= 0 && i < GetPrgpCount();
  // i may be -1 or the last index. With three paragraphs, i = -1 moves only paragraph 0's begin,
  // and i = 2 moves only paragraph 2's end.
  const bool next = i + 1 >= 0 && i + 1 < GetPrgpCount();
  if (!cur && !next) {
    // Called only for its log lines; the result is already known to be false.
    CheckPrgpIndxValid(i, PRGP_FUNC("SetPrgpDlmt"));
    return -1;
  }
  if (cur) mItems[i].endMs = ms;
  if (next) mItems[i + 1].beginMs = ms;
  MarkChanged();
  return 0;
}

int CBlockPrgpV2::SetPrgpCount(int n) {
  if (n < 0 || n > kMaxCount) return -1;
  SPrgpItemV2 item;
  // An end of -1 is open, so FillOpenEnds gives these paragraphs the audio's duration until they
  // are set.
  item.endMs = -1;
  mItems.assign(static_cast<size_t>(n), item);
  MarkChanged();
  return 0;
}

void CBlockPrgpV2::FillOpenEnds(int durMs) {
  for (auto& item : mItems) {
    if (item.endMs <= 0) item.endMs = durMs;
  }
}

int CBlockPrgpV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length) {
  const char* func = PRGP_FUNC("LoadFromFileStream");
  mItems.clear();
  uint8_t hdr[kHdrSize];
  const int ret = LoadBlockWithHdr(file, offset, length, mMem, kBlockMagic, hdr, kMsgs, func);
  if (ret != 0) return ret;
  // The count is a signed 16-bit field, so a stored value above 32767 reads as negative and is
  // rejected.
  const int count = GetI16(hdr + 10);
  if (count < 0) {
    LogErr(func, "Load paragraph item error!\n");
    return kMtrlErr_Format;
  }
  // Parsed into a local vector, so a failing record leaves mItems empty, as cleared above.
  std::vector<SPrgpItemV2> items(static_cast<size_t>(count));
  std::vector<uint8_t> txt;
  for (auto& item : items) {
    uint8_t rec[kItemSize];
    bool ok = ReadExact(mMem, rec, kItemSize) && std::memcmp(rec, kItemMagic, 4) == 0;
    if (ok) {
      item.beginMs = GetI32(rec + 4);
      item.endMs = GetI32(rec + 8);
      // Bytes 16 to 19 of the record are not read. The text bytes follow the record, first len1
      // and then len2.
      const int len1 = GetU16(rec + 12), len2 = GetU16(rec + 14);
      txt.resize(static_cast<size_t>(len1 + len2));
      ok = ReadExact(mMem, txt.data(), len1 + len2);
      if (ok) {
        item.txt1 = TxtFrom(txt.data(), len1);
        item.txt2 = TxtFrom(txt.data() + len1, len2);
      }
    }
    if (!ok) {
      LogErr(func, "Load paragraph item error!\n");
      return kMtrlErr_Format;
    }
  }
  // A material always has at least one paragraph.
  if (items.empty()) items.emplace_back();
  mItems = std::move(items);
  // mMem holds the loaded bytes, not a Refresh result, so it is marked stale and the next Refresh
  // serialises mItems afresh.
  mChanged = false;
  mMemUpToDate = false;
  return 0;
}

int CBlockPrgpV2::Refresh() {
  if (mMemUpToDate) return 0;
  const char* func = PRGP_FUNC("Refresh");
  // Keeps the 16-bit count written below from wrapping.
  if (GetPrgpCount() > kMaxCount) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Too many paragraphs %d!\n",
                            GetPrgpCount());
    return kMtrlErr_Internal;
  }
  std::string out(kHdrSize, '\0');
  auto* hdr = reinterpret_cast<uint8_t*>(&out[0]);
  PutBlockHdr(hdr, kBlockMagic, kHdrSize);
  PutI16(hdr + 10, static_cast<int16_t>(GetPrgpCount()));
  for (const auto& item : mItems) {
    // Zeroed so bytes 16 to 19, which the load skips, are written as 0.
    uint8_t rec[kItemSize] = {};
    std::memcpy(rec, kItemMagic, 4);
    PutI32(rec + 4, item.beginMs);
    PutI32(rec + 8, item.endMs);
    PutU16(rec + 12, TxtBytes(item.txt1));
    PutU16(rec + 14, TxtBytes(item.txt2));
    out.append(reinterpret_cast<const char*>(rec), kItemSize);
    AppendTxt(out, item.txt1);
    AppendTxt(out, item.txt2);
  }
  int64_t written = 0;
  if (SetMemBytes(mMem, out, &written) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "write to mem file error: want write %d, wrotten %d!\n",
                            static_cast<int>(out.size()), static_cast<int>(written));
    return kMtrlErr_Internal;
  }
  mMemUpToDate = true;
  return 0;
}

int CBlockPrgpV2::GetBlockLength(int64_t& length) {
  length = 0;
  const int ret = Refresh();
  if (ret == 0) length = mMem.GetSize();
  return ret;
}

int CBlockPrgpV2::SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) {
  const char* func = PRGP_FUNC("SaveToFileStream");
  // An unchanged block is not rewritten unless force is set; a save leaves mChanged as it is.
  if (!mChanged && !force) return 0;
  int64_t len = 0;
  int ret = GetBlockLength(len);
  if (ret != 0) return ret;
  if (len > kMaxBlockLen) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Paragraph Block is too big %d!\n",
                            static_cast<int>(len));
    return kMtrlErr_Unexpected;
  }
  // The block must fit the space the caller reserved at offset; this is checked after the 1 MiB
  // limit.
  if (len > capacity) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "length of data %d is bigger than the size of block %d!\n", static_cast<int>(len),
                            static_cast<int>(capacity));
    return kMtrlErr_Internal;
  }
  return SaveBlockLogged(mMem, len, file, offset, kMsgs, func);
}

}  // namespace NmMtrlInfoV2
