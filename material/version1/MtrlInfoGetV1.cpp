/*
 * Reads a version-1 material: a fixed file holding dialogues as text or as bitmap index records
 * with stream names and palette, and an optional history file with four mode records and seven
 * marks per dialogue. Open builds both file names from a base path and checks each with
 * CheckV1File. It then hands the open devices to OpenDevices. That reads the global header,
 * branches on dialogue type to ReadTxtBlock or ReadBmpBlock, then reads the history against the
 * fixed dialogue count. Every field is little-endian and read through SRec over a fixed-size
 * buffer. Any failure closes the reader, while a successful open keeps the fixed device so
 * GetPacket can read picture data on demand.
 */
#include "material/version1/MtrlInfoGetV1.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "foundation/dbglog/DbgLog.h"
#include "material/version1/internal/V1Codes.h"

namespace NmMtrlInfoV1 {

namespace {

// Function names that tag each log line.
constexpr char kFnOpen[] = "NmMtrlInfoV1::CIMtrlInfoGetV1::Open";
constexpr char kFnFixed[] = "NmMtrlInfoV1::CIMtrlInfoGetFixedV1::LoadFromFileStream";
constexpr char kFnHist[] = "NmMtrlInfoV1::CIMtrlInfoGetHistV1::LoadFromFileStream";
constexpr char kFnPacket[] = "NmMtrlInfoV1::CIMtrlInfoGetFixedV1::GetPacket";

// Byte sizes of each fixed record; every buffer below is one of these, and every SRec offset must
// stay inside it.
constexpr int kGlblHdrSize = 32;
constexpr int kBlockHdrSize = 16;
constexpr int kTxtRecSize = 32;
constexpr int kBmpHdrSize = 320;
constexpr int kBmpRecSize = 40;
constexpr int kIndxSize = 16;
constexpr int kHistHdrSize = 256;
constexpr int kHistSetHdrSize = 16;
constexpr int kHistRecSize = 32;
constexpr int kNameSize = 32;

// Four-byte markers at the start of each record, compared byte for byte by SRec::Magic.
const unsigned char kMagicFile[4] = {0x4D, 0x54, 0x46, 0x48};
const unsigned char kMagicTxtBlock[4] = {0x4D, 0x54, 0x54, 0x48};
const unsigned char kMagicTxtStore[4] = {0x4D, 0x54, 0x54, 0x46};
const unsigned char kMagicBmpBlock[4] = {0x4D, 0x54, 0x47, 0x48};
const unsigned char kMagicDilg[4] = {0xED, 0xDC, 0xCB, 0xBA};
const unsigned char kMagicIndx[4] = {0xFC, 0xF9, 0x95, 0x51};
const unsigned char kMagicHist[4] = {0x4D, 0x54, 0x48, 0x48};
const unsigned char kMagicHistSet[4] = {0x4D, 0x54, 0x48, 0x46};
const unsigned char kMagicHistDilg[4] = {0xDA, 0x3B, 0x7B, 0xA1};

// Little-endian fields of a record read into memory.
struct SRec {
  // SRec does no bounds checks; p must cover every offset read.
  const unsigned char* p;
  // Byte 0 is low and byte 1 high; the cast makes bytes 0xFF 0xFF read as -1.
  int16_t I16(int off) const { return static_cast<int16_t>(p[off] | (p[off + 1] << 8)); }
  uint16_t U16(int off) const { return static_cast<uint16_t>(p[off] | (p[off + 1] << 8)); }
  uint32_t U32(int off) const {
    return static_cast<uint32_t>(p[off]) | (static_cast<uint32_t>(p[off + 1]) << 8) |
           (static_cast<uint32_t>(p[off + 2]) << 16) | (static_cast<uint32_t>(p[off + 3]) << 24);
  }
  int32_t I32(int off) const { return static_cast<int32_t>(U32(off)); }
  bool Magic(const unsigned char* m) const { return std::memcmp(p, m, 4) == 0; }
  // Every record keeps its major version at offset 4 and minor at 6, right after the marker.
  bool Version(int major, int minor) const { return I16(4) == major && I16(6) == minor; }
};

bool ReadExact(QIODevice& dev, void* buf, int64_t n) {
  // A negative length is refused before reading, and a short read counts as failure.
  return n >= 0 && dev.read(static_cast<char*>(buf), n) == n;
}

// A UTF-16LE text of byteLen bytes; an odd last byte is dropped.
bool ReadText(QIODevice& dev, int byteLen, QString* out) {
  // A zero length returns without touching the device.
  if (byteLen == 0) {
    out->clear();
    return true;
  }
  QByteArray raw = dev.read(byteLen);
  if (raw.size() != byteLen) return false;
  // For 7 bytes, all 7 are consumed from the device but only 3 units are built, so the stream
  // stays aligned with the next field.
  const int units = byteLen / 2;
  QString s(units, Qt::Uninitialized);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(raw.constData());
  for (int k = 0; k < units; ++k) s[k] = QChar(static_cast<char16_t>(b[2 * k] | (b[2 * k + 1] << 8)));
  *out = s;
  return true;
}

// A zero-terminated name field of 16 UTF-16LE units.
QString NameField(const SRec& r, int off) {
  QString s;
  // At most 16 units (32 bytes), stopping at the first zero, so a field filled to the end has no
  // terminator.
  for (int k = 0; k < kNameSize / 2; ++k) {
    const uint16_t u = r.U16(off + 2 * k);
    if (u == 0) break;
    s.append(QChar(static_cast<char16_t>(u)));
  }
  return s;
}

}  // namespace

// ---------------------------------------------------------------- fixed part

void CIMtrlInfoGetFixedV1::Clear() {
  // Setting mDev to null makes GetPacket refuse until a later ReadFixed succeeds.
  mDilgType = 0;
  mDilgs.clear();
  mNames = {};
  mPalette = {};
  mCustomColors = {};
  mCustomInUse = false;
  mOrigIndx.clear();
  mTranIndx.clear();
  mDataOffset = 0;
  mDataLength = 0;
  mDev = nullptr;
}

// The block header and store header are two 16-byte records read back to back; the dialogue count
// sits at offset 10 of the store header. Each 32-byte dialogue record is followed directly by its
// three texts, whose byte lengths are at offsets 16, 18 and 20.
int CIMtrlInfoGetFixedV1::ReadTxtBlock(QIODevice& dev, int64_t offset) {
  unsigned char hdr[2 * kBlockHdrSize];
  if (!dev.seek(offset)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Cannot seek the file stream to load txt dilg block!\n");
    return kV1Err_Seek;
  }
  if (!ReadExact(dev, hdr, sizeof hdr)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Load txt dilg block hdr from file strm error!\n");
    return kV1Err_Read;
  }
  const SRec block{hdr};
  const SRec store{hdr + kBlockHdrSize};
  if (!block.Magic(kMagicTxtBlock) || !store.Magic(kMagicTxtStore)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Block header magic num check error!\n");
    return kV1Err_Format;
  }
  if (!block.Version(1, 0) || !store.Version(1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Block header version error!\n");
    return kV1Err_Version;
  }
  // A signed 16-bit field, so at most 32767 dialogues; a negative count is refused and 0 gives
  // none.
  const int count = store.I16(10);
  if (count < 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Dialogue count %d error!\n",
                            count);
    return kV1Err_Format;
  }
  // Entries are resized before reading, so a failure leaves partly filled entries; OpenDevices
  // closes the reader in that case.
  mDilgs.resize(count);
  for (int i = 0; i < count; ++i) {
    unsigned char rec[kTxtRecSize];
    if (!ReadExact(dev, rec, sizeof rec)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                              "Load dialogue item %d error!\n", i);
      return kV1Err_Read;
    }
    const SRec r{rec};
    if (!r.Magic(kMagicDilg)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Load dialogue item error!\n");
      return kV1Err_Format;
    }
    SDilg& d = mDilgs[i];
    d.beginMs = r.I32(8);
    d.endMs = r.I32(12);
    // Text dialogues carry no pictures; the bitmap getters return -1 anyway because mDilgType is
    // 0.
    d.origBmp = d.tranBmp = 0;
    QString extra;
    // The third text is discarded but must be read to reach the next record.
    if (!ReadText(dev, r.U16(16), &d.orig) || !ReadText(dev, r.U16(18), &d.tran) ||
        !ReadText(dev, r.U16(20), &extra)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Load dialogue item error!\n");
      return kV1Err_Read;
    }
  }
  return 0;
}

