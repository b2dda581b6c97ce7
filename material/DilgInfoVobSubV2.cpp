/*
 * Bitmap dialogue store: reads and writes a block of a 312-byte header, the dialogue records, two
 * bitmap index lists and the raw subtitle packets, and decodes a dialogue's picture on request.
 * LoadFromFileStream parses every part into local buffers and commits them only at the end;
 * Refresh rebuilds the serialised copy from the in-memory state only when it is stale. Pictures
 * pass through ReadPacket, which copies one packet from mData into mPacket, then through a decoder
 * that is built lazily from the header palette. The creation form appends packets to mData,
 * numbers them per language and feeds their decoded widths into the reference widths that
 * BeforeRefresh writes into the header.
 */
#include "material/DilgInfoVobSubV2.h"

#include <algorithm>
#include <limits>

#include "foundation/dbglog/DbgLog.h"
#include "material/BlockIo.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
// Checked against the first four bytes of the store header on load.
const uint8_t kStoreMagic[4] = {'M', 'T', 'G', 'H'};
// Every 16-byte index record starts with these four bytes; a record without them fails the load.
const uint8_t kIndxMagic[4] = {0xFC, 0xF9, 0x95, 0x51};
constexpr int kHdrSize = SVobSubHdrV2::kSize;
constexpr int kIndxSize = 16;
// The four 32-byte stream names sit back to back from this header offset, ending at 184 where the
// palette begins.
constexpr int kNameOffset = 56;

// Function names used in log lines; VOB_FUNC pastes a method name onto the class scope at compile
// time.
#define VOB_SCOPE "NmMtrlInfoV2::CDilgInfoVobSubBaseV2"
#define VOB_FUNC(name) VOB_SCOPE "::" name
#define VOBLOAD_FUNC "NmMtrlInfoV2::CDilgInfoVobSubV2::LoadFromFileStream"
// Logs an error under the given function name; msg is passed as an argument to "%s", so a '%' in
// it is printed as it is.
void LogErr(const char* func, const char* msg) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msg);
}

// Rounds up to a multiple of 1024: 0 stays 0, 1 becomes 1024, 1024 stays 1024, 1025 becomes 2048.
int64_t RoundUp1024(int64_t n) { return (n + 1023) / 1024 * 1024; }

// Layout fields of the store header.
struct SLayout {
  // The dialogue area always follows the header directly, so dilgOff starts at 312; Refresh
  // computes the other fields.
  int32_t dilgOff = kHdrSize, dilgLen = 0, indxOff = 0, indxLen = 0, dataOff = 0, dataLen = 0;
};
}  // namespace

// Writes the two bitmap numbers into bytes 16..23 of a 44-byte dialogue record.
void SDilgVobSubItemV2::PutFields(uint8_t* rec) const {
  PutI32(rec + 16, origBmp);
  PutI32(rec + 20, tranBmp);
}

// Reads back the two bitmap numbers from the same bytes that PutFields writes.
void SDilgVobSubItemV2::GetFields(const uint8_t* rec) {
  origBmp = GetI32(rec + 16);
  tranBmp = GetI32(rec + 20);
}

// mData grows in material page-sized steps as packets are appended.
CDilgInfoVobSubBaseV2::CDilgInfoVobSubBaseV2()
    : CDilgStoreV2(VOB_SCOPE, std::numeric_limits<int64_t>::max()),
      mData(NmDataBuf::CMemFile::kMtrlPageSize) {}

// Names are held as UTF-16 code units, 16 per 32-byte slot; decoding stops at the first zero unit
// or at the end of the slot. k outside 0..3 gives an empty string.
QString CDilgInfoVobSubBaseV2::GetStreamName(int k) const {
  if (k < 0 || k > 3) return QString();
  QString s;
  for (int u = 0; u < SVobSubHdrV2::kNameBytes / 2; ++u) {
    const uint16_t c = GetU16(mHdr.names[k] + 2 * u);
    if (c == 0) break;
    s.append(QChar(c));
  }
  return s;
}

