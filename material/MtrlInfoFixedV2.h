#pragma once
// The fixed part of a learning material: everything that does not change while
// the learner studies, kept in the binary fixed file ("mf2").
//
// File layout (little-endian, texts UTF-16LE without terminators):
//   0 .. 63        file header (CMtrlInfoFixedHdrGlblV2)
//   64 .. 1023     zeros
//   paragraph block offset (1024 in a new file): paragraph block (CBlockPrgpV2)
//   dialogue block offset: dialogue block (CDilgMgrV2), always the last block
//
// CMtrlInfoFixedV2 loads a file and updates it; CMtrlInfoFixedCreateV2 writes
// a new one. Both work on a copy of the file's bytes and replace the file in
// one step (written beside it, flushed to disk, renamed over it): a failure or
// a crash leaves either the old file or the new one. The bytes of an update are
// those of rewriting the changed blocks in place; the dialogue block, being the
// last block, grows when it needs more room.
//
// Results: 0 or a material code (material/MtrlErr.h); failures are logged at
// level 4, category 3. Nothing throws.
// Threads: event thread only. Ownership: the facade owns the fixed part; the
// dialogue interface and blocks handed out stay owned by it.

#include <QString>
#include <vector>

#include "material/BlockPrgpV2.h"
#include "material/DilgMgrV2.h"
#include "material/MtrlInfoFixedHdrGlblV2.h"

namespace NmMtrlInfoV2 {

// Dialogues of one paragraph: {first, last} or {-1, -1}.
struct SPrgpDilgRange {
  int first = -1;
  int last = -1;
  bool operator==(const SPrgpDilgRange& o) const { return first == o.first && last == o.last; }
};

class CMtrlInfoFixedBaseV2 {
 public:
  CMtrlInfoFixedBaseV2() = default;
  virtual ~CMtrlInfoFixedBaseV2() = default;
  CMtrlInfoFixedBaseV2(const CMtrlInfoFixedBaseV2&) = delete;
  CMtrlInfoFixedBaseV2& operator=(const CMtrlInfoFixedBaseV2&) = delete;

  // Empties the object: default header, no paragraphs, no dialogue store, no
  // file name, nothing changed.
  virtual void Clear();

  const QString& GetFileName() const { return mFileName; }
  const CMtrlInfoFixedHdrGlblV2& GetHdr() const { return mHdr; }
  QString GetAudioExt() const { return mHdr.GetAudioExt(); }
  int GetAudioDurMs() const { return static_cast<int>(mHdr.GetAudioDurMs()); }
  const CBlockPrgpV2& GetPrgpBlock() const { return mPrgp; }
  int GetPrgpCount() const { return mPrgp.GetPrgpCount(); }
  int GetPrgpTimeRange(int i, int& beginMs, int& endMs) const {
    return mPrgp.getPrgpTimeRange(i, beginMs, endMs);
  }
  int getPrgpEndMs(int i, int& ms) const { return mPrgp.getPrgpEndMs(i, ms); }
  int FindPrgpByMs(int ms) const { return mPrgp.FindPrgpByMs(ms); }

  // The dialogue interface.
  CIDilgMgrV2* GetDilgMgr() { return &DilgMgr(); }
  // The bitmap store, or null (a text material, or none loaded).
  const CDilgInfoVobSubBaseV2* GetBitmapStore() const {
    const CDilgInfoV2* store = DilgMgr().GetStore();
    return store ? store->GetBitmapStore() : nullptr;
  }

 protected:
  virtual CDilgMgrV2& DilgMgr() = 0;
  virtual const CDilgMgrV2& DilgMgr() const = 0;
  // Writes the blocks over the file's bytes (over nothing when creating) into
  // a copy beside the file, flushes it to disk and renames it over the file.
  // On success the header takes the new block places and the change marks are
  // cleared; on failure file and object stay as they were. 0 or a code.
  int SaveThroughCopy(bool creating, const char* openMsg, const char* func);

  QString mFileName;
  CMtrlInfoFixedHdrGlblV2 mHdr;
  CBlockPrgpV2 mPrgp;
  bool mHdrChanged = false;

