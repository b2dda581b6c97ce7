#include "material/DilgInfoTxtV2.h"

#include <algorithm>

#include "foundation/dbglog/DbgLog.h"
#include "material/BlockIo.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
const uint8_t kStoreMagic[4] = {'M', 'T', 'T', 'H'};
const uint8_t kItemMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
constexpr int kHdrSize = 16;
constexpr int kItemSize = 32;
constexpr int kMaxCount = 0x7FFF;
const SBlockMsgs kMsgs = {"Cannot seek the file stream to load txt dilg block!\n",
                          "Load txt dilg block (%d) from file strm error!\n",
                          "fseek to write block data error!\n", "fwrite block data error!\n"};

#define TXT_FUNC(name) "NmMtrlInfoV2::CDilgInfoTxtV2::" name
void LogErr(const char* func, const char* msg) { NmDbg::DbgLog().LogFunc(4, 3, 0, func, "%s", msg); }
}  // namespace

CDilgInfoTxtV2::CDilgInfoTxtV2() : mMem(NmDataBuf::CMemFile::kMtrlPageSize) { mItems.reserve(128); }

void CDilgInfoTxtV2::MarkChanged() {
  mChanged = true;
  mMemUpToDate = false;
}

bool CDilgInfoTxtV2::CheckIndx(int i, const char* func) const {
  if (i >= 0 && i < static_cast<int>(mItems.size())) return true;
  NmDbg::DbgLog().LogFunc(4, 3, 0, func, "Dilg indx out of range %d!\n", i);
  return false;
}

bool CDilgInfoTxtV2::HasOrigDilg() {
  return std::any_of(mItems.begin(), mItems.end(),
                     [](const SDilgTxtItemV2& d) { return !d.origTxt.isEmpty(); });
}

bool CDilgInfoTxtV2::HasTranDilg() {
  return std::any_of(mItems.begin(), mItems.end(),
                     [](const SDilgTxtItemV2& d) { return !d.tranTxt.isEmpty(); });
}

bool CDilgInfoTxtV2::HasDilgExtra() {
  return std::any_of(mItems.begin(), mItems.end(),
                     [](const SDilgTxtItemV2& d) { return !d.extra[0].isEmpty(); });
}

int CDilgInfoTxtV2::getDilgBeginMs(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgBeginMs")) ? mItems[i].beginMs : -1;
}

int CDilgInfoTxtV2::getDilgEndMs(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgEndMs")) ? mItems[i].endMs : -1;
}

