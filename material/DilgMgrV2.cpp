/*
 * The dialogue manager owns at most one dialogue store, picked by the type in its 16-byte header,
 * and forwards every dialogue call to it. Without a store, getters return empty values, and
 * setters and edits log the index as out of range and return -1. Loading reads the header and then
 * the store that follows it; saving writes the header and then the store, after checking that the
 * whole block fits. The creation form builds an empty store of a given type and size, and passes
 * bitmap calls only to a bitmap store.
 */
#include "material/DilgMgrV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV2 {

namespace {
#define MGR_FUNC(name) "NmMtrlInfoV2::CDilgMgrV2::" name

// Without a store every dialogue index is out of range.
int NoStore(int i, const char* func) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Dilg indx out of range %d!\n", i);
  return -1;
}

// Mirrors a store's failed picture call: null pixels, zero sizes, -1.
int NoImage(const uint8_t*& pixels, int& width, int& height) {
  pixels = nullptr;
  width = height = 0;
  return -1;
}
}  // namespace

// With no store the manager reports the text type.
void CDilgMgrV2::Clear() {
  mStore.reset();
  mHdr.SetDilgType(kDilgType_Txt);
}

void CDilgMgrV2::ClearChanged() {
  if (mStore) mStore->ClearChanged();
}

int CDilgMgrV2::GetDilgKind() {
  const int type = mHdr.GetDilgType();
  // Any type value other than text or bitmap is reported as 2.
  return type == kDilgType_Txt || type == kDilgType_VobSub ? type : 2;
}

bool CDilgMgrV2::HasOrigDilg() { return mStore && mStore->HasOrigDilg(); }
bool CDilgMgrV2::HasTranDilg() { return mStore && mStore->HasTranDilg(); }
bool CDilgMgrV2::HasDilgExtra() { return mStore && mStore->HasDilgExtra(); }
int CDilgMgrV2::GetDilgCount() { return mStore ? mStore->GetDilgCount() : 0; }

int CDilgMgrV2::getDilgBeginMs(int i) {
  return mStore ? mStore->getDilgBeginMs(i) : NoStore(i, MGR_FUNC("getDilgBeginMs"));
}
int CDilgMgrV2::getDilgEndMs(int i) {
  return mStore ? mStore->getDilgEndMs(i) : NoStore(i, MGR_FUNC("getDilgEndMs"));
}
int CDilgMgrV2::setDilgBeginMs(int i, int ms) {
  return mStore ? mStore->setDilgBeginMs(i, ms) : NoStore(i, MGR_FUNC("setDilgBeginMs"));
}
int CDilgMgrV2::setDilgEndMs(int i, int ms) {
  return mStore ? mStore->setDilgEndMs(i, ms) : NoStore(i, MGR_FUNC("setDilgEndMs"));
}
QString CDilgMgrV2::getDilgOrigTxt(int i) { return mStore ? mStore->getDilgOrigTxt(i) : QString(); }
QString CDilgMgrV2::getDilgTranTxt(int i) { return mStore ? mStore->getDilgTranTxt(i) : QString(); }
int CDilgMgrV2::setDilgOrigTxt(int i, const QString& text) {
  return mStore ? mStore->setDilgOrigTxt(i, text) : NoStore(i, MGR_FUNC("setDilgOrigTxt"));
}
int CDilgMgrV2::setDilgTranTxt(int i, const QString& text) {
  return mStore ? mStore->setDilgTranTxt(i, text) : NoStore(i, MGR_FUNC("setDilgTranTxt"));
}
int CDilgMgrV2::getDilgOrigBitmapIndx(int i) {
  return mStore ? mStore->getDilgOrigBitmapIndx(i) : NoStore(i, MGR_FUNC("getDilgOrigBitmapIndx"));
}
int CDilgMgrV2::getDilgTranBitmapIndx(int i) {
  return mStore ? mStore->getDilgTranBitmapIndx(i) : NoStore(i, MGR_FUNC("getDilgTranBitmapIndx"));
}
int CDilgMgrV2::setDilgOrigBitmapIndx(int i, int number) {
  return mStore ? mStore->setDilgOrigBitmapIndx(i, number) : NoStore(i, MGR_FUNC("setDilgOrigBitmapIndx"));
}
int CDilgMgrV2::setDilgTranBitmapIndx(int i, int number) {
  return mStore ? mStore->setDilgTranBitmapIndx(i, number) : NoStore(i, MGR_FUNC("setDilgTranBitmapIndx"));
}
int CDilgMgrV2::GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) {
  return mStore ? mStore->GetDilgOrigImage(i, targetWidth, pixels, width, height)
                : NoImage(pixels, width, height);
}
int CDilgMgrV2::GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) {
  return mStore ? mStore->GetDilgTranImage(i, targetWidth, pixels, width, height)
                : NoImage(pixels, width, height);
}
int CDilgMgrV2::GetDilgOrigImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels,
                                      int& width, int& height) {
  return mStore ? mStore->GetDilgOrigImageColor(i, targetWidth, color, pixels, width, height)
                : NoImage(pixels, width, height);
}
int CDilgMgrV2::GetDilgTranImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels,
                                      int& width, int& height) {
  return mStore ? mStore->GetDilgTranImageColor(i, targetWidth, color, pixels, width, height)
                : NoImage(pixels, width, height);
}