 private:
  // Writes the blocks into file by the update rules; hdr gets the new block
  // places. creating: a new file (every block written, header always written).
  int WriteBlocks(NmDataBuf::IFile& file, CMtrlInfoFixedHdrGlblV2& hdr, bool creating, const char* func);
  int WriteCopy(CMtrlInfoFixedHdrGlblV2& hdr, bool creating, const char* openMsg, const char* func);
};

class CMtrlInfoFixedV2 : public CMtrlInfoFixedBaseV2 {
 public:
  void Clear() override;

  // Reads the whole file (checking and, when needed, granting read and write
  // permission first). A failed load leaves the object empty.
  int LoadFromFixedFile(const QString& path);
  // The same from an open stream (path checks skipped); used by the loader.
  int LoadFromFileStream(NmDataBuf::IFile& file);
  // Writes back what changed since the last load or update. On failure the
  // file and the in-memory material stay as they were, change marks set.
  int UpdateToMtrlFixedFile();

  bool IsLoaded() const { return mLoaded; }
  bool IsHdrChanged() const { return mHdrChanged; }
  bool IsPrgpChanged() const { return mPrgp.IsChanged(); }
  bool IsDilgChanged() const { return mDilgMgr.IsChanged(); }

  // Changes of the material; each marks what it changed and makes the
  // paragraph-to-dialogue table follow (rebuilt at its next read, so a run of
  // dialogue edits costs one rebuild). 0, or -1 for an index out of range.
  int SetAudioDurMs(int ms);
  int InsertDilg(int i, int beginMs, int endMs);
  int DelDilg(int i);
  int SetDilgBeginMs(int i, int ms);
  int SetDilgEndMs(int i, int ms);
  int SplitPrgp(int i, int ms);
  int MergePrgp(int first, int last);
  int SetPrgpDlmt(int i, int ms);

  // {first, last} of paragraph i from the table; {0, 0} and -1 when i is not in it.
  int GetPrgpDilgRange(int i, int& first, int& last) const;
  const std::vector<SPrgpDilgRange>& GetPrgpDilgTable() const;
  // Fills the paragraphs' open ends with the audio duration and marks the
  // paragraph-to-dialogue table for rebuilding.
  void RebuildPrgpDilgInfo();

 protected:
  CDilgMgrV2& DilgMgr() override { return mDilgMgr; }
  const CDilgMgrV2& DilgMgr() const override { return mDilgMgr; }

 private:
  int LoadStream(NmDataBuf::IFile& file);

  // Builds the paragraph-to-dialogue table from the current times when stale.
  void BuildPrgpDilgTable();

  CDilgMgrV2 mDilgMgr;
  std::vector<SPrgpDilgRange> mPrgpDilg;
  bool mPrgpDilgStale = false;
  bool mLoaded = false;
};

class CMtrlInfoFixedCreateV2 : public CMtrlInfoFixedBaseV2 {
 public:
  void Clear() override;

  // Prepares a new material in memory: file name, audio extension (not stored
  // when longer than 3 characters), prgpCount paragraphs from 0 to -1 and
  // dilgCount empty dialogues of dilgType. 0, or -1 for a bad type or count.
  int CreateMtrl(const QString& fileName, int prgpCount, int dilgCount, const QString& audioExt,
                 int dilgType);
  bool IsCreated() const { return mCreated; }

  int setPrgpTimeRange(int i, int beginMs, int endMs) { return mPrgp.setPrgpTimeRange(i, beginMs, endMs); }
  void SetAudioDurMs(int ms) { mHdr.SetAudioDurMs(static_cast<uint32_t>(ms)); }
  CDilgMgrCreateV2& GetDilgMgrCreate() { return mDilgMgr; }

  // Writes the new file: 0 without doing anything unless CreateMtrl prepared
  // the object; 0x10000001 without a file name.
  int SaveToMtrlFixedFile();

 protected:
  CDilgMgrV2& DilgMgr() override { return mDilgMgr; }
  const CDilgMgrV2& DilgMgr() const override { return mDilgMgr; }

 private:
  CDilgMgrCreateV2 mDilgMgr;
  bool mCreated = false;
};

}  // namespace NmMtrlInfoV2