// Reads count index records of 16 bytes from offset. Each holds a 32-bit offset into the data area
// plus signed 16-bit length and param. A count of 0 or less clears out and returns 0 without
// seeking.
int CIMtrlInfoGetFixedV1::ReadIndx(QIODevice& dev, int64_t offset, int count, std::vector<SIndx>* out) {
  out->clear();
  if (count <= 0) return 0;
  if (!dev.seek(offset)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Cannot seek the file stream to read glyph indx\n");
    return kV1Err_Seek;
  }
  out->resize(count);
  for (int k = 0; k < count; ++k) {
    unsigned char rec[kIndxSize];
    if (!ReadExact(dev, rec, sizeof rec)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Read glyph indx error!\n");
      return kV1Err_Read;
    }
    const SRec r{rec};
    if (!r.Magic(kMagicIndx)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                              "Checksum of glyph indx error!\n");
      return kV1Err_Format;
    }
    (*out)[k].offset = r.U32(4);
    (*out)[k].length = r.I16(8);
    (*out)[k].param = r.I16(10);
  }
  return 0;
}

int CIMtrlInfoGetFixedV1::ReadBmpBlock(QIODevice& dev, int64_t offset) {
  unsigned char hdr[kBmpHdrSize];
  if (!dev.seek(offset)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Cannot seek the file stream to read vobsub dilg hdr\n");
    return kV1Err_Seek;
  }
  if (!ReadExact(dev, hdr, sizeof hdr)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Load vobsub dilg hdr from file strm error!\n");
    return kV1Err_Read;
  }
  const SRec h{hdr};
  if (!h.Magic(kMagicBmpBlock)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Checksum of hdr error.\n");
    return kV1Err_Format;
  }
  if (!h.Version(1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Hdr version error.\n");
    return kV1Err_Version;
  }
  // The names are kept in the order of offsets 64, 128, 96, 160, so GetStreamName(1) returns the
  // field at 128, not 96.
  mNames = {NameField(h, 64), NameField(h, 128), NameField(h, 96), NameField(h, 160)};
  for (int k = 0; k < 16; ++k) mPalette[k] = h.U32(192 + 4 * k);
  for (int k = 0; k < 4; ++k) mCustomColors[k] = h.U32(256 + 4 * k);
  // Palette words start at 192, custom colours at 256, and the in-use flag is the single byte at
  // 272.
  mCustomInUse = hdr[272] != 0;

  // A zero count returns success before counts, offsets and indexes are read, leaving names and
  // palette but no indexes and a data length of 0.
  const int count = h.I16(10);
  if (count == 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 0, kFnFixed, "count of dialogue is zero!\n");
    return 0;
  }
  const int origCount = h.I16(16);
  const int tranCount = h.I16(18);
  // A negative data length is refused because GetPacket bounds every picture against it.
  if (count < 0 || origCount < 0 || tranCount < 0 || h.I32(60) < 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed, "Count of vobsub hdr error!\n");
    return kV1Err_Format;
  }
  // Dialogue records start at the offset stored at 32, not right after the header.
  if (!dev.seek(h.I32(32))) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                            "Cannot seek the file stream to read vobsub dilg\n");
    return kV1Err_Seek;
  }
  mDilgs.resize(count);
  for (int i = 0; i < count; ++i) {
    unsigned char rec[kBmpRecSize];
    if (!ReadExact(dev, rec, sizeof rec)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                              "Cannot load one dilg from the file stream!\n");
      return kV1Err_Read;
    }
    const SRec r{rec};
    if (!r.Magic(kMagicDilg)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                              "Cannot load one dilg from the file stream!\n");
      return kV1Err_Format;
    }
    SDilg& d = mDilgs[i];
    d.beginMs = r.I32(8);
    d.endMs = r.I32(12);
    d.origBmp = r.I32(16);
    d.tranBmp = r.I32(20);
    QString t1, t2;
    // Each record is followed by two texts, read only to move on to the next record.
    if (!ReadText(dev, r.U16(24), &t1) || !ReadText(dev, r.U16(26), &t2)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnFixed,
                              "Cannot load one dilg from the file stream!\n");
      return kV1Err_Read;
    }
  }
  // The original index lies at the offset stored at 40, the translation index at 48; the second is
  // not read if the first fails.
  int rc = ReadIndx(dev, h.U32(40), origCount, &mOrigIndx);
  if (rc == 0) rc = ReadIndx(dev, h.U32(48), tranCount, &mTranIndx);
  if (rc != 0) return rc;
  // Index offsets are relative to this file position of the data area.
  mDataOffset = h.I32(56);
  mDataLength = h.I32(60);
  return 0;
}

