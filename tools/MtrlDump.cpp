/*
 * Builds one JSON object from an open material. The fixed part gives paragraph and dialogue ranges
 * and texts, the modify part gives each dialogue's bitmap indices, and the inspector adds the file
 * layout, the bitmap store and the learning mode records. "bitmaps" is null when the material has
 * no bitmap store, and "history" is null unless withHist is set.
 */
#include "tools/MtrlDump.h"

#include <QJsonArray>

namespace NmTool {

namespace {

using NmMtrlInfo::IMtrlInfoInspect;

QJsonValue Bitmaps(const IMtrlInfoInspect& mtrl) {
  NmMtrlInfo::SBitmapStoreInfo store;
  // No bitmap store yields a JSON null instead of an empty object.
  if (!mtrl.GetBitmapStore(&store)) return QJsonValue::Null;
  QJsonArray palette, custom;
  // Colors are stored as qint64 so that 32-bit values above the signed range keep their full
  // value.
  for (uint32_t c : store.palette) palette.append(static_cast<qint64>(c));
  for (uint32_t c : store.customColors) custom.append(static_cast<qint64>(c));
  QJsonObject out;
  out["orig_count"] = store.origCount;
  out["tran_count"] = store.tranCount;
  // The order is original short, original long, translation short, then translation long.
  out["names"] = QJsonArray{store.origShortName, store.origLongName, store.tranShortName, store.tranLongName};
  out["palette"] = palette;
  out["custom_colors"] = custom;
  out["custom_in_use"] = store.customInUse;
  out["ref_widths"] = QJsonArray{store.origRefWidth, store.tranRefWidth};
  return out;
}

QJsonObject Hist(const IMtrlInfoInspect& mtrl, const NmMtrlInfo::IMtrlInfoHist& hist, int dilgCount) {
  QJsonArray modes, marks;
  // One object per learning mode record: first and last time, total duration and last position.
  for (int m = 0; m < NmMtrlInfo::kLrnModeRecords; ++m) {
    const NmMtrlInfo::SLrnModeRecord r = mtrl.GetLrnModeRecord(m);
    modes.append(
        QJsonObject{{"first", r.frstTime}, {"last", r.lastTime}, {"total", r.totalDurS}, {"pos", r.lastPos}});
  }
  for (int i = 0; i < dilgCount; ++i) {
    QJsonArray five;
    // Each dialogue gets one inner array with one mark per kind, from kHist_Im through kHist_Wr.
    for (int t = NmMtrlInfo::kHist_Im; t <= NmMtrlInfo::kHist_Wr; ++t) five.append(hist.GetDilgHist(t, i));
    marks.append(five);
  }
  return QJsonObject{{"modes", modes}, {"marks", marks}};
}

}  // namespace

QJsonObject DumpMtrl(IMtrlInfoInspect& mtrl, bool withHist, int fileMajor, int fileMinor) {
  NmMtrlInfo::IMtrlInfo& facade = *mtrl.GetMtrl();
  const NmMtrlInfo::IMtrlInfoFixed& fixed = *facade.GetFixed();
  const NmMtrlInfo::IMtrlInfoModify& modify = *facade.GetModify();
  // The version numbers are not read here; the caller passes them in.
  const NmMtrlInfo::SMtrlFileLayout hdr = mtrl.GetFileLayout();

  QJsonObject header{{"major", fileMajor},
                     {"minor", fileMinor},
                     {"audio_ext", hdr.audioExt},
                     {"audio_ms", static_cast<qint64>(hdr.audioDurMs)},
                     {"prgp_offset", hdr.prgpOffset},
                     {"prgp_length", static_cast<qint64>(hdr.prgpLength)},
                     {"dilg_offset", hdr.dilgOffset},
                     {"dilg_length", static_cast<qint64>(hdr.dilgLength)}};
  QJsonArray prgps;
  for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
    // If the getters leave them unset, the dialogue range shows -1.
    int begin = 0, end = 0, first = -1, last = -1;
    fixed.GetPrgpTimeRange(p, &begin, &end);
    fixed.GetPrgpDilgRange(p, &first, &last);
    prgps.append(QJsonObject{{"begin", begin}, {"end", end}, {"first", first}, {"last", last}});
  }
  QJsonArray dilgArray;
  for (int i = 0; i < fixed.GetDilgCount(); ++i) {
    dilgArray.append(QJsonObject{{"begin", fixed.getDilgBeginMs(i)},
                                 {"end", fixed.getDilgEndMs(i)},
                                 {"orig", fixed.getDilgOrigTxt(i)},
                                 {"tran", fixed.getDilgTranTxt(i)},
                                 {"orig_bitmap", modify.getDilgOrigBitmapIndx(i)},
                                 {"tran_bitmap", modify.getDilgTranBitmapIndx(i)}});
  }
  QJsonObject out;
  out["header"] = header;
  out["dialogue_type"] = fixed.GetDilgType();
  out["paragraphs"] = prgps;
  out["dialogues"] = dilgArray;
  out["bitmaps"] = Bitmaps(mtrl);
  out["history"] = withHist ? QJsonValue(Hist(mtrl, *facade.GetHist(), fixed.GetDilgCount()))
                            : QJsonValue(QJsonValue::Null);
  return out;
}

}  // namespace NmTool
