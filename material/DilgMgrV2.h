#pragma once
// The dialogue block of a fixed file: its header and the store that its
// dialogue type names. Implements the dialogue interface by forwarding to the
// store; without a store every getter answers as for an out-of-range index.
// Threads: event thread only. Ownership: part of the fixed part; owns its store.

#include <memory>

#include "material/DilgInfoTxtV2.h"
#include "material/DilgInfoVobSubV2.h"
#include "material/DilgMgrHdrV2.h"

namespace NmMtrlInfoV2 {

class CDilgMgrV2 : public CIDilgMgrV2 {
 public:
  CDilgMgrV2() = default;
  CDilgMgrV2(const CDilgMgrV2&) = delete;
  CDilgMgrV2& operator=(const CDilgMgrV2&) = delete;

  // No store, type 0.
  void Clear();
  bool HasStore() const { return mStore != nullptr; }

  int GetDilgType() override { return mHdr.GetDilgType(); }
  int GetDilgKind() override;
  bool HasOrigDilg() override;
  bool HasTranDilg() override;
  bool HasDilgExtra() override;
  int GetDilgZero() override { return 0; }
  int GetDilgCount() override;
  int getDilgBeginMs(int i) override;
  int getDilgEndMs(int i) override;
  int setDilgBeginMs(int i, int ms) override;
  int setDilgEndMs(int i, int ms) override;
  QString getDilgOrigTxt(int i) override;
  QString getDilgTranTxt(int i) override;
  int setDilgOrigTxt(int i, const QString& text) override;
  int setDilgTranTxt(int i, const QString& text) override;
  int getDilgOrigBitmapIndx(int i) override;
  int getDilgTranBitmapIndx(int i) override;
  int setDilgOrigBitmapIndx(int i, int number) override;
  int setDilgTranBitmapIndx(int i, int number) override;
  int GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgOrigImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;
  int GetDilgTranImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;

  // Empty dialogue at i (clamped to 0..count), renumbering the ones behind.
  int InsertDilg(int i);
  // Deletes dialogue i (clamped to 0..count - 1).
  int DelDilg(int i);

  // Reads the header at offset, then the store of its type at offset + 16 with
  // length - 16 bytes. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length);
  // Length of the whole block: the store's length plus 16. 0 or a code.
  int GetBlockLength(int64_t& length);
  // Writes the header and the store at offset when the store changed or force
  // is set; the block may take at most capacity bytes. 0 or a material code.
  int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force);

  bool IsChanged() const { return mStore && mStore->IsChanged(); }
  void ClearChanged();

  // The store, or null.
  CDilgInfoV2* GetStore() { return mStore.get(); }
  const CDilgInfoV2* GetStore() const { return mStore.get(); }

 protected:
  CDilgMgrHdrV2 mHdr;
  std::unique_ptr<CDilgInfoV2> mStore;
};

// Creation form: makes an empty store of the chosen type and offers the
// creation operations of the stores. Operations that do not fit the type do
// nothing and answer 0.
class CDilgMgrCreateV2 : public CDilgMgrV2 {
 public:
  // type 0 text, 1 bitmap; count empty dialogues. 0, or -1 (unknown type,
  // count out of 0..32767).
  int CreateStore(int type, int count);

  void SetStreamNames(const QString& origShort, const QString& origLong, const QString& tranShort,
                      const QString& tranLong);
  void SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors);
  int AddOrigBitmap(int i, const uint8_t* packet, int packetLen, int packetParam);
  int AddTranBitmap(int i, const uint8_t* packet, int packetLen, int packetParam);

 private:
  CDilgInfoVobSubCreateV2* VobSub();
};

}  // namespace NmMtrlInfoV2