// Out-of-range indexes give -1 for times and an empty QString for texts.
int CIMtrlInfoGetFixedV1::getDilgBeginMs(int i) const {
  return i >= 0 && i < GetDilgCount() ? mDilgs[i].beginMs : -1;
}

int CIMtrlInfoGetFixedV1::getDilgEndMs(int i) const {
  return i >= 0 && i < GetDilgCount() ? mDilgs[i].endMs : -1;
}

QString CIMtrlInfoGetFixedV1::getDilgOrigTxt(int i) const {
  return i >= 0 && i < GetDilgCount() ? mDilgs[i].orig : QString();
}

QString CIMtrlInfoGetFixedV1::getDilgTranTxt(int i) const {
  return i >= 0 && i < GetDilgCount() ? mDilgs[i].tran : QString();
}

// Only a bitmap material (type 1) reports indexes; a text material gives -1 even in range.
int CIMtrlInfoGetFixedV1::getDilgOrigBitmapIndx(int i) const {
  return mDilgType == 1 && i >= 0 && i < GetDilgCount() ? mDilgs[i].origBmp : -1;
}

int CIMtrlInfoGetFixedV1::getDilgTranBitmapIndx(int i) const {
  return mDilgType == 1 && i >= 0 && i < GetDilgCount() ? mDilgs[i].tranBmp : -1;
}