// A dialogue has a picture in a language when its bitmap number is 0 or more; -1 means none.
bool CDilgInfoVobSubBaseV2::HasOrigDilg() {
  return AnyItem([](const SDilgVobSubItemV2& d) { return d.origBmp >= 0; });
}

bool CDilgInfoVobSubBaseV2::HasTranDilg() {
  return AnyItem([](const SDilgVobSubItemV2& d) { return d.tranBmp >= 0; });
}

// Only the first of the three text slots is checked.
bool CDilgInfoVobSubBaseV2::HasDilgExtra() {
  return AnyItem([](const SDilgVobSubItemV2& d) { return !d.txt[0].isEmpty(); });
}

int CDilgInfoVobSubBaseV2::getDilgOrigBitmapIndx(int i) {
  return CheckIndx(i, "getDilgOrigBitmapIndx") ? mItems[i].origBmp : -1;
}

int CDilgInfoVobSubBaseV2::getDilgTranBitmapIndx(int i) {
  return CheckIndx(i, "getDilgTranBitmapIndx") ? mItems[i].tranBmp : -1;
}

// number is stored without checking it against the index list; a number out of range is caught
// later by ReadPacket.
int CDilgInfoVobSubBaseV2::setDilgOrigBitmapIndx(int i, int number) {
  if (!CheckIndx(i, "setDilgOrigBitmapIndx")) return -1;
  mItems[i].origBmp = number;
  MarkChanged();
  return 0;
}

int CDilgInfoVobSubBaseV2::setDilgTranBitmapIndx(int i, int number) {
  if (!CheckIndx(i, "setDilgTranBitmapIndx")) return -1;
  mItems[i].tranBmp = number;
  MarkChanged();
  return 0;
}

// Built on the first request so that a store that never shows a picture allocates no decoder; the
// palette given here is the header's current one.
NmMtrlInfoCommon::CVobSubImage& CDilgInfoVobSubBaseV2::Image() {
  if (!mImage) {
    mImage = std::make_unique<NmMtrlInfoCommon::CVobSubImage>();
    mImage->SetPalette(mHdr.palette, mHdr.useCustom != 0, mHdr.customColors);
  }
  return *mImage;
}

// Failures are logged under the caller's op name so the log shows which public getter failed.
int CDilgInfoVobSubBaseV2::ReadPacket(int lang, int number, const char* op) {
  const auto& list = mIndx[lang];
  if (number < 0 || number >= static_cast<int>(list.size())) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, (VOB_SCOPE "::" + std::string(op)).c_str(),
                            "Glyph indx out of range %d!\n", number);
    return -1;
  }
  const SBitmapIndxV2& entry = list[number];
  // An entry with no length, or with the default offset of 0xFFFFFFFF, holds no packet; this
  // returns -1 without logging.
  if (entry.length <= 0 || entry.offset == 0xFFFFFFFFu) return -1;
  try {
    // length is int16_t, so a packet is at most 32767 bytes; bad_alloc is turned into -1 rather
    // than passed on.
    mPacket.resize(static_cast<size_t>(entry.length));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (mData.Seek(entry.offset) != 0 || !ReadExact(mData, mPacket.data(), entry.length)) {
    LogErr((VOB_SCOPE "::" + std::string(op)).c_str(), "Read glyph data from mem file error!\n");
    return -1;
  }
  return 0;
}

// Picks the dialogue's bitmap number for lang, loads the packet, then decodes it with the packet's
// control-area offset (param) and that language's reference width from the header, recoloured to
// color when recolor is set.
int CDilgInfoVobSubBaseV2::GetImage(int lang, int i, int targetWidth, bool recolor, uint32_t color,
                                    const uint8_t*& pixels, int& width, int& height, const char* op) {
  // Outputs are cleared first so every early return leaves null and zero sizes.
  pixels = nullptr;
  width = height = 0;
  if (!CheckIndx(i, op)) return -1;
  const int number = lang == kLang_Orig ? mItems[i].origBmp : mItems[i].tranBmp;
  if (number < 0 || ReadPacket(lang, number, op) != 0) return -1;
  const int param = mIndx[lang][number].param;
  const int refWidth = lang == kLang_Orig ? mHdr.origRefWidth : mHdr.tranRefWidth;
  const int len = static_cast<int>(mPacket.size());
  int ret = -1;
  try {
    ret = recolor
              ? Image().GetImageRecolored(mPacket.data(), len, param, targetWidth, refWidth, color, &pixels,
                                          &width, &height)
              : Image().GetImage(mPacket.data(), len, param, targetWidth, refWidth, &pixels, &width, &height);
  } catch (const std::bad_alloc&) {
    ret = -1;
  }
  // A failed decode may have touched the outputs, so they are reset again before returning.
  if (ret != 0) {
    pixels = nullptr;
    width = height = 0;
  }
  return ret;
}

