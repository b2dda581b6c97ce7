#pragma once
// The dialogue interface of a material: the list of dialogues with their times
// and their texts (text materials) or subtitle bitmaps (bitmap materials).
//
// Indices are 0-based. An index out of range is logged (level 4, category 3,
// "Dilg indx out of range %d!\n") and answered as each operation states.
// Threads: event thread only. Ownership: the dialogue manager that implements
// this interface belongs to the fixed part of the material; callers never
// delete it.

#include <QString>
#include <cstdint>

namespace NmMtrlInfoV2 {

// Dialogue types as stored in the dialogue block header.
enum EDilgType { kDilgType_Txt = 0, kDilgType_VobSub = 1 };

class CIDilgMgrV2 {
 public:
  virtual ~CIDilgMgrV2() = default;

  // 0 text dialogues, 1 bitmap dialogues.
  virtual int GetDilgType() = 0;
  // 0 text, 1 bitmap, 2 any other type.
  virtual int GetDilgKind() = 0;
  // Whether any dialogue has a target-language text (bitmap: number >= 0).
  virtual bool HasOrigDilg() = 0;
  // Whether any dialogue has a native-language text (bitmap: number >= 0).
  virtual bool HasTranDilg() = 0;
  // Whether any dialogue has a non-empty first further text.
  virtual bool HasDilgExtra() = 0;
  // Always 0.
  virtual int GetDilgZero() = 0;
  virtual int GetDilgCount() = 0;

  // Times in ms; -1 when i is out of range.
  virtual int getDilgBeginMs(int i) = 0;
  virtual int getDilgEndMs(int i) = 0;
  // 0, or -1 when i is out of range. These setters do not rebuild the
  // paragraph-to-dialogue table (the fixed part's setters do).
  virtual int setDilgBeginMs(int i, int ms) = 0;
  virtual int setDilgEndMs(int i, int ms) = 0;

  // Texts; empty for bitmap materials and when i is out of range.
  virtual QString getDilgOrigTxt(int i) = 0;
  virtual QString getDilgTranTxt(int i) = 0;
  // Do nothing (and answer 0) for bitmap materials. A text is kept to at most
  // 32767 UTF-16 units, the most its record can hold.
  virtual int setDilgOrigTxt(int i, const QString& text) = 0;
  virtual int setDilgTranTxt(int i, const QString& text) = 0;

  // Bitmap numbers: 0 for text materials, -1 when i is out of range or the
  // dialogue has no bitmap for that language.
  virtual int getDilgOrigBitmapIndx(int i) = 0;
  virtual int getDilgTranBitmapIndx(int i) = 0;
  // Do nothing (and answer 0) for text materials.
  virtual int setDilgOrigBitmapIndx(int i, int number) = 0;
  virtual int setDilgTranBitmapIndx(int i, int number) = 0;

  // Decoded subtitle pictures of dialogue i scaled for targetWidth: 32-bit
  // pixels in the byte order blue, green, red, alpha, row by row from the top.
  // The pixels belong to the store and stay valid until the next image request.
  // 0, or -1 with width and height 0 (text material, index or bitmap number out
  // of range, no bitmap, unreadable packet). The Color forms move the
  // subtitle's colours towards color (0xRRGGBB).
  virtual int GetDilgOrigImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) = 0;
  virtual int GetDilgTranImage(int i, int targetWidth, const uint8_t*& pixels, int& width, int& height) = 0;
  virtual int GetDilgOrigImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels,
                                    int& width, int& height) = 0;
  virtual int GetDilgTranImageColor(int i, int targetWidth, uint32_t color, const uint8_t*& pixels,
                                    int& width, int& height) = 0;
};

}  // namespace NmMtrlInfoV2