// Indexes 0 to 3 follow the mNames order set in ReadBmpBlock.
QString CIMtrlInfoGetFixedV1::GetStreamName(int which) const {
  return which >= 0 && which < 4 ? mNames[which] : QString();
}

int CIMtrlInfoGetFixedV1::GetPacket(const std::vector<SIndx>& indx, int number, QByteArray* packet,
                                    int* param) const {
  // Outputs are cleared first, so every failure leaves an empty packet and param 0.
  packet->clear();
  *param = 0;
  if (!mDev || number < 0 || number >= static_cast<int>(indx.size())) return -1;
  const SIndx& e = indx[number];
  // An offset of all ones marks an entry with no picture. The end is summed in 64 bits so a large
  // offset cannot wrap. With a data length of 1000, offset 900 with length 100 passes, and length
  // 101 fails.
  if (e.offset == 0xFFFFFFFFu || e.length <= 0 || e.offset + static_cast<int64_t>(e.length) > mDataLength)
    return -1;
  if (!mDev->seek(mDataOffset + e.offset)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnPacket,
                            "Seeking in Glyph file error!\n");
    return -1;
  }
  *packet = mDev->read(e.length);
  if (packet->size() != e.length) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnPacket,
                            "Reading from Glyph file error!\n");
    packet->clear();
    return -1;
  }
  *param = e.param;
  return 0;
}

int CIMtrlInfoGetFixedV1::GetOrigPacket(int i, QByteArray* packet, int* param) const {
  // The number comes from the dialogue, so an out-of-range dialogue or a text material passes -1,
  // which GetPacket refuses.
  return GetPacket(mOrigIndx, getDilgOrigBitmapIndx(i), packet, param);
}

