#pragma once
// Read-only access to materials of the previous file version: the fixed file
// path + ".mtf" (text or subtitle-bitmap dialogues) and its optional binary
// history path + "." + extension. Used only to convert such materials.
//
// Ownership: the reader owns its fixed and history parts; they live as long as
// the reader. The reader keeps the fixed file open (read-only) to fetch bitmap
// packets on request. Threads: one thread at a time.
// Results: 0 or a version-1 material error code (material/facade/MtrlErrors.h).

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace NmMtrlInfoV1 {

class CIMtrlInfoGetV1;

class CIMtrlInfoGetFixedV1 {
 public:
  int GetDilgType() const { return mDilgType; }  // 0 text, 1 bitmap
  int GetDilgCount() const { return static_cast<int>(mDilgs.size()); }
  int getDilgBeginMs(int i) const;  // -1 when out of range
  int getDilgEndMs(int i) const;
  QString getDilgOrigTxt(int i) const;  // empty for bitmaps and out of range
  QString getDilgTranTxt(int i) const;
  int getDilgOrigBitmapIndx(int i) const;  // -1 for none, text materials and out of range
  int getDilgTranBitmapIndx(int i) const;
  // Target short, target long, native short, native long; empty for text materials.
  QString GetStreamName(int which) const;
  const std::array<uint32_t, 16>& GetPalette() const { return mPalette; }
  const std::array<uint32_t, 4>& GetCustomColors() const { return mCustomColors; }
  bool GetCustomInUse() const { return mCustomInUse; }
  int GetOrigBitmapCount() const { return static_cast<int>(mOrigIndx.size()); }
  int GetTranBitmapCount() const { return static_cast<int>(mTranIndx.size()); }
  // The raw subpicture packet of dialogue i's bitmap and its packet parameter;
  // -1 when the dialogue has none, its number is out of range or the packet
  // cannot be read.
  int GetOrigPacket(int i, QByteArray* packet, int* param) const;
  int GetTranPacket(int i, QByteArray* packet, int* param) const;

 private:
  friend class CIMtrlInfoGetV1;
  struct SDilg {
    int beginMs = 0;
    int endMs = 0;
    QString orig;
    QString tran;
    int origBmp = -1;
    int tranBmp = -1;
  };
  struct SIndx {
    uint32_t offset = 0;
    int length = 0;
    int param = 0;
  };
  void Clear();
  int ReadTxtBlock(QIODevice& dev, int64_t offset);
  int ReadBmpBlock(QIODevice& dev, int64_t offset);
  int ReadIndx(QIODevice& dev, int64_t offset, int count, std::vector<SIndx>* out);
  int GetPacket(const std::vector<SIndx>& indx, int number, QByteArray* packet, int* param) const;

  int mDilgType = 0;
  std::vector<SDilg> mDilgs;
  std::array<QString, 4> mNames;
  std::array<uint32_t, 16> mPalette{};
  std::array<uint32_t, 4> mCustomColors{};
  bool mCustomInUse = false;
  std::vector<SIndx> mOrigIndx;
  std::vector<SIndx> mTranIndx;
  int64_t mDataOffset = 0;
  int64_t mDataLength = 0;
  QIODevice* mDev = nullptr;  // the open fixed file, owned by the reader
};

class CIMtrlInfoGetHistV1 {
 public:
  // Modes 0 to 3; 0 out of range.
  int GetLrnTotalDurS(int mode) const;
  int GetLrnFrstTime(int mode) const;
  int GetLrnLastTime(int mode) const;
  int GetLrnLastPos(int mode) const;
  // Mark types 1 to 7; 0 out of range.
  int GetDilgHist(int type, int i) const;

 private:
  friend class CIMtrlInfoGetV1;
  struct SMode {
    uint32_t frstTime = 0;
    int32_t lastTime = 0;
    int32_t totalDurS = 0;
    uint32_t lastPos = 0;
  };
  void Clear();
  int Read(QIODevice& dev, int fixedCount);

  std::array<SMode, 4> mModes{};
  std::vector<std::array<uint8_t, 7>> mMarks;
};

class CIMtrlInfoGetV1 {
 public:
  CIMtrlInfoGetV1();
  ~CIMtrlInfoGetV1();
  CIMtrlInfoGetV1(const CIMtrlInfoGetV1&) = delete;
  CIMtrlInfoGetV1& operator=(const CIMtrlInfoGetV1&) = delete;

  // Opens path + ".mtf" and, when path + "." + histExt exists and is readable,
  // its history.
  int Open(const QString& path, const QByteArray& histExt);
  // The same from open devices (history may be null); the reader takes both.
  int OpenDevices(std::unique_ptr<QIODevice> fixed, std::unique_ptr<QIODevice> hist);

  bool HasHist() const { return mHasHist; }
  int GetDilgCount() const { return mFixed.GetDilgCount(); }
  const CIMtrlInfoGetFixedV1& GetFixed() const { return mFixed; }
  const CIMtrlInfoGetHistV1& GetHist() const { return mHist; }

 private:
  int ReadFixed();
  void Close();

  CIMtrlInfoGetFixedV1 mFixed;
  CIMtrlInfoGetHistV1 mHist;
  bool mHasHist = false;
  std::unique_ptr<QIODevice> mFixedDev;
};

}  // namespace NmMtrlInfoV1
