#pragma once
// Bitmap dialogue store: dialogues whose lines are DVD subtitle pictures. It
// keeps the dialogue records, two lists of bitmap index entries (target
// language, native language) and the packets themselves, compressed as they
// came from the subtitle source; pictures are decoded on request.
//
// Serialised layout (offsets from the start of the store): the 312-byte header,
// the dialogue area at 312, the bitmap index at 312 + the dialogue area length
// rounded up to 1024, the bitmap data at the index offset + the index length
// rounded up to 1024, zero gaps between. The layout is recomputed whenever
// anything changed; a loaded store otherwise keeps the header values it read.
// Threads and ownership: see DilgInfoV2.h.

#include <QString>
#include <memory>
#include <vector>

#include "material/DilgStoreV2.h"
#include "material/vobsubimg/VobSubImage.h"

namespace NmMtrlInfoV2 {

// One dialogue; its dialogue index is its position in the list.
struct SDilgVobSubItemV2 {
  static constexpr int kRecSize = 44;
  static constexpr int kTxtLenAt = 24;
  static constexpr int kTxtCount = 3;

  int32_t beginMs = 0;
  int32_t endMs = 0;
  int32_t origBmp = -1;
  int32_t tranBmp = -1;
  QString txt[kTxtCount];

  void PutFields(uint8_t* rec) const;
  void GetFields(const uint8_t* rec);
};

struct SBitmapIndxV2 {
  uint32_t offset = 0xFFFFFFFFu;  // of the packet in the bitmap data
  int16_t length = 0;
  int16_t param = 0;  // offset of the packet's control area
};

// The store header apart from the layout fields, which are computed.
struct SVobSubHdrV2 {
  static constexpr int kSize = 312;
  static constexpr int kNameBytes = 32;

  uint8_t names[4][kNameBytes] = {};  // target short, native short, target long, native long
  uint32_t palette[16] = {};
  uint32_t customColors[4] = {};
  uint8_t useCustom = 0;
  int32_t origRefWidth = 0;
  int32_t tranRefWidth = 0;
};

class CDilgInfoVobSubBaseV2 : public CDilgStoreV2<SDilgVobSubItemV2> {
 public:
  enum ELang { kLang_Orig = 0, kLang_Tran = 1 };

  CDilgInfoVobSubBaseV2();

  int GetDilgType() override { return kDilgType_VobSub; }
  bool HasOrigDilg() override;
  bool HasTranDilg() override;
  bool HasDilgExtra() override;
  QString getDilgOrigTxt(int) override { return QString(); }
  QString getDilgTranTxt(int) override { return QString(); }
  int setDilgOrigTxt(int, const QString&) override { return 0; }
  int setDilgTranTxt(int, const QString&) override { return 0; }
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

  const CDilgInfoVobSubBaseV2* GetBitmapStore() const override { return this; }

  // Header values as kept in memory.
  const SVobSubHdrV2& GetHdr() const { return mHdr; }
  // Stream name k (0 target short, 1 native short, 2 target long, 3 native long).
  QString GetStreamName(int k) const;
  int GetBitmapCount(int lang) const { return static_cast<int>(mIndx[lang].size()); }

 protected:
  int Refresh() override;
  // Reads packet number of language lang into mPacket; failures are logged
  // under the store's name and op. 0, or -1.
  int ReadPacket(int lang, int number, const char* op);
  int GetImage(int lang, int i, int targetWidth, bool recolor, uint32_t color, const uint8_t*& pixels,
               int& width, int& height, const char* op);
  // Hook run just before the serialised store is rebuilt.
  virtual void BeforeRefresh() {}

  SVobSubHdrV2 mHdr;
  std::vector<SBitmapIndxV2> mIndx[2];
  NmDataBuf::CMemFileV2 mData;  // the packets one after the other
  std::vector<uint8_t> mPacket;
  // The decoder and scaler with their buffers, made on the first picture.
  NmMtrlInfoCommon::CVobSubImage& Image();
  std::unique_ptr<NmMtrlInfoCommon::CVobSubImage> mImage;
};

// Loaded form.
class CDilgInfoVobSubV2 : public CDilgInfoVobSubBaseV2 {
 public:
  // Reads the store at offset with the given length. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length);
};

// Creation form: sized once, then filled; it learns the reference widths from
// the pictures added and writes them into the header just before it is written.
class CDilgInfoVobSubCreateV2 : public CDilgInfoVobSubBaseV2 {
 public:
  // n empty dialogues. 0, or -1 when n is negative or above 32767.
  int SetDilgCount(int n) { return ResetCount(n); }
  // Each name is kept to 15 characters.
  void SetStreamNames(const QString& origShort, const QString& origLong, const QString& tranShort,
                      const QString& tranLong);
  // palette: 16 colours; customColors: 4 colours; 0x00RRGGBB.
  void SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors);
  // Appends a packet for dialogue i in language lang and gives the dialogue its
  // number. 0, or -1 (index out of range, length not within 1 .. 32767, the
  // language's list or the bitmap data full, no memory).
  int AddBitmap(int lang, int i, const uint8_t* packet, int packetLen, int packetParam);

 protected:
  void BeforeRefresh() override;

 private:
  NmMtrlInfoCommon::CVobSubRefWidth mWidths[2];
};

}  // namespace NmMtrlInfoV2