int CIMtrlInfoGetFixedV1::GetTranPacket(int i, QByteArray* packet, int* param) const {
  return GetPacket(mTranIndx, getDilgTranBitmapIndx(i), packet, param);
}

// ---------------------------------------------------------------- history

void CIMtrlInfoGetHistV1::Clear() {
  mModes = {};
  mMarks.clear();
}

// The 256-byte history header and 16-byte set header are read together. The main header must be
// version 1.1 and the set header 1.0. Four 16-byte mode records start at offset 32.
int CIMtrlInfoGetHistV1::Read(QIODevice& dev, int fixedCount) {
  unsigned char hdr[kHistHdrSize + kHistSetHdrSize];
  if (!ReadExact(dev, hdr, sizeof hdr)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist,
                            "Load hist file hdr from file stream error!\n");
    return kV1Err_HistRead;
  }
  const SRec h{hdr};
  const SRec set{hdr + kHistHdrSize};
  if (!h.Magic(kMagicHist) || !set.Magic(kMagicHistSet)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist,
                            "Checksum of hist file hdr error!\n");
    return kV1Err_HistFormat;
  }
  if (!h.Version(1, 1) || !set.Version(1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist, "Version error\n");
    return kV1Err_HistVersion;
  }
  for (int m = 0; m < 4; ++m) {
    const int off = 32 + 16 * m;
    mModes[m] = {h.U32(off), h.I32(off + 4), h.I32(off + 8), h.U32(off + 12)};
  }
  const int count = set.I16(10);
  // The marks are sized to the fixed count before the counts are compared. A mismatch is logged
  // yet returns 0, leaving zeroed marks for every dialogue, and the history still counts as
  // loaded.
  mMarks.assign(fixedCount > 0 ? fixedCount : 0, {});
  if (count != fixedCount) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist,
                            "Dialogue count of hist file is not equal to that of fixed file!\n");
    return 0;
  }
  for (int i = 0; i < count; ++i) {
    unsigned char rec[kHistRecSize];
    if (!ReadExact(dev, rec, sizeof rec)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist, "Load dilg hist %d error!\n", i);
      return kV1Err_HistRead;
    }
    const SRec r{rec};
    if (!r.Magic(kMagicHistDilg)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist,
                              "Checksum of dilg hist error!\n");
      return kV1Err_HistFormat;
    }
    // The seven mark bytes sit at record offset 4; GetDilgHist maps type 1 to 7 onto byte type -
    // 1.
    std::memcpy(mMarks[i].data(), rec + 4, 7);
    const int cmntLen = r.U16(16);
    // The comment text is consumed only to reach the next record.
    if (cmntLen > 0 && dev.read(cmntLen).size() != cmntLen) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnHist, "Load dilg hist %d error!\n", i);
      return kV1Err_HistRead;
    }
  }
  return 0;
}

// Modes 0 to 3; any other mode gives 0.
int CIMtrlInfoGetHistV1::GetLrnTotalDurS(int mode) const {
  return mode >= 0 && mode < 4 ? mModes[mode].totalDurS : 0;
}

int CIMtrlInfoGetHistV1::GetLrnFrstTime(int mode) const {
  return mode >= 0 && mode < 4 ? static_cast<int>(mModes[mode].frstTime) : 0;
}

int CIMtrlInfoGetHistV1::GetLrnLastTime(int mode) const {
  return mode >= 0 && mode < 4 ? mModes[mode].lastTime : 0;
}

int CIMtrlInfoGetHistV1::GetLrnLastPos(int mode) const {
  return mode >= 0 && mode < 4 ? static_cast<int>(mModes[mode].lastPos) : 0;
}

int CIMtrlInfoGetHistV1::GetDilgHist(int type, int i) const {
  // Out-of-range requests give 0, the same as an unset mark.
  if (type < 1 || type > 7 || i < 0 || i >= static_cast<int>(mMarks.size())) return 0;
  return mMarks[i][type - 1];
}

// ---------------------------------------------------------------- reader