int CDilgMgrV2::InsertDilg(int i) {
  return mStore ? mStore->InsertDilg(i) : NoStore(i, MGR_FUNC("InsertDilg"));
}
int CDilgMgrV2::DelDilg(int i) { return mStore ? mStore->DelDilg(i) : NoStore(i, MGR_FUNC("DelDilg")); }

// The store is built in a local pointer and installed only if it loaded, and any failure calls
// Clear, so a failed load leaves no store and the text type.
int CDilgMgrV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length) {
  const char* func = MGR_FUNC("LoadFromFileStream");
  Clear();
  int ret = mHdr.LoadFromFileStream(file, offset);
  if (ret != 0) return ret;
  // The store starts right after the 16-byte header and gets the rest of the block.
  const int64_t storeOffset = offset + CDilgMgrHdrV2::kSize, storeLength = length - CDilgMgrHdrV2::kSize;
  if (mHdr.GetDilgType() == kDilgType_Txt) {
    auto store = std::make_unique<CDilgInfoTxtV2>();
    ret = store->LoadFromFileStream(file, storeOffset, storeLength);
    if (ret == 0) mStore = std::move(store);
  } else if (mHdr.GetDilgType() == kDilgType_VobSub) {
    auto store = std::make_unique<CDilgInfoVobSubV2>();
    ret = store->LoadFromFileStream(file, storeOffset, storeLength);
    if (ret == 0) mStore = std::move(store);
  } else {
    // A type this program does not know: refuse rather than open a material
    // whose dialogues would be lost on the next save.
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Unknown dialogue type %d!\n",
                            mHdr.GetDilgType());
    ret = kMtrlErr_Format;
  }
  if (ret != 0) Clear();
  return ret;
}

// The header alone counts 16 bytes; the store adds its serialised length. On a store error, length
// still holds the header plus whatever the store reported.
int CDilgMgrV2::GetBlockLength(int64_t& length) {
  length = CDilgMgrHdrV2::kSize;
  if (!mStore) return 0;
  int64_t storeLength = 0;
  const int ret = mStore->GetLength(storeLength);
  length += storeLength;
  return ret;
}

// Does nothing unless forced or changed. The size check comes before any write, so a block that
// would not fit leaves the file untouched.
int CDilgMgrV2::SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) {
  if (!force && !IsChanged()) return 0;
  int64_t length = 0;
  int ret = GetBlockLength(length);
  if (ret != 0) return ret;
  if (length > capacity) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, MGR_FUNC("SaveToFileStream"),
                            "Len of block (%d) > capacity (%d)!\n", static_cast<int>(length),
                            static_cast<int>(capacity));
    return kMtrlErr_Internal;
  }
  ret = mHdr.SaveToFileStream(file, offset);
  if (ret == 0 && mStore) {
    // The store is always forced, because the manager has already decided to write the whole
    // block.
    ret =
        mStore->SaveToFileStream(file, offset + CDilgMgrHdrV2::kSize, capacity - CDilgMgrHdrV2::kSize, true);
  }
  return ret;
}

// Clear runs first, so a failed create leaves no store and the text type; the header type is set
// only once the store exists.
int CDilgMgrCreateV2::CreateStore(int type, int count) {
  Clear();
  if (type == kDilgType_Txt) {
    auto store = std::make_unique<CDilgInfoTxtCreateV2>();
    if (store->SetDilgCount(count) != 0) return -1;
    mStore = std::move(store);
  } else if (type == kDilgType_VobSub) {
    auto store = std::make_unique<CDilgInfoVobSubCreateV2>();
    if (store->SetDilgCount(count) != 0) return -1;
    mStore = std::move(store);
  } else {
    return -1;
  }
  mHdr.SetDilgType(type);
  return 0;
}

// Gives the creation store when the header type is bitmap, otherwise null; the cast relies on the
// header type matching the kind of store held.
CDilgInfoVobSubCreateV2* CDilgMgrCreateV2::VobSub() {
  return mHdr.GetDilgType() == kDilgType_VobSub ? static_cast<CDilgInfoVobSubCreateV2*>(mStore.get())
                                                : nullptr;
}

void CDilgMgrCreateV2::SetStreamNames(const QString& origShort, const QString& origLong,
                                      const QString& tranShort, const QString& tranLong) {
  if (auto* store = VobSub()) store->SetStreamNames(origShort, origLong, tranShort, tranLong);
}

void CDilgMgrCreateV2::SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors) {
  if (auto* store = VobSub()) store->SetPalette(palette, useCustom, customColors);
}

// With a text store, or with no store, nothing is added and 0 is returned.
int CDilgMgrCreateV2::AddOrigBitmap(int i, const uint8_t* packet, int packetLen, int packetParam) {
  auto* store = VobSub();
  return store ? store->AddBitmap(CDilgInfoVobSubBaseV2::kLang_Orig, i, packet, packetLen, packetParam) : 0;
}

int CDilgMgrCreateV2::AddTranBitmap(int i, const uint8_t* packet, int packetLen, int packetParam) {
  auto* store = VobSub();
  return store ? store->AddBitmap(CDilgInfoVobSubBaseV2::kLang_Tran, i, packet, packetLen, packetParam) : 0;
}

}  // namespace NmMtrlInfoV2
