#pragma once
// What the text and the bitmap dialogue stores share: the record list with its
// insertion, deletion, index checks and times, the changed marks, the
// serialised copy and the writing of it, and the part of a serialised record
// that both layouts have in common.
//
// A record of either store starts with the record magic, the dialogue index
// (i16, its position: records are renumbered as they are written), a reserved
// i16, begin and end in ms (i32); the item's own fields follow up to
// Item::kTxtLenAt, then the byte lengths of its Item::kTxtCount texts (u16
// each), padding to Item::kRecSize, and the texts' UTF-16LE bytes.
// Threads and ownership: see DilgInfoV2.h.

#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "material/BlockIo.h"
#include "material/DilgInfoV2.h"
#include "material/LeBytes.h"
#include "material/MemFile.h"

namespace NmMtrlInfoV2 {

// Logs "Dilg indx out of range %d!\n" under scope::op.
void LogDilgIndxErr(const char* scope, const char* op, int i);

// The parts that do not depend on the record type.
class CDilgStoreBaseV2 : public CDilgInfoV2 {
 public:
  static constexpr int kMaxCount = 0x7FFF;

  int GetLength(int64_t& length) override;
  int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) override;
  bool IsChanged() const override { return mChanged; }
  void ClearChanged() override { mChanged = false; }

 protected:
  // scope: the qualified class name the store logs under; maxLen: the most
  // bytes the serialised store may take.
  CDilgStoreBaseV2(const char* scope, int64_t maxLen);

  void MarkChanged() {
    mChanged = true;
    mMemUpToDate = false;
  }
  // Rebuilds mMem from the records when it is stale. 0 or a material code.
  virtual int Refresh() = 0;
  // "Too many dialogues %d!\n" under scope::InsertDilg.
  void LogTooMany(int count) const;

  const char* const mScope;
  const int64_t mMaxLen;
  NmDataBuf::CMemFileV2 mMem;  // the serialised store
  bool mChanged = false;
  bool mMemUpToDate = false;
};

// The record list of Item. Item provides beginMs, endMs, QString txt[kTxtCount],
// kRecSize, kTxtLenAt, and PutFields / GetFields for what lies between the
// times and the text lengths.
template <class Item>
class CDilgStoreV2 : public CDilgStoreBaseV2 {
 public:
  int GetDilgCount() override { return static_cast<int>(mItems.size()); }
  int getDilgBeginMs(int i) override { return CheckIndx(i, "getDilgBeginMs") ? mItems[i].beginMs : -1; }
  int getDilgEndMs(int i) override { return CheckIndx(i, "getDilgEndMs") ? mItems[i].endMs : -1; }
  int setDilgBeginMs(int i, int ms) override {
    if (!CheckIndx(i, "setDilgBeginMs")) return -1;
    mItems[i].beginMs = ms;
    MarkChanged();
    return 0;
  }
  int setDilgEndMs(int i, int ms) override {
    if (!CheckIndx(i, "setDilgEndMs")) return -1;
    mItems[i].endMs = ms;
    MarkChanged();
    return 0;
  }

  int InsertDilg(int i) override {
    const int count = GetDilgCount();
    if (count >= kMaxCount) {
      LogTooMany(count);
      return -1;
    }
    // Room for 128 records at first, then twice as many each time it is full.
    if (mItems.size() == mItems.capacity())
      mItems.reserve(mItems.capacity() < 64 ? 128 : mItems.capacity() * 2);
    mItems.insert(mItems.begin() + std::clamp(i, 0, count), Item());
    MarkChanged();
    return 0;
  }
  int DelDilg(int i) override {
    if (mItems.empty()) {
      CheckIndx(i, "DelDilg");
      return -1;
    }
    mItems.erase(mItems.begin() + std::clamp(i, 0, GetDilgCount() - 1));
    MarkChanged();
    return 0;
  }

 protected:
  CDilgStoreV2(const char* scope, int64_t maxLen) : CDilgStoreBaseV2(scope, maxLen) { mItems.reserve(128); }

  bool IsIndx(int i) const { return i >= 0 && i < static_cast<int>(mItems.size()); }
  // Logs an out-of-range i under scope::op.
  bool CheckIndx(int i, const char* op) const {
    if (IsIndx(i)) return true;
    LogDilgIndxErr(mScope, op, i);
    return false;
  }
  template <class Pred>
  bool AnyItem(Pred pred) const {
    return std::any_of(mItems.begin(), mItems.end(), pred);
  }
  // n empty records (creation). 0, or -1 when n is negative or above 32767.
  int ResetCount(int n) {
    if (n < 0 || n > kMaxCount) return -1;
    mItems.assign(static_cast<size_t>(n), Item());
    MarkChanged();
    return 0;
  }

  // Serialised length of one record with its texts.
  static size_t RecBytes(const Item& item) {
    size_t units = 0;
    for (const QString& t : item.txt) units += static_cast<size_t>(t.size());
    return Item::kRecSize + 2 * units;
  }
  // Appends the record of item at position n.
  static void AppendRec(std::string& out, size_t n, const Item& item) {
    using namespace NmMtrlInfoCommon::NmLe;
    uint8_t rec[Item::kRecSize] = {};
    std::memcpy(rec, kRecMagic, 4);
    PutI16(rec + 4, static_cast<int16_t>(n));
    PutI32(rec + 8, item.beginMs);
    PutI32(rec + 12, item.endMs);
    item.PutFields(rec);
    for (int k = 0; k < Item::kTxtCount; ++k) PutU16(rec + Item::kTxtLenAt + 2 * k, TxtBytes(item.txt[k]));
    out.append(reinterpret_cast<const char*>(rec), Item::kRecSize);
    for (const QString& t : item.txt) AppendTxt(out, t);
  }
  // Reads one record from the position of mem into item; txt is scratch
  // space. False when the record is short or its magic is wrong.
  static bool ReadRec(NmDataBuf::IFile& mem, Item& item, std::vector<uint8_t>& txt) {
    using namespace NmMtrlInfoCommon::NmLe;
    uint8_t rec[Item::kRecSize];
    if (!NmMtrlInfoCommon::ReadExact(mem, rec, Item::kRecSize) || std::memcmp(rec, kRecMagic, 4) != 0) {
      return false;
    }
    item.beginMs = GetI32(rec + 8);
    item.endMs = GetI32(rec + 12);
    item.GetFields(rec);
    int lens[Item::kTxtCount], total = 0;
    for (int k = 0; k < Item::kTxtCount; ++k) total += lens[k] = GetU16(rec + Item::kTxtLenAt + 2 * k);
    txt.resize(static_cast<size_t>(total));
    if (!NmMtrlInfoCommon::ReadExact(mem, txt.data(), total)) return false;
    const uint8_t* p = txt.data();
    for (int k = 0; k < Item::kTxtCount; ++k) {
      item.txt[k] = TxtFrom(p, lens[k]);
      p += lens[k];
    }
    return true;
  }

  std::vector<Item> mItems;

 private:
  static constexpr uint8_t kRecMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
};

}  // namespace NmMtrlInfoV2
