/*
 * Lays out version-1 fixed and history files byte by byte. Every block starts with a header
 * holding a 4-byte magic, 16-bit major and minor versions and the block's own size, and all
 * integers are little-endian. MtfBytes writes either a text block or a bitmap block. The bitmap
 * header holds the offsets of the records, of both packet indexes and of the shared data area,
 * filled in after those parts are built. HistBytes writes the mode header, a set header and one
 * record per mark row; TestPacket builds a subpicture packet whose fields are big-endian instead.
 */
#include "material/version1/testsupport/V1Writer.h"

#include <QFile>

namespace NmTestV1 {

namespace {

// Little-endian, low byte first; only the low 16 bits of v are kept.
void Put16(QByteArray& b, int off, int v) {
  b[off] = static_cast<char>(v & 0xFF);
  b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(QByteArray& b, int off, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[off + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

void PutMagic(QByteArray& b, int off, const char* m) {
  for (int k = 0; k < 4; ++k) b[off + k] = m[k];
}

// One 16-bit unit per QChar with no terminator, so the byte size is twice the length.
QByteArray Utf16(const QString& s) {
  QByteArray b(s.size() * 2, '\0');
  for (int k = 0; k < s.size(); ++k) Put16(b, 2 * k, s[k].unicode());
  return b;
}

QByteArray Header(int size, const char* magic, int major, int minor) {
  QByteArray b(size, '\0');
  PutMagic(b, 0, magic);
  Put16(b, 4, major);
  Put16(b, 6, minor);
  // The block's own size goes at offset 8, for example 32 for the file header.
  Put16(b, 8, size);
  return b;
}

}  // namespace

QByteArray MtfBytes(const SV1Mtrl& m) {
  // The file header's minor version is always 0; the major comes from the material, so a test can
  // write version 2.
  QByteArray file = Header(32, "MTFH", m.major, 0);
  Put16(file, 10, m.dilgType);
  const int count = static_cast<int>(m.dilgs.size());
  if (m.dilgType == 0) {
    file += Header(16, "MTTH", 1, 0);
    QByteArray store = Header(16, "MTTF", 1, 0);
    Put16(store, 10, count);
    file += store;
    for (int i = 0; i < count; ++i) {
      const SV1Dilg& d = m.dilgs[i];
      QByteArray rec(32, '\0');
      // A 32-byte record: magic, the dialogue number at 4, begin and end at 8 and 12, and the byte
      // lengths of the original, the translation and a third text at 16, 18 and 20. The three
      // texts follow in that order.
      PutMagic(rec, 0, "\xED\xDC\xCB\xBA");
      Put16(rec, 4, i);
      Put32(rec, 8, d.beginMs);
      Put32(rec, 12, d.endMs);
      const QByteArray o = Utf16(d.orig), t = Utf16(d.tran), x = Utf16(QStringLiteral("x"));
      Put16(rec, 16, o.size());
      Put16(rec, 18, t.size());
      // The third text is always "x", 2 bytes.
      Put16(rec, 20, x.size());
      file += rec + o + t + x;
    }
    return file;
  }
  // Bitmap block: header, dialogue records, the two indexes, the data.
  QByteArray hdr = Header(320, "MTGH", 1, 0);
  Put16(hdr, 10, count);
  Put16(hdr, 16, static_cast<int>(m.origPackets.size()));
  Put16(hdr, 18, static_cast<int>(m.tranPackets.size()));
  // Slots follow the names' order, target short, target long, native short, native long, at 64,
  // 128, 96, 160. Fifteen characters take 30 bytes of a 32-byte slot, so a zero always follows.
  const int nameOffs[4] = {64, 128, 96, 160};
  for (int k = 0; k < 4; ++k) {
    const QByteArray n = Utf16(m.names[k].left(15));
    for (int j = 0; j < n.size(); ++j) hdr[nameOffs[k] + j] = n[j];
  }
  for (int k = 0; k < 16; ++k) Put32(hdr, 192 + 4 * k, m.palette[k]);
  for (int k = 0; k < 4; ++k) Put32(hdr, 256 + 4 * k, m.custom[k]);
  hdr[272] = m.customInUse ? 1 : 0;

  QByteArray recs;
  for (int i = 0; i < count; ++i) {
    const SV1Dilg& d = m.dilgs[i];
    QByteArray rec(40, '\0');
    PutMagic(rec, 0, "\xED\xDC\xCB\xBA");
    Put16(rec, 4, i);
    Put32(rec, 8, d.beginMs);
    Put32(rec, 12, d.endMs);
    // A bitmap index of -1 for none is written as 0xFFFFFFFF.
    Put32(rec, 16, static_cast<uint32_t>(d.origBmp));
    Put32(rec, 20, static_cast<uint32_t>(d.tranBmp));
    const QByteArray t1 = Utf16(QStringLiteral("t1"));
    // Each record is 40 bytes plus the 4 bytes of "t1", so 44 in all.
    Put16(rec, 24, t1.size());
    recs += rec + t1;
  }
  QByteArray data, origIndx, tranIndx;
  auto index = [&data](const std::vector<SV1Packet>& packets, QByteArray* out) {
    for (const SV1Packet& p : packets) {
      QByteArray e(16, '\0');
      PutMagic(e, 0, "\xFC\xF9\x95\x51");
      // The offset is relative to the start of the data area. Both indexes append to the same
      // data, so translation offsets continue after the original packets' bytes.
      Put32(e, 4, static_cast<uint32_t>(data.size()));
      Put16(e, 8, p.data.size());
      Put16(e, 10, p.param);
      *out += e;
      data += p.data;
    }
  };
  index(m.origPackets, &origIndx);
  index(m.tranPackets, &tranIndx);
  // For BitmapMtrl the records start at 352. Three 44-byte records put the original index at 484,
  // two 16-byte entries put the translation index at 516, and one more entry puts the data at 532.
  const int recsAt = 32 + 320;
  const int origAt = recsAt + recs.size();
  const int tranAt = origAt + origIndx.size();
  const int dataAt = tranAt + tranIndx.size();
  Put32(hdr, 32, recsAt);
  Put32(hdr, 40, origAt);
  Put32(hdr, 48, tranAt);
  Put32(hdr, 56, dataAt);
  Put32(hdr, 60, data.size());
  return file + hdr + recs + origIndx + tranIndx + data;
}

QByteArray HistBytes(const SV1Hist& h) {
  const int count = static_cast<int>(h.marks.size());
  QByteArray hdr = Header(256, "MTHH", 1, h.minor);
  Put16(hdr, 10, count);
  for (int m = 0; m < 4; ++m)
    for (int k = 0; k < 4; ++k) Put32(hdr, 32 + 16 * m + 4 * k, static_cast<uint32_t>(h.modes[m][k]));
  QByteArray set = Header(16, "MTHF", 1, 0);
  // setCount lets a test claim a different dialogue count from the number of records written.
  Put16(set, 10, h.setCount >= 0 ? h.setCount : count);
  QByteArray file = hdr + set;
  for (int i = 0; i < count; ++i) {
    QByteArray rec(32, '\0');
    PutMagic(rec, 0, "\xDA\x3B\x7B\xA1");
    // The mark bytes take offsets 4 to 10 and the comment's byte length sits at 16. The 8-byte
    // "note" follows, so each record is 40 bytes.
    for (int k = 0; k < 7; ++k) rec[4 + k] = static_cast<char>(h.marks[i][k]);
    const QByteArray cmnt = Utf16(QStringLiteral("note"));
    Put16(rec, 16, cmnt.size());
    file += rec + cmnt;
  }
  return file;
}

SV1Packet TestPacket(int w, int colorIndex) {
  // Run-length rows: one run of w pixels of colour 1 (top field) and one of
  // colour 0 (bottom field); each 4-nibble code is 00 cc cc cc.
  auto row = [w](int color) {
    QByteArray r(2, '\0');
    // For w = 100 and colour 1 the code is 401 = 0x0191, stored high byte first.
    const int code = (w << 2) | color;
    r[0] = static_cast<char>((code >> 8) & 0xFF);
    r[1] = static_cast<char>(code & 0xFF);
    return r;
  };
  QByteArray pkt(4, '\0');
  const QByteArray top = row(1), bottom = row(0);
  const int topAt = 4, bottomAt = topAt + top.size();
  pkt += top + bottom;
  // After the 4-byte packet header and two 2-byte rows, the control area starts at 8; that is also
  // the returned param.
  const int ctrlAt = pkt.size();
  QByteArray ctrl;
  ctrl += QByteArray("\x00\x00", 2);  // delay
  ctrl += QByteArray(2, '\0');        // next: itself (filled below)
  ctrl += QByteArray("\x01", 1);      // start
  // Colour command 0x03 takes two bytes, with colorIndex in the high nibble of the first; a
  // colorIndex above 15 no longer fits that byte.
  ctrl += QByteArray("\x03", 1) + QByteArray(1, static_cast<char>(colorIndex << 4)) + QByteArray(1, '\0');
  ctrl += QByteArray("\x04\xFF\xF0", 3);  // contrast
  // The display area runs from x 0 to w - 1 and from y 0 to 1, which is two rows.
  const int x2 = w - 1;
  QByteArray area(7, '\0');
  area[0] = 0x05;
  area[1] = 0;
  area[2] = static_cast<char>((0 << 4) | ((x2 >> 8) & 0x0F));
  area[3] = static_cast<char>(x2 & 0xFF);
  area[4] = 0;
  area[5] = 0;
  area[6] = 1;
  ctrl += area;
  QByteArray offs(5, '\0');
  offs[0] = 0x06;
  offs[1] = static_cast<char>(topAt >> 8);
  offs[2] = static_cast<char>(topAt & 0xFF);
  offs[3] = static_cast<char>(bottomAt >> 8);
  offs[4] = static_cast<char>(bottomAt & 0xFF);
  // Command 0x06 gives the top and bottom row offsets, 4 and 6; 0xFF ends the command list.
  ctrl += offs + QByteArray("\xFF", 1);
  ctrl[2] = static_cast<char>(ctrlAt >> 8);
  ctrl[3] = static_cast<char>(ctrlAt & 0xFF);
  pkt += ctrl;
  Put16(pkt, 0, 0);
  // Big-endian total size: 8 bytes of header and rows plus the 24-byte control area make 32 for
  // every w.
  pkt[0] = static_cast<char>(pkt.size() >> 8);
  pkt[1] = static_cast<char>(pkt.size() & 0xFF);
  pkt[2] = static_cast<char>(ctrlAt >> 8);
  pkt[3] = static_cast<char>(ctrlAt & 0xFF);
  return {pkt, ctrlAt};
}

bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  // False when the file cannot be opened or fewer bytes are written; an existing file is truncated
  // first.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace NmTestV1