int CDilgInfoVobSubBaseV2::GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width,
                                            int& height) {
  return GetImage(kLang_Orig, i, targetWidth, false, 0, pixels, width, height, "GetDilgOrigImage");
}

int CDilgInfoVobSubBaseV2::GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width,
                                            int& height) {
  return GetImage(kLang_Tran, i, targetWidth, false, 0, pixels, width, height, "GetDilgTranImage");
}

int CDilgInfoVobSubBaseV2::GetDilgOrigImageColor(int i, int targetWidth, uint32_t color,
                                                 const uint8_t*& pixels, int& width, int& height) {
  return GetImage(kLang_Orig, i, targetWidth, true, color, pixels, width, height, "GetDilgOrigImageColor");
}

int CDilgInfoVobSubBaseV2::GetDilgTranImageColor(int i, int targetWidth, uint32_t color,
                                                 const uint8_t*& pixels, int& width, int& height) {
  return GetImage(kLang_Tran, i, targetWidth, true, color, pixels, width, height, "GetDilgTranImageColor");
}

// Rebuilds mMem, the serialised store, only when it is stale. Example: 2 dialogues making a
// 100-byte area and 3 index entries (48 bytes) give indxOff = 312 + 1024 = 1336 and dataOff = 1336
// + 1024 = 2360.
int CDilgInfoVobSubBaseV2::Refresh() {
  if (mMemUpToDate) return 0;
  const char* func = VOB_FUNC("Refresh");
  // Runs first so the creation form can write its reference widths into mHdr before the header
  // bytes are built from it.
  BeforeRefresh();

  std::string area;
  for (size_t n = 0; n < mItems.size(); ++n) AppendRec(area, n, mItems[n]);
  std::string indx;
  // Entries for language 0 are written before those of language 1; LoadFromFileStream reads them
  // back in that order, splitting them by the two counts in the header.
  for (const auto& list : mIndx) {
    for (const auto& entry : list) {
      uint8_t rec[kIndxSize] = {};
      std::memcpy(rec, kIndxMagic, 4);
      PutU32(rec + 4, entry.offset);
      PutI16(rec + 8, entry.length);
      PutI16(rec + 10, entry.param);
      indx.append(reinterpret_cast<const char*>(rec), kIndxSize);
    }
  }
  SLayout lay;
  lay.dilgLen = static_cast<int32_t>(area.size());
  lay.indxOff = static_cast<int32_t>(kHdrSize + RoundUp1024(lay.dilgLen));
  lay.indxLen = static_cast<int32_t>(indx.size());
  lay.dataOff = static_cast<int32_t>(lay.indxOff + RoundUp1024(lay.indxLen));
  lay.dataLen = static_cast<int32_t>(mData.GetSize());

  uint8_t hdr[kHdrSize] = {};
  PutBlockHdr(hdr, kStoreMagic, kHdrSize);
  // Counts are written as 16-bit values, which matches the store limit of 32767 dialogues.
  PutI16(hdr + 10, static_cast<int16_t>(mItems.size()));
  PutI16(hdr + 16, static_cast<int16_t>(mIndx[kLang_Orig].size()));
  PutI16(hdr + 18, static_cast<int16_t>(mIndx[kLang_Tran].size()));
  const int32_t layout[6] = {lay.dilgOff, lay.dilgLen, lay.indxOff, lay.indxLen, lay.dataOff, lay.dataLen};
  // The six layout fields take bytes 32..55 in SLayout order.
  for (int k = 0; k < 6; ++k) PutI32(hdr + 32 + 4 * k, layout[k]);
  for (int k = 0; k < 4; ++k)
    std::memcpy(hdr + kNameOffset + 32 * k, mHdr.names[k], SVobSubHdrV2::kNameBytes);
  for (int k = 0; k < 16; ++k) PutU32(hdr + 184 + 4 * k, mHdr.palette[k]);
  for (int k = 0; k < 4; ++k) PutU32(hdr + 248 + 4 * k, mHdr.customColors[k]);
  hdr[264] = mHdr.useCustom;
  PutI32(hdr + 272, mHdr.origRefWidth);
  PutI32(hdr + 276, mHdr.tranRefWidth);

  // Gaps read as zero: SetSize(0) clears what an earlier copy left.
  bool ok = mMem.SetSize(0) == 0 && mMem.Seek(0) == 0 && mMem.Write(hdr, kHdrSize) == kHdrSize;
  ok = ok && mMem.Seek(lay.dilgOff) == 0 && mMem.Write(area.data(), lay.dilgLen) == lay.dilgLen;
  ok = ok && mMem.Seek(lay.indxOff) == 0 && mMem.Write(indx.data(), lay.indxLen) == lay.indxLen;
  if (!ok) {
    LogErr(func, "Write dilg info to mem file error!\n");
    return kMtrlErr_Internal;
  }
  // Copies all the packet bytes into mMem at dataOff, then trims mMem to end exactly at the data,
  // so its size is the store length.
  if (WriteMemToBlock(mData, lay.dataLen, mMem, lay.dataOff) != 0 ||
      mMem.SetSize(lay.dataOff + lay.dataLen) != 0) {
    LogErr(func, "Read glyph data from mem file error!\n");
    return kMtrlErr_Internal;
  }
  // Set only after every write succeeded; a failed rebuild stays stale and is tried again on the
  // next call.
  mMemUpToDate = true;
  return 0;
}

