#include "tools/MtrlDump.h"

#include <QJsonArray>

#include "material/DilgInfoVobSubV2.h"
#include "material/DilgMgrV2.h"

namespace NmTool {

namespace {

using NmMtrlInfoV2::CDilgInfoVobSubBaseV2;

QJsonValue Bitmaps(NmMtrlInfoV2::CMtrlInfoFixedV2& fixed) {
  auto* mgr = dynamic_cast<NmMtrlInfoV2::CDilgMgrV2*>(fixed.GetDilgMgr());
  auto* store = mgr ? dynamic_cast<CDilgInfoVobSubBaseV2*>(mgr->GetStore()) : nullptr;
  if (!store) return QJsonValue::Null;
  const NmMtrlInfoV2::SVobSubHdrV2& hdr = store->GetHdr();
  QJsonArray palette, custom;
  for (uint32_t c : hdr.palette) palette.append(static_cast<qint64>(c));
  for (uint32_t c : hdr.customColors) custom.append(static_cast<qint64>(c));
  QJsonObject out;
  out["orig_count"] = store->GetBitmapCount(CDilgInfoVobSubBaseV2::kLang_Orig);
  out["tran_count"] = store->GetBitmapCount(CDilgInfoVobSubBaseV2::kLang_Tran);
  // The store numbers its names target short, native short, target long, native long.
  out["names"] = QJsonArray{store->GetStreamName(0), store->GetStreamName(2), store->GetStreamName(1),
                            store->GetStreamName(3)};
  out["palette"] = palette;
  out["custom_colors"] = custom;
  out["custom_in_use"] = hdr.useCustom != 0;
  out["ref_widths"] = QJsonArray{hdr.origRefWidth, hdr.tranRefWidth};
  return out;
}

QJsonObject Hist(NmMtrlInfoV2::CMtrlInfoHistV2& hist, int dilgCount) {
  QJsonArray modes, marks;
  for (int m = 0; m < NmMtrlInfoV2::CMtrlInfoHistV2::kModeCount; ++m) {
    const NmMtrlInfoV2::CMtrlInfoPrivLrnMode& r = hist.GetModeRecord(m);
    modes.append(
        QJsonObject{{"first", r.frstTime}, {"last", r.lastTime}, {"total", r.totalDurS}, {"pos", r.lastPos}});
  }
  for (int i = 0; i < dilgCount; ++i) {
    QJsonArray five;
    for (int t = NmMtrlInfo::kHist_Im; t <= NmMtrlInfo::kHist_Wr; ++t) five.append(hist.GetDilgHist(t, i));
    marks.append(five);
  }
  return QJsonObject{{"modes", modes}, {"marks", marks}};
}

}  // namespace

QJsonObject DumpMtrl(NmMtrlInfoV2::CIMtrlInfoV2& mtrl, bool withHist, int fileMajor, int fileMinor) {
  NmMtrlInfoV2::CMtrlInfoFixedV2& fixed = mtrl.FixedPart();
  const NmMtrlInfoV2::CMtrlInfoFixedHdrGlblV2& hdr = fixed.GetHdr();
  NmMtrlInfoV2::CIDilgMgrV2& dilgs = *fixed.GetDilgMgr();

  QJsonObject header{{"major", fileMajor},
                     {"minor", fileMinor},
                     {"audio_ext", hdr.GetAudioExt()},
                     {"audio_ms", static_cast<qint64>(hdr.GetAudioDurMs())},
                     {"prgp_offset", hdr.GetPrgpOffset()},
                     {"prgp_length", static_cast<qint64>(hdr.GetPrgpLength())},
                     {"dilg_offset", hdr.GetDilgOffset()},
                     {"dilg_length", static_cast<qint64>(hdr.GetDilgLength())}};
  QJsonArray prgps;
  for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
    int begin = 0, end = 0, first = -1, last = -1;
    fixed.GetPrgpTimeRange(p, begin, end);
    fixed.GetPrgpDilgRange(p, first, last);
    prgps.append(QJsonObject{{"begin", begin}, {"end", end}, {"first", first}, {"last", last}});
  }
  QJsonArray dilgArray;
  for (int i = 0; i < dilgs.GetDilgCount(); ++i) {
    dilgArray.append(QJsonObject{{"begin", dilgs.getDilgBeginMs(i)},
                                 {"end", dilgs.getDilgEndMs(i)},
                                 {"orig", dilgs.getDilgOrigTxt(i)},
                                 {"tran", dilgs.getDilgTranTxt(i)},
                                 {"orig_bitmap", dilgs.getDilgOrigBitmapIndx(i)},
                                 {"tran_bitmap", dilgs.getDilgTranBitmapIndx(i)}});
  }
  QJsonObject out;
  out["header"] = header;
  out["dialogue_type"] = dilgs.GetDilgType();
  out["paragraphs"] = prgps;
  out["dialogues"] = dilgArray;
  out["bitmaps"] = Bitmaps(fixed);
  out["history"] =
      withHist ? QJsonValue(Hist(mtrl.HistPart(), dilgs.GetDilgCount())) : QJsonValue(QJsonValue::Null);
  return out;
}

}  // namespace NmTool
