/*
 * Encodes a picture of colour entries as a DVD subpicture packet. Each field (even rows, then odd
 * rows) becomes nibble run-length codes, and the two fields are concatenated. A control area of
 * two sequences goes after the data, or before it when controlFirst is set. CNibbleWriter packs
 * nibbles high half first and byte-aligns each row. EncodeSubPacket also records in the returned
 * packet the offsets the tests patch.
 */
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

namespace NmVobSubTest {

namespace {

class CNibbleWriter {
 public:
  void Put(int nibble) {
    if (mHalf) {
      mBytes.back() |= static_cast<uint8_t>(nibble & 0x0F);
    } else {
      mBytes.push_back(static_cast<uint8_t>((nibble & 0x0F) << 4));
    }
    mHalf = !mHalf;
  }
  // Run of 1 to 255 pixels, or 0 for "to the end of the row".
  void PutRun(int run, int entry) {
    const int code = (run << 2) | entry;
    // The run length sits above the 2-bit entry, and leading zero nibbles tell the length class:
    // run 5 of entry 2 is code 22 = 0x16, written as nibbles 1, 6. Run 0 takes four nibbles whose
    // top 14 bits are zero.
    const int nibbles = run == 0 ? 4 : run < 4 ? 1 : run < 16 ? 2 : run < 64 ? 3 : 4;
    for (int i = nibbles - 1; i >= 0; --i) Put(code >> (4 * i));
  }
  // The next Put starts a fresh byte, leaving the low nibble of a half-filled byte zero.
  void Align() { mHalf = false; }
  std::vector<uint8_t>& Bytes() { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
  bool mHalf = false;
};

// Runs ending the row that are 64 or longer use the end-of-row code.
std::vector<uint8_t> EncodeField(const SSubPicture& pic, int firstRow) {
  CNibbleWriter out;
  for (int y = firstRow; y < pic.height; y += 2) {
    const uint8_t* row = pic.entries.data() + static_cast<size_t>(y) * pic.width;
    int x = 0;
    while (x < pic.width) {
      int end = x;
      while (end < pic.width && row[end] == row[x]) ++end;
      // Other trailing runs and any run inside the row are written with explicit lengths, split at
      // 255.
      if (end == pic.width && end - x >= 64) {
        out.PutRun(0, row[x]);
        x = end;
        continue;
      }
      while (x < end) {
        const int run = end - x < 255 ? end - x : 255;
        out.PutRun(run, row[x]);
        x += run;
      }
    }
    out.Align();
  }
  return std::move(out.Bytes());
}

void Append16(std::vector<uint8_t>* out, int value) {
  out->push_back(static_cast<uint8_t>(value >> 8));
  out->push_back(static_cast<uint8_t>(value));
}

}  // namespace

void SSubPicture::FillRect(int x, int y, int w, int h, uint8_t entry) {
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) At(c, r) = entry;
  }
}

SSubPacket EncodeSubPacket(const SSubPicture& pic, const SSubPacketOptions& opt) {
  const std::vector<uint8_t> fields[2] = {EncodeField(pic, 0), EncodeField(pic, 1)};
  const int dataLen = static_cast<int>(fields[0].size() + fields[1].size());
  // The first sequence holds date and next offset (4), start (1), colours (3), contrast (3), area
  // (7), fields (5) and end (1); the stop sequence adds 6.
  const int firstLen = opt.withContrast ? 24 : 21;
  const int ctrlLen = firstLen + 6;
  SSubPacket p;
  p.param = opt.controlFirst ? 4 : 4 + dataLen;
  p.fieldData[0] = opt.controlFirst ? 4 + ctrlLen : 4;
  p.fieldData[1] = p.fieldData[0] + static_cast<int>(fields[0].size());
  // Both sequences point at the second one as their next, so the chain ends there.
  const int second = p.param + firstLen;
  const int x2 = opt.x1 + pic.width - 1, y2 = opt.y1 + pic.height - 1;

  std::vector<uint8_t> ctrl;
  Append16(&ctrl, 0);
  Append16(&ctrl, second);
  ctrl.push_back(0x01);
  ctrl.push_back(0x03);
  Append16(&ctrl, opt.colorIdx);
  if (opt.withContrast) {
    ctrl.push_back(0x04);
    Append16(&ctrl, opt.contrast);
  }
  ctrl.push_back(0x05);
  // Each coordinate takes 12 bits, and the start and end share the middle byte.
  ctrl.push_back(static_cast<uint8_t>(opt.x1 >> 4));
  ctrl.push_back(static_cast<uint8_t>(((opt.x1 & 0x0F) << 4) | (x2 >> 8)));
  ctrl.push_back(static_cast<uint8_t>(x2));
  ctrl.push_back(static_cast<uint8_t>(opt.y1 >> 4));
  ctrl.push_back(static_cast<uint8_t>(((opt.y1 & 0x0F) << 4) | (y2 >> 8)));
  ctrl.push_back(static_cast<uint8_t>(y2));
  ctrl.push_back(0x06);
  Append16(&ctrl, p.fieldData[0]);
  Append16(&ctrl, p.fieldData[1]);
  ctrl.push_back(0xFF);
  Append16(&ctrl, 100);
  Append16(&ctrl, second);
  ctrl.push_back(0x02);
  ctrl.push_back(0xFF);

  p.nextPos = p.param + 2;
  // This skips the date, the next offset, the start, colour, optional contrast and area commands,
  // and the 0x06 byte.
  p.fieldPos = p.param + 4 + 1 + 3 + (opt.withContrast ? 3 : 0) + 7 + 1;
  Append16(&p.bytes, 4 + dataLen + ctrlLen);
  Append16(&p.bytes, p.param);
  if (opt.controlFirst) p.bytes.insert(p.bytes.end(), ctrl.begin(), ctrl.end());
  for (const auto& field : fields) p.bytes.insert(p.bytes.end(), field.begin(), field.end());
  if (!opt.controlFirst) p.bytes.insert(p.bytes.end(), ctrl.begin(), ctrl.end());
  return p;
}

}  // namespace NmVobSubTest
