#pragma once
// The fixed-part interface of the version-2 facade over the fixed part it
// owns. Answers the values of an unloaded material (0, empty, -1; audio
// duration 10) while the fixed part holds no material.
// Ownership: part of CIMtrlInfoV2. Threads: event thread only.

#include "material/MtrlInfoFixedV2.h"
#include "material/facade/IMtrlInfo.h"

namespace NmMtrlInfoV2 {

class CIMtrlInfoFixedV2 : public NmMtrlInfo::IMtrlInfoFixed {
 public:
  explicit CIMtrlInfoFixedV2(CMtrlInfoFixedV2& fixed) : mFixed(fixed) {}

  int GetDilgType() const override;
  int GetDilgKind() const override;
  int GetDilgCount() const override;
  int GetAudioDurMs() const override;
  int SetAudioDurMs(int ms) override;
  int GetPrgpCount() const override;
  int GetPrgpDilgRange(int prgp, int* first, int* last) const override;
  int GetPrgpTimeRange(int prgp, int* beginMs, int* endMs) const override;
  bool HasOrigDilg() const override;
  bool HasTranDilg() const override;
  bool HasDilgExtra() const override;
  int getDilgBeginMs(int i) const override;
  int getDilgEndMs(int i) const override;
  QString getDilgOrigTxt(int i) const override;
  QString getDilgTranTxt(int i) const override;
  int GetDilgOrigImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                       int* height) override;
  int GetDilgTranImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                       int* height) override;
  int GetDilgOrigImageColor(int i, int targetWidth, unsigned int color, const unsigned char** pixels,
                            int* width, int* height) override;
  int GetDilgTranImageColor(int i, int targetWidth, unsigned int color, const unsigned char** pixels,
                            int* width, int* height) override;

 private:
  bool Loaded() const { return mFixed.IsLoaded(); }
  CIDilgMgrV2& Dilgs() const { return *mFixed.GetDilgMgr(); }
  // Fills the out-parameters of an image request that has no image.
  static int NoImage(const unsigned char** pixels, int* width, int* height);
  // Runs get(pixels, width, height) on the store and copies its answer out.
  template <class F>
  int Image(const unsigned char** pixels, int* width, int* height, F get);

  CMtrlInfoFixedV2& mFixed;
};

}  // namespace NmMtrlInfoV2
