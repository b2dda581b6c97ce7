#pragma once
// Text dialogue store: one record per dialogue with its times, its
// target-language and native-language text and three further texts.
// Threads and ownership: see DilgInfoV2.h.

#include <QString>
#include <string>

#include "material/DilgStoreV2.h"

namespace NmMtrlInfoV2 {

// One dialogue; its dialogue index is its position in the list.
struct SDilgTxtItemV2 {
  enum ETxt { kTxt_Orig = 0, kTxt_Tran = 1, kTxt_Extra1 = 2 };  // further texts 2 and 3 follow
  static constexpr int kRecSize = 32;
  static constexpr int kTxtLenAt = 16;
  static constexpr int kTxtCount = 5;

  int32_t beginMs = 0;
  int32_t endMs = 0;
  QString txt[kTxtCount];

  void PutFields(uint8_t*) const {}
  void GetFields(const uint8_t*) {}
};

class CDilgInfoTxtV2 : public CDilgStoreV2<SDilgTxtItemV2> {
 public:
  static constexpr int64_t kMaxStoreLen = 0x1000000;

  CDilgInfoTxtV2();

  int GetDilgType() override { return kDilgType_Txt; }
  bool HasOrigDilg() override;
  bool HasTranDilg() override;
  bool HasDilgExtra() override;
  QString getDilgOrigTxt(int i) override { return GetTxt(i, SDilgTxtItemV2::kTxt_Orig, "getDilgOrigTxt"); }
  QString getDilgTranTxt(int i) override { return GetTxt(i, SDilgTxtItemV2::kTxt_Tran, "getDilgTranTxt"); }
  int setDilgOrigTxt(int i, const QString& text) override {
    return SetTxt(i, SDilgTxtItemV2::kTxt_Orig, text, "setDilgOrigTxt");
  }
  int setDilgTranTxt(int i, const QString& text) override {
    return SetTxt(i, SDilgTxtItemV2::kTxt_Tran, text, "setDilgTranTxt");
  }
  int getDilgOrigBitmapIndx(int i) override { return CheckIndx(i, "getDilgOrigBitmapIndx") ? 0 : -1; }
  int getDilgTranBitmapIndx(int i) override { return CheckIndx(i, "getDilgTranBitmapIndx") ? 0 : -1; }
  int setDilgOrigBitmapIndx(int, int) override { return 0; }
  int setDilgTranBitmapIndx(int, int) override { return 0; }
  // Text materials have no pictures: all four answer -1.
  int GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) override;
  int GetDilgOrigImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;
  int GetDilgTranImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels, int& width,
                            int& height) override;

  // Reads the store at offset with the given length. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length);

 protected:
  int Refresh() override;

 private:
  QString GetTxt(int i, int k, const char* op) const {
    return CheckIndx(i, op) ? mItems[i].txt[k] : QString();
  }
  int SetTxt(int i, int k, const QString& text, const char* op);

  std::string mScratch;  // the serialised records before they go to mMem
};

// Creation form: sized once, then filled through the setters.
class CDilgInfoTxtCreateV2 : public CDilgInfoTxtV2 {
 public:
  // n empty dialogues numbered 0 .. n - 1. 0, or -1 when n is negative or
  // above 32767.
  int SetDilgCount(int n) { return ResetCount(n); }
};

}  // namespace NmMtrlInfoV2
