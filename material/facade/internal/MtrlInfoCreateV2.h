#pragma once
// The version-2 creation facade: prepares a new material in memory, lets the
// converters fill it, then writes its fixed file and, when asked for, its
// history. Used once per new material. Threads: event thread only.

#include <memory>

#include "material/MtrlInfoFixedV2.h"
#include "material/facade/IMtrlInfo.h"
#include "material/history/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

// The fixed creation interface over the fixed part being created.
class CIMtrlInfoFixedCreateV2 : public NmMtrlInfo::IMtrlInfoFixedCreate {
 public:
  explicit CIMtrlInfoFixedCreateV2(CMtrlInfoFixedCreateV2& fixed) : mFixed(fixed) {}

  int setPrgpTimeRange(int prgp, int beginMs, int endMs) override;
  int setDilgBeginMs(int i, int ms) override;
  int setDilgEndMs(int i, int ms) override;
  int setDilgOrigTxt(int i, const QString& text) override;
  int setDilgTranTxt(int i, const QString& text) override;
  int SetStreamNames(const QString& origShort, const QString& origLong, const QString& tranShort,
                     const QString& tranLong) override;
  int SetPalette(const uint32_t palette[16], bool customInUse, const uint32_t customColors[4]) override;
  int AddOrigBitmap(int i, const unsigned char* packet, int length, int param) override;
  int AddTranBitmap(int i, const unsigned char* packet, int length, int param) override;

 private:
  CMtrlInfoFixedCreateV2& mFixed;
};

class CIMtrlInfoCreateV2 : public NmMtrlInfo::IMtrlInfoCreate {
 public:
  CIMtrlInfoCreateV2() : mFixedIntf(mFixed) {}

  NmMtrlInfo::IMtrlInfoFixedCreate* GetFixedCreate() override { return &mFixedIntf; }
  NmMtrlInfo::IMtrlInfoHistCreate* GetHistCreate() override { return mHist.get(); }
  // 0; -1 when the fixed part cannot be prepared (unknown dialogue type, a
  // dialogue count outside 0..32767); a history file that exists but cannot
  // be read gives its code.
  int CreateMtrl(const QString& path, const QByteArray& path8, int prgpCount, int dilgCount,
                 const QString& audioExt, const QByteArray& histExt, int dilgType) override;
  // 0x10000001 when CreateMtrl did not succeed first.
  int WriteMtrl() override;

 private:
  CMtrlInfoFixedCreateV2 mFixed;
  CIMtrlInfoFixedCreateV2 mFixedIntf;
  std::unique_ptr<CMtrlInfoHistV2> mHist;
};

}  // namespace NmMtrlInfoV2