// Everything is cleared before reading, so on any failure the store is left empty rather than half
// loaded.
int CDilgInfoVobSubV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length) {
  const char* func = VOBLOAD_FUNC;
  mItems.clear();
  mIndx[kLang_Orig].clear();
  mIndx[kLang_Tran].clear();
  mData.SetSize(0);
  mChanged = false;
  mMemUpToDate = false;

  uint8_t hdr[kHdrSize];
  if (offset < 0 || file.Seek(offset) != 0) {
    LogErr(func, "Cannot seek the file stream to read vobsub dilg hdr\n");
    return kMtrlErr_ReadSeek;
  }
  if (file.Read(hdr, kHdrSize) != kHdrSize) {
    LogErr(func, "Cannot read vobsub dilg hdr from the file stream!\n");
    return kMtrlErr_Read;
  }
  if (std::memcmp(hdr, kStoreMagic, 4) != 0) {
    LogErr(func, "Checksum of hdr error.\n");
    return kMtrlErr_Format;
  }
  // Only version 1.0 is accepted.
  if (!IsVersion(hdr, 1, 0)) {
    LogErr(func, "Hdr version error.\n");
    return kMtrlErr_Version;
  }
  SVobSubHdrV2 h;
  for (int k = 0; k < 4; ++k) std::memcpy(h.names[k], hdr + kNameOffset + 32 * k, SVobSubHdrV2::kNameBytes);
  for (int k = 0; k < 16; ++k) h.palette[k] = GetU32(hdr + 184 + 4 * k);
  for (int k = 0; k < 4; ++k) h.customColors[k] = GetU32(hdr + 248 + 4 * k);
  h.useCustom = hdr[264];
  h.origRefWidth = GetI32(hdr + 272);
  h.tranRefWidth = GetI32(hdr + 276);
  mHdr = h;
  // The decoder is dropped so that the next picture builds one with the palette just read.
  mImage.reset();  // made with the new palette on the first picture

  const int count = GetI16(hdr + 10);
  // A store with no dialogues is treated as a successful load of an empty store, although it is
  // logged as an error; its header values are kept.
  if (count == 0) {
    LogErr(func, "count of dialogue is zero!\n");
    return 0;
  }
  const int counts[2] = {GetI16(hdr + 16), GetI16(hdr + 18)};
  SLayout lay;
  int32_t* fields[6] = {&lay.dilgOff, &lay.dilgLen, &lay.indxOff, &lay.indxLen, &lay.dataOff, &lay.dataLen};
  for (int k = 0; k < 6; ++k) *fields[k] = GetI32(hdr + 32 + 4 * k);
  // A negative dialogue count also fails here, since the count is read as a signed 16-bit value.
  bool layoutOk = count > 0 && counts[0] >= 0 && counts[1] >= 0;
  // Checks each offset and length pair: both not negative and the end within length, summed in 64
  // bits so large values cannot wrap. Example: dilgOff 312, dilgLen 100, length 1000 gives 412,
  // which passes.
  for (int k = 0; k < 6; k += 2) {
    layoutOk =
        layoutOk && *fields[k] >= 0 && *fields[k + 1] >= 0 && int64_t{*fields[k]} + *fields[k + 1] <= length;
  }
  if (!layoutOk) {
    LogErr(func, "Layout of vobsub dilg block error!\n");
    return kMtrlErr_Format;
  }

  // Dialogue area.
  NmDataBuf::CMemFileV2 area;
  int ret = ReadBlockToMem(file, offset + lay.dilgOff, lay.dilgLen, area);
  if (ret != 0) {
    LogErr(func, "Cannot read the dilg area from the file stream!\n");
    return ret;
  }
  area.Seek(0);
  std::vector<SDilgVobSubItemV2> items(static_cast<size_t>(count));
  std::vector<uint8_t> txt;
  // Exactly count records must parse; a short or malformed area fails the whole load.
  for (auto& item : items) {
    if (!ReadRec(area, item, txt)) {
      LogErr(func, "Cannot load one dilg from the mem file!\n");
      return kMtrlErr_Format;
    }
  }

  // Bitmap index: target language first, then native language.
  ret = ReadBlockToMem(file, offset + lay.indxOff, lay.indxLen, area);
  if (ret != 0) {
    LogErr(func, "Cannot read the glyph indx from the file stream!\n");
    return ret;
  }
  area.Seek(0);
  std::vector<SBitmapIndxV2> indx[2];
  for (int lang = 0; lang < 2; ++lang) {
    // Each list is sized from its header count, and every record must carry the index magic.
    indx[lang].resize(static_cast<size_t>(counts[lang]));
    for (auto& entry : indx[lang]) {
      uint8_t rec[kIndxSize];
      if (!ReadExact(area, rec, kIndxSize) || std::memcmp(rec, kIndxMagic, 4) != 0) {
        LogErr(func, "Checksum of glyph indx error!\n");
        return kMtrlErr_Format;
      }
      entry.offset = GetU32(rec + 4);
      entry.length = GetI16(rec + 8);
      entry.param = GetI16(rec + 10);
    }
  }

  // Bitmap data.
  ret = ReadBlockToMem(file, offset + lay.dataOff, lay.dataLen, mData);
  if (ret != 0) {
    LogErr(func, "Read glyph data from file stream error!\n");
    mData.SetSize(0);
    return ret;
  }
  // Records and index lists are committed only here, after every read has succeeded.
  mItems = std::move(items);
  mIndx[kLang_Orig] = std::move(indx[kLang_Orig]);
  mIndx[kLang_Tran] = std::move(indx[kLang_Tran]);
  return 0;
}

