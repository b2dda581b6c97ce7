#pragma once
// The paragraph block of a fixed file: the list of paragraphs, each a stretch
// of time {begin ms, end ms} with two texts that are carried but never set.
// An end of 0 or less stands for the end of the audio; the fixed part replaces
// it when it rebuilds its paragraph-to-dialogue table.
//
// Out-of-range indices are logged ("Prgp indx out of range %d max(%d)!\n" under
// CheckPrgpIndxValid, then "Prgp indx out of range %d!\n" under the operation)
// and answered as each operation states. Every setter marks the block changed.
// Threads: event thread only. Ownership: part of CMtrlInfoFixedBaseV2.

#include <QString>
#include <cstdint>
#include <vector>

#include "material/DataBuf.h"
#include "material/MemFile.h"

namespace NmMtrlInfoV2 {

struct SPrgpItemV2 {
  int32_t beginMs = 0;
  int32_t endMs = 0;
  QString txt1;
  QString txt2;
};

class CBlockPrgpV2 {
 public:
  static constexpr int64_t kMaxBlockLen = 0x100000;

  CBlockPrgpV2();

  // No paragraphs, unchanged.
  void Clear();

  int GetPrgpCount() const { return static_cast<int>(mItems.size()); }
  // 0; out of range: ms 0 and -1.
  int getPrgpBeginMs(int i, int& ms) const;
  // 0; out of range: ms is the last paragraph's end (0 without paragraphs) and -1.
  int getPrgpEndMs(int i, int& ms) const;
  int setPrgpBeginMs(int i, int ms);
  int setPrgpEndMs(int i, int ms);
  // 0; out of range: 0 and 0, and -1.
  int getPrgpTimeRange(int i, int& beginMs, int& endMs) const;
  int setPrgpTimeRange(int i, int beginMs, int endMs);
  // The first paragraph with begin <= ms < end; the last one when none holds
  // ms; 0 without paragraphs.
  int FindPrgpByMs(int ms) const;
  // Cuts paragraph i at ms (a new paragraph from ms to the old end follows i).
  // Without paragraphs makes two: 0 to ms and ms to 0. 0, or -1.
  int SplitPrgp(int i, int ms);
  // Paragraph first takes the end of last; first + 1 .. last are removed. 0, or
  // -1 when an index is out of range or first > last.
  int MergePrgp(int first, int last);
  // Paragraph i ends at ms and paragraph i + 1 begins at ms (each when it exists).
  int SetPrgpDlmt(int i, int ms);
  // Creation: n paragraphs, each from 0 to -1.
  int SetPrgpCount(int n);
  // Replaces every end of 0 or less with durMs (does not mark the block changed).
  void FillOpenEnds(int durMs);

  // Reads the block at offset with the given length. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t length);
  // Writes the block at offset when it changed or force is set; the block may
  // take at most capacity bytes. 0 or a material code.
  int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset, int64_t capacity, bool force);
  // Length of the serialised block (refreshes the in-memory copy). 0 or a code.
  int GetBlockLength(int64_t& length);

  bool IsChanged() const { return mChanged; }
  void ClearChanged() { mChanged = false; }

 private:
  bool CheckPrgpIndxValid(int i, const char* func) const;
  void MarkChanged();
  int Refresh();

  std::vector<SPrgpItemV2> mItems;
  NmDataBuf::CMemFileV2 mMem;
  bool mChanged = false;
  bool mMemUpToDate = false;
};

}  // namespace NmMtrlInfoV2
