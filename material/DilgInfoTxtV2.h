#pragma once
// Text dialogue store: one record per dialogue with its times, its
// target-language and native-language text and three further texts.
// Threads and ownership: see DilgInfoV2.h.

#include <QString>
#include <string>
#include <vector>

#include "material/DilgInfoV2.h"
#include "material/MemFile.h"

namespace NmMtrlInfoV2 {

// One dialogue; its dialogue index is its position in the list.
struct SDilgTxtItemV2 {
  int32_t beginMs = 0;
  int32_t endMs = 0;
  QString origTxt;
  QString tranTxt;
  QString extra[3];
};

class CDilgInfoTxtV2 : public CDilgInfoV2 {
 public:
  static constexpr int64_t kMaxStoreLen = 0x1000000;

  CDilgInfoTxtV2();

  int GetDilgType() override { return kDilgType_Txt; }
  bool HasOrigDilg() override;
  bool HasTranDilg() override;
  bool HasDilgExtra() override;
  int GetDilgCount() override { return static_cast<int>(mItems.size()); }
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
  int setDilgOrigBitmapIndx(int, int) override { return 0; }
  int setDilgTranBitmapIndx(int, int) override { return 0; }
  int GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgOrigImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;
  int GetDilgTranImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;

  int InsertDilg(int i) override;
  int DelDilg(int i) override;
  int GetLength(int64_t& length) override;
  int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force) override;
  bool IsChanged() const override { return mChanged; }
  void ClearChanged() override { mChanged = false; }

  // Reads the store at offset with the given length. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length);

 protected:
  bool CheckIndx(int i, const char* func) const;
  void MarkChanged();
  int Refresh();

  std::vector<SDilgTxtItemV2> mItems;
  NmDataBuf::CMemFileV2 mMem;
  std::string mScratch;  // the serialised records before they go to mMem
  bool mChanged = false;
  bool mMemUpToDate = false;
};

// Creation form: sized once, then filled through the setters.
class CDilgInfoTxtCreateV2 : public CDilgInfoTxtV2 {
 public:
  // n empty dialogues numbered 0 .. n - 1. 0, or -1 when n is negative or
  // above 32767.
  int SetDilgCount(int n);
};

}  // namespace NmMtrlInfoV2
