/*
 * Converts a version-1 material into a version-2 one. Update first checks the version of the old
 * ".mtf" file and opens it with its "mha" history. It then creates the new material with no
 * paragraphs, the old dialogue count and type, audio extension "ogg", and an "mha" history only
 * when the old material has one. It copies dialogue times, then either texts or bitmap packets
 * depending on the dialogue type, then learning history, and finally writes the new material.
 * Failures are logged and turned into a message from the version-1 or current error table,
 * depending on which side failed.
 */
#include "material/facade/MtrlUpdateV1ToV2.h"

#include <memory>

#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "material/version1/MtrlInfoGetV1.h"

namespace NmMtrlInfo {

namespace {

// One function name shared by every log line of Update.
constexpr char kFn[] = "NmMtrlInfo::CMtrlUpdateV1ToV2::Update";

void CopyBitmaps(const NmMtrlInfoV1::CIMtrlInfoGetFixedV1& old, IMtrlInfoFixedCreate& fixed) {
  fixed.SetStreamNames(old.GetStreamName(0), old.GetStreamName(1), old.GetStreamName(2),
                       old.GetStreamName(3));
  // Passes pointers to the palette and custom-color data, which the SetPalette parameter
  // declarations size at 16 and 4 entries.
  fixed.SetPalette(old.GetPalette().data(), old.GetCustomInUse(), old.GetCustomColors().data());
  // packet and param are reused across dialogues. A dialogue whose packet lookup fails is skipped,
  // so a stale packet is never added.
  QByteArray packet;
  int param = 0;
  for (int i = 0; i < old.GetDilgCount(); ++i) {
    // Original and translation packets are copied independently, so a dialogue may get either,
    // both or neither.
    if (old.GetOrigPacket(i, &packet, &param) == 0)
      fixed.AddOrigBitmap(i, reinterpret_cast<const unsigned char*>(packet.constData()), packet.size(),
                          param);
    if (old.GetTranPacket(i, &packet, &param) == 0)
      fixed.AddTranBitmap(i, reinterpret_cast<const unsigned char*>(packet.constData()), packet.size(),
                          param);
  }
}

void CopyHist(const NmMtrlInfoV1::CIMtrlInfoGetHistV1& old, int count, IMtrlInfoHistCreate& hist) {
  // All four learning modes are copied field by field.
  for (int mode = 0; mode < 4; ++mode) {
    hist.SetLrnLastPos(mode, old.GetLrnLastPos(mode));
    hist.SetLrnFrstTime(mode, old.GetLrnFrstTime(mode));
    hist.SetLrnLastTime(mode, old.GetLrnLastTime(mode));
    hist.SetLrnTotalDurS(mode, old.GetLrnTotalDurS(mode));
  }
  for (int i = 0; i < count; ++i) {
    // Only the old dialogue history kinds 2 and 3 are carried over, as kHist_Ls and kHist_Pr;
    // other kinds are not copied.
    hist.SetDilgHist(kHist_Ls, i, old.GetDilgHist(2, i));
    hist.SetDilgHist(kHist_Pr, i, old.GetDilgHist(3, i));
  }
}

}  // namespace

int CMtrlUpdateV1ToV2::Update(const QString& oldPath, const QString& newPath, const QByteArray& newPath8,
                              QString* errorText) {
  QString ignored;
  // Binds error to a local when errorText is null, so the code below can assign messages
  // unconditionally.
  QString& error = errorText ? *errorText : ignored;
  error.clear();
  // Any result other than version 1, including 0 from an unreadable file, fails here with an empty
  // message.
  if (GetMtrlFileVersion(oldPath, QStringLiteral("mtf")) != 1) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Not a version 1 material!\n");
    return -1;
  }
  NmMtrlInfoV1::CIMtrlInfoGetV1 old;
  int rc = old.Open(oldPath, "mha");
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Open old material error 0x%X!\n",
                            static_cast<unsigned>(rc));
    // Errors from opening the old file are looked up in the version-1 table with the old path.
    error = MtrlV1ErrorText(rc, oldPath);
    return -1;
  }
  const NmMtrlInfoV1::CIMtrlInfoGetFixedV1& oldFixed = old.GetFixed();
  const int count = old.GetDilgCount();
  std::unique_ptr<IMtrlInfoCreate> created(CreateMtrlInfoCreate());
  // The new material starts with 0 paragraphs.
  rc = created->CreateMtrl(newPath, newPath8, 0, count, QStringLiteral("ogg"),
                           old.HasHist() ? QByteArray("mha") : QByteArray(), oldFixed.GetDilgType());
  IMtrlInfoFixedCreate* fixed = created->GetFixedCreate();
  // A null fixed-create interface is treated like a failed create, and the message comes from the
  // current table with the new path.
  if (rc != 0 || !fixed) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Create new material error 0x%X!\n",
                            static_cast<unsigned>(rc));
    error = MtrlErrorText(rc, newPath);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    fixed->setDilgBeginMs(i, oldFixed.getDilgBeginMs(i));
    fixed->setDilgEndMs(i, oldFixed.getDilgEndMs(i));
  }
  // Text materials copy both texts; every other dialogue type copies stream names, palette and
  // bitmap packets instead.
  if (oldFixed.GetDilgType() == kDilgType_Txt) {
    for (int i = 0; i < count; ++i) {
      fixed->setDilgOrigTxt(i, oldFixed.getDilgOrigTxt(i));
      fixed->setDilgTranTxt(i, oldFixed.getDilgTranTxt(i));
    }
  } else {
    CopyBitmaps(oldFixed, *fixed);
  }
  // History is copied only when the old material has one and the new one was created with a
  // history part.
  if (old.HasHist() && created->GetHistCreate()) CopyHist(old.GetHist(), count, *created->GetHistCreate());
  rc = created->WriteMtrl();
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFn, "Write new material error 0x%X!\n",
                            static_cast<unsigned>(rc));
    // Write errors are looked up in the current table with the new path.
    error = MtrlErrorText(rc, newPath);
    return -1;
  }
  return 0;
}

}  // namespace NmMtrlInfo