// The parameters come in short and long pairs per language, while the header keeps both short
// names first; names[] reorders them into header order.
void CDilgInfoVobSubCreateV2::SetStreamNames(const QString& origShort, const QString& origLong,
                                             const QString& tranShort, const QString& tranLong) {
  // Header order: target short, native short, target long, native long.
  const QString* names[4] = {&origShort, &tranShort, &origLong, &tranLong};
  for (int k = 0; k < 4; ++k) {
    std::memset(mHdr.names[k], 0, SVobSubHdrV2::kNameBytes);
    // At most 15 code units are kept, so each 32-byte slot always ends in at least one zero unit,
    // which GetStreamName stops at.
    const QString name = FitTxt(*names[k], SVobSubHdrV2::kNameBytes / 2 - 1);
    for (qsizetype u = 0; u < name.size(); ++u) PutU16(mHdr.names[k] + 2 * u, name.at(u).unicode());
  }
  MarkChanged();
}

// palette must hold 16 values and customColors 4.
void CDilgInfoVobSubCreateV2::SetPalette(const uint32_t* palette, bool useCustom,
                                         const uint32_t* customColors) {
  std::copy(palette, palette + 16, mHdr.palette);
  std::copy(customColors, customColors + 4, mHdr.customColors);
  mHdr.useCustom = useCustom ? 1 : 0;
  // A decoder that already exists is updated so later pictures use the new colours; without one,
  // Image picks them up when it is built.
  if (mImage) mImage->SetPalette(mHdr.palette, useCustom, mHdr.customColors);
  MarkChanged();
}