int CDilgInfoTxtV2::setDilgBeginMs(int i, int ms) {
  if (!CheckIndx(i, TXT_FUNC("setDilgBeginMs"))) return -1;
  mItems[i].beginMs = ms;
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::setDilgEndMs(int i, int ms) {
  if (!CheckIndx(i, TXT_FUNC("setDilgEndMs"))) return -1;
  mItems[i].endMs = ms;
  MarkChanged();
  return 0;
}

QString CDilgInfoTxtV2::getDilgOrigTxt(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgOrigTxt")) ? mItems[i].origTxt : QString();
}

QString CDilgInfoTxtV2::getDilgTranTxt(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgTranTxt")) ? mItems[i].tranTxt : QString();
}

int CDilgInfoTxtV2::setDilgOrigTxt(int i, const QString& text) {
  if (!CheckIndx(i, TXT_FUNC("setDilgOrigTxt"))) return -1;
  mItems[i].origTxt = FitTxt(text);
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::setDilgTranTxt(int i, const QString& text) {
  if (!CheckIndx(i, TXT_FUNC("setDilgTranTxt"))) return -1;
  mItems[i].tranTxt = FitTxt(text);
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::getDilgOrigBitmapIndx(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgOrigBitmapIndx")) ? 0 : -1;
}

int CDilgInfoTxtV2::getDilgTranBitmapIndx(int i) {
  return CheckIndx(i, TXT_FUNC("getDilgTranBitmapIndx")) ? 0 : -1;
}

int CDilgInfoTxtV2::GetDilgOrigImage(int, int, const uint8_t*& pixels, int& width, int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}

int CDilgInfoTxtV2::GetDilgTranImage(int, int, const uint8_t*& pixels, int& width, int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}

int CDilgInfoTxtV2::GetDilgOrigImageColor(int, int, uint32_t, const uint8_t*& pixels, int& width,
                                          int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}

int CDilgInfoTxtV2::GetDilgTranImageColor(int, int, uint32_t, const uint8_t*& pixels, int& width,
                                          int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}

int CDilgInfoTxtV2::InsertDilg(int i) {
  if (static_cast<int>(mItems.size()) >= kMaxCount) {
    NmDbg::DbgLog().LogFunc(4, 3, 0, TXT_FUNC("InsertDilg"), "Too many dialogues %d!\n",
                            static_cast<int>(mItems.size()));
    return -1;
  }
  i = std::clamp(i, 0, static_cast<int>(mItems.size()));
  mItems.insert(mItems.begin() + i, SDilgTxtItemV2());
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::DelDilg(int i) {
  if (mItems.empty()) {
    CheckIndx(i, TXT_FUNC("DelDilg"));
    return -1;
  }
  i = std::clamp(i, 0, static_cast<int>(mItems.size()) - 1);
  mItems.erase(mItems.begin() + i);
  MarkChanged();
  return 0;
}

int CDilgInfoTxtCreateV2::SetDilgCount(int n) {
  if (n < 0 || n > kMaxCount) return -1;
  mItems.assign(static_cast<size_t>(n), SDilgTxtItemV2());
  MarkChanged();
  return 0;
}

int CDilgInfoTxtV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length) {
  const char* func = TXT_FUNC("LoadFromFileStream");
  mItems.clear();
  uint8_t hdr[kHdrSize];
  const int ret = LoadBlockWithHdr(file, offset, length, mMem, kStoreMagic, hdr, kMsgs, func);
  if (ret != 0) return ret;
  const int count = GetI16(hdr + 10);
  if (count < 0) {
    LogErr(func, "Load dialogue item error!\n");
    return kMtrlErr_Format;
  }
  std::vector<SDilgTxtItemV2> items(static_cast<size_t>(count));
  std::vector<uint8_t> txt;
  for (auto& item : items) {
    uint8_t rec[kItemSize];
    bool ok = ReadExact(mMem, rec, kItemSize) && std::memcmp(rec, kItemMagic, 4) == 0;
    if (ok) {
      item.beginMs = GetI32(rec + 8);
      item.endMs = GetI32(rec + 12);
      int lens[5], total = 0;
      for (int k = 0; k < 5; ++k) total += lens[k] = GetU16(rec + 16 + 2 * k);
      txt.resize(static_cast<size_t>(total));
      ok = ReadExact(mMem, txt.data(), total);
      if (ok) {
        QString* dst[5] = {&item.origTxt, &item.tranTxt, &item.extra[0], &item.extra[1], &item.extra[2]};
        const uint8_t* p = txt.data();
        for (int k = 0; k < 5; ++k) {
          *dst[k] = TxtFrom(p, lens[k]);
          p += lens[k];
        }
      }
    }
    if (!ok) {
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
  size_t total = kHdrSize;
  for (const auto& item : mItems) {
    total +=
        kItemSize + 2 * static_cast<size_t>(item.origTxt.size() + item.tranTxt.size() + item.extra[0].size() +
                                            item.extra[1].size() + item.extra[2].size());
  }
  std::string& out = mScratch;  // keeps its capacity from one refresh to the next
  out.clear();
  out.reserve(total);
  out.resize(kHdrSize);
  auto* hdr = reinterpret_cast<uint8_t*>(&out[0]);
  PutBlockHdr(hdr, kStoreMagic, kHdrSize);
  PutI16(hdr + 10, static_cast<int16_t>(mItems.size()));
  for (size_t n = 0; n < mItems.size(); ++n) {
    const SDilgTxtItemV2& item = mItems[n];
    uint8_t rec[kItemSize] = {};
    std::memcpy(rec, kItemMagic, 4);
    PutI16(rec + 4, static_cast<int16_t>(n));  // the record's position
    PutI32(rec + 8, item.beginMs);
    PutI32(rec + 12, item.endMs);
    const QString* src[5] = {&item.origTxt, &item.tranTxt, &item.extra[0], &item.extra[1], &item.extra[2]};
    for (int k = 0; k < 5; ++k) PutU16(rec + 16 + 2 * k, TxtBytes(*src[k]));
    out.append(reinterpret_cast<const char*>(rec), kItemSize);
    for (int k = 0; k < 5; ++k) AppendTxt(out, *src[k]);
  }
  int64_t written = 0;
  if (SetMemBytes(mMem, out, &written) != 0) {
    NmDbg::DbgLog().LogFunc(4, 3, 0, TXT_FUNC("Refresh"),
                            "write to mem file error: want write %d, wrotten %d!\n",
                            static_cast<int>(out.size()), static_cast<int>(written));
    return kMtrlErr_Internal;
  }
  mMemUpToDate = true;
  return 0;
}

int CDilgInfoTxtV2::GetLength(int64_t& length) {
  length = 0;
  const int ret = Refresh();
  if (ret == 0) length = mMem.GetSize();
  return ret;
}

int CDilgInfoTxtV2::SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) {
  const char* func = TXT_FUNC("SaveToFileStream");
  if (!mChanged && !force) return 0;
  int64_t len = 0;
  int ret = GetLength(len);
  if (ret != 0) return ret;
  if (len > kMaxStoreLen) {
    NmDbg::DbgLog().LogFunc(4, 3, 0, func, "Dialogue Block is too big %d!\n", static_cast<int>(len));
    return kMtrlErr_Unexpected;
  }
  if (len > capacity) {
    NmDbg::DbgLog().LogFunc(4, 3, 0, func, "Len of dilg block %d is bigger than the size %d!\n",
                            static_cast<int>(len), static_cast<int>(capacity));
    return kMtrlErr_Internal;
  }
  return SaveBlockLogged(mMem, len, file, offset, kMsgs, func);
}

}  // namespace NmMtrlInfoV2
