/*
 * Builds a new version-2 material in three phases, and callers use them in this order, as the
 * version-1 update does. First, CreateMtrl sets up the fixed part at path + ".mf2" and, when a
 * history extension is given, loads the history from path8 + "." + histExt. Next, the
 * CIMtrlInfoFixedCreateV2 setters fill paragraph times, dialogue times, texts, stream names,
 * palette and bitmaps by forwarding to a fixed part or its dialogue manager and returning its
 * code. Finally, WriteMtrl saves the fixed part and then the history.
 */
#include "material/facade/internal/MtrlInfoCreateV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"

namespace NmMtrlInfoV2 {

int CIMtrlInfoFixedCreateV2::setPrgpTimeRange(int prgp, int beginMs, int endMs) {
  return mFixed.setPrgpTimeRange(prgp, beginMs, endMs);
}

int CIMtrlInfoFixedCreateV2::setDilgBeginMs(int i, int ms) {
  return mFixed.GetDilgMgrCreate().setDilgBeginMs(i, ms);
}

int CIMtrlInfoFixedCreateV2::setDilgEndMs(int i, int ms) {
  return mFixed.GetDilgMgrCreate().setDilgEndMs(i, ms);
}

int CIMtrlInfoFixedCreateV2::setDilgOrigTxt(int i, const QString& text) {
  return mFixed.GetDilgMgrCreate().setDilgOrigTxt(i, text);
}

int CIMtrlInfoFixedCreateV2::setDilgTranTxt(int i, const QString& text) {
  return mFixed.GetDilgMgrCreate().setDilgTranTxt(i, text);
}

int CIMtrlInfoFixedCreateV2::SetStreamNames(const QString& origShort, const QString& origLong,
                                            const QString& tranShort, const QString& tranLong) {
  // Returns 0 whatever the manager does, so a caller cannot detect a failure here.
  mFixed.GetDilgMgrCreate().SetStreamNames(origShort, origLong, tranShort, tranLong);
  return 0;
}

// Array parameters do not enforce a size: the caller must supply at least 16 palette entries and 4
// custom colors. This method also returns 0 unconditionally.
int CIMtrlInfoFixedCreateV2::SetPalette(const uint32_t palette[16], bool customInUse,
                                        const uint32_t customColors[4]) {
  mFixed.GetDilgMgrCreate().SetPalette(palette, customInUse, customColors);
  return 0;
}

int CIMtrlInfoFixedCreateV2::AddOrigBitmap(int i, const unsigned char* packet, int length, int param) {
  return mFixed.GetDilgMgrCreate().AddOrigBitmap(i, packet, length, param);
}

int CIMtrlInfoFixedCreateV2::AddTranBitmap(int i, const unsigned char* packet, int length, int param) {
  return mFixed.GetDilgMgrCreate().AddTranBitmap(i, packet, length, param);
}

int CIMtrlInfoCreateV2::CreateMtrl(const QString& path, const QByteArray& path8, int prgpCount, int dilgCount,
                                   const QString& audioExt, const QByteArray& histExt, int dilgType) {
  static const char kFn[] = "NmMtrlInfoV2::CIMtrlInfoCreateV2::CreateMtrl";
  // Drops any history from an earlier CreateMtrl first, so a failed or history-less call never
  // leaves an old history that WriteMtrl would then write.
  mHist.reset();
  // The fixed part gets the ".mf2" suffix on the QString path, while the history below is built
  // from the byte path path8.
  int rc = mFixed.CreateMtrl(path + QStringLiteral(".mf2"), prgpCount, dilgCount, audioExt, dilgType);
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn,
                            "Create fixed part (type %d, %d dialogues) error!\n", dilgType, dilgCount);
    return rc;
  }
  // An empty histExt means the material has no history, and WriteMtrl then saves only the fixed
  // part.
  if (!histExt.isEmpty()) {
    mHist = std::make_unique<CMtrlInfoHistV2>();
    rc = mHist->LoadFromMtrlHistFile(path8 + '.' + histExt, dilgCount);
    // A failed history load discards the history, clears the fixed part and returns the history's
    // code.
    if (rc != 0) {
      mHist.reset();
      mFixed.Clear();
    }
  }
  return rc;
}

int CIMtrlInfoCreateV2::WriteMtrl() {
  static const char kFn[] = "NmMtrlInfoV2::CIMtrlInfoCreateV2::WriteMtrl";
  // Guards against WriteMtrl before a successful CreateMtrl; the result is kMtrlErr_Internal
  // rather than a file error.
  if (!mFixed.IsCreated()) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Material is not created yet!\n");
    return NmMtrlInfoCommon::kMtrlErr_Internal;
  }
  int rc = mFixed.SaveToMtrlFixedFile();
  // The history is written only after the fixed file saved successfully. A fixed-part failure
  // returns its code and leaves the history file untouched.
  if (rc == 0 && mHist) rc = mHist->UpdateToMtrlHistFile();
  return rc;
}

}  // namespace NmMtrlInfoV2

namespace NmMtrlInfo {

// Returns a raw heap object that the caller owns and must delete; the version-1 update holds it in
// a std::unique_ptr.
IMtrlInfoCreate* CreateMtrlInfoCreate() { return new NmMtrlInfoV2::CIMtrlInfoCreateV2(); }

}  // namespace NmMtrlInfo