// Appends the packet to the end of mData, records its offset, length and param in lang's index
// list, and gives dialogue i the new number, which is the list size minus one: the third packet of
// a language gets number 2.
int CDilgInfoVobSubCreateV2::AddBitmap(int lang, int i, const uint8_t* packet, int packetLen,
                                       int packetParam) {
  const char* func = "NmMtrlInfoV2::CDilgInfoVobSubCreateV2::AddBitmap";
  if (!IsIndx(i)) {
    LogDilgIndxErr("NmMtrlInfoV2::CDilgInfoVobSubCreateV2", "AddBitmap", i);
    return -1;
  }
  auto& list = mIndx[lang];
  const int64_t at = mData.GetSize();
  // Offsets are stored in 32 bits and the data length is written as a signed 32-bit layout field,
  // so the data may not pass INT32_MAX.
  if (packet == nullptr || packetLen <= 0 || packetLen > 0x7FFF ||
      list.size() >= static_cast<size_t>(kMaxCount) || at + packetLen > std::numeric_limits<int32_t>::max()) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Cannot add glyph of %d bytes!\n",
                            packetLen);
    return -1;
  }
  int width = 0;
  try {
    // The width is measured before anything is changed, so a failure here leaves the store
    // untouched.
    width = Image().GetDecodedWidth(packet, packetLen, packetParam);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  SBitmapIndxV2 entry;
  entry.offset = static_cast<uint32_t>(at);
  entry.length = static_cast<int16_t>(packetLen);
  entry.param = static_cast<int16_t>(packetParam);
  try {
    list.push_back(entry);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // On a failed write the new index entry is removed and mData is cut back to its old end, so the
  // list and the data stay in step.
  if (mData.Seek(at) != 0 || mData.Write(packet, packetLen) != packetLen) {
    list.pop_back();
    mData.SetSize(at);
    LogErr(func, "Write glyph data to mem file error!\n");
    return -1;
  }
  if (lang == kLang_Orig) {
    mItems[i].origBmp = static_cast<int>(list.size()) - 1;
  } else {
    mItems[i].tranBmp = static_cast<int>(list.size()) - 1;
  }
  // The width is counted only once the packet is stored, so the reference width learns only from
  // pictures that are really in the store.
  mWidths[lang].AddWidth(width);
  MarkChanged();
  return 0;
}

// Called by Refresh just before the header is serialised: a robust maximum of the widths seen per
// language, balanced between the two languages, becomes the header's reference widths.
void CDilgInfoVobSubCreateV2::BeforeRefresh() {
  int orig = mWidths[kLang_Orig].GetRobustMax();
  int tran = mWidths[kLang_Tran].GetRobustMax();
  CVobSubRefWidth::BalanceRefWidths(&orig, &tran);
  mHdr.origRefWidth = orig;
  mHdr.tranRefWidth = tran;
}

}  // namespace NmMtrlInfoV2