CIMtrlInfoGetV1::CIMtrlInfoGetV1() = default;
CIMtrlInfoGetV1::~CIMtrlInfoGetV1() = default;

// Clear nulls the fixed part's device pointer before mFixedDev is released, so the pointer never
// outlives its device.
void CIMtrlInfoGetV1::Close() {
  mFixed.Clear();
  mHist.Clear();
  mHasHist = false;
  mFixedDev.reset();
}

// Requires mFixedDev to be set, as OpenDevices does first. The block offset is a 16-bit field at
// 8, and the dialogue type at 10 is 0 for text and 1 for bitmaps.
int CIMtrlInfoGetV1::ReadFixed() {
  QIODevice& dev = *mFixedDev;
  unsigned char hdr[kGlblHdrSize];
  if (!ReadExact(dev, hdr, sizeof hdr)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "read global header error!\n");
    return kV1Err_Read;
  }
  const SRec h{hdr};
  if (!h.Magic(kMagicFile)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "read global header error!\n");
    return kV1Err_Format;
  }
  if (!h.Version(1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "read global header error!\n");
    return kV1Err_Version;
  }
  const int blockOffset = h.I16(8);
  mFixed.mDilgType = h.I16(10);
  int rc;
  if (mFixed.mDilgType == 0) {
    rc = mFixed.ReadTxtBlock(dev, blockOffset);
  } else if (mFixed.mDilgType == 1) {
    rc = mFixed.ReadBmpBlock(dev, blockOffset);
  } else {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "Dialogue type %d error!\n",
                            mFixed.mDilgType);
    rc = kV1Err_Format;
  }
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "load dilg block error!\n");
    return rc;
  }
  // The device is handed to the fixed part only after the whole block has been read.
  mFixed.mDev = mFixedDev.get();
  return 0;
}

// Takes ownership of the fixed device for the reader's life; the history device is used only
// during Read and released on return. mHasHist becomes true only when the history reads cleanly.
int CIMtrlInfoGetV1::OpenDevices(std::unique_ptr<QIODevice> fixed, std::unique_ptr<QIODevice> hist) {
  Close();
  mFixedDev = std::move(fixed);
  int rc = ReadFixed();
  if (rc == 0 && hist) {
    rc = mHist.Read(*hist, mFixed.GetDilgCount());
    mHasHist = rc == 0;
  }
  // A history failure after a good fixed read still closes everything, so no half-open state
  // remains.
  if (rc != 0) Close();
  return rc;
}

// Closing first means any early return leaves nothing from an earlier open. The fixed file is path
// plus ".mtf" and the history file is path, a dot and histExt.
int CIMtrlInfoGetV1::Open(const QString& path, const QByteArray& histExt) {
  Close();
  const QString fixedName = path + QStringLiteral(".mtf");
  // The 8-bit encoded name is used only in the log message.
  const QByteArray fixed8 = QFile::encodeName(fixedName);
  int rc = CheckV1File(fixedName, false);
  if (rc != 0) return rc;
  auto fixed = std::make_unique<QFile>(fixedName);
  if (!fixed->open(QIODevice::ReadOnly)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen,
                            "Cannot open read+binary file %s.\n", fixed8.constData());
    return kV1Err_Open;
  }
  std::unique_ptr<QIODevice> hist;
  const QString histName = path + QLatin1Char('.') + QString::fromUtf8(histExt);
  const QFileInfo histInfo(histName);
  // A history file is optional; when it exists and is readable, a failed check or open fails the
  // whole call.
  if (histInfo.isFile() && histInfo.isReadable()) {
    rc = CheckV1File(histName, true);
    if (rc != 0) return rc;
    auto file = std::make_unique<QFile>(histName);
    if (!file->open(QIODevice::ReadOnly)) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, kFnOpen, "Cannot open hist file %s.\n",
                              QFile::encodeName(histName).constData());
      return kV1Err_HistOpen;
    }
    hist = std::move(file);
  }
  return OpenDevices(std::move(fixed), std::move(hist));
}

}  // namespace NmMtrlInfoV1
