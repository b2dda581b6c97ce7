#include "material/MtrlInfoFixedV2.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <new>

#include "foundation/dbglog/DbgLog.h"
#include "material/BlockIo.h"
#include "material/FileMode.h"
#include "material/FileStream.h"
#include "material/MtrlErr.h"
#include "material/PatchFile.h"

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV2 {

namespace {
// Every block starts on a 1024-byte boundary.
constexpr int64_t kBlockAlign = 1024;
// Room given to a dialogue block that has no block after it.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

// Rounds up for n >= 0: 64 gives 1024, 1024 stays 1024, 1025 gives 2048.
int64_t RoundUp1024(int64_t n) { return (n + kBlockAlign - 1) / kBlockAlign * kBlockAlign; }

void LogErr(const char* func, const char* msg) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msg);
}

#define FIXED_FUNC(name) "NmMtrlInfoV2::CMtrlInfoFixedV2::" name
#define CREATE_FUNC(name) "NmMtrlInfoV2::CMtrlInfoFixedCreateV2::" name
}  // namespace

// ---------------------------------------------------------------------------
// CMtrlInfoFixedBaseV2

void CMtrlInfoFixedBaseV2::Clear() {
  // The dialogue manager is not touched here; each subclass clears its own after this call.
  mFileName.clear();
  mHdr.Clear();
  mPrgp.Clear();
  mHdrChanged = false;
}

int CMtrlInfoFixedBaseV2::WriteBlocks(NmDataBuf::IFile& file, CMtrlInfoFixedHdrGlblV2& hdr, bool creating,
                                      const char* func) {
  CDilgMgrV2& dilg = DilgMgr();
  // A new file always needs its header written.
  bool hdrChanged = mHdrChanged || creating;
  bool dilgMoved = false;
  int ret = 0;

  if (creating) {
    int64_t prgpLen = 0, dilgLen = 0;
    if ((ret = mPrgp.GetBlockLength(prgpLen)) != 0 || (ret = dilg.GetBlockLength(dilgLen)) != 0) return ret;
    // The first block starts at 1024, leaving bytes 64..1023 zero.
    const int64_t prgpOff = RoundUp1024(CMtrlInfoFixedHdrGlblV2::kSize);
    // Equals RoundUp1024(end of paragraph block + 1024), so at least 1024 spare bytes follow the
    // paragraphs. For example, with prgpLen 300 the block ends at 1324, and (1324 + 2047) / 1024 *
    // 1024 = 3072. The update path's RoundUp1024(end) + 1024 gives the same offset.
    const int64_t dilgOff = (prgpOff + prgpLen + 2047) / kBlockAlign * kBlockAlign;
    hdr.SetPrgpBlock(static_cast<int32_t>(prgpOff), static_cast<uint32_t>(prgpLen));
    hdr.SetDilgBlock(static_cast<int32_t>(dilgOff), static_cast<uint32_t>(dilgLen));
    if ((ret = hdr.SaveToFileStream(file)) != 0) {
      LogErr(func, "Update file header error!\n");
      return ret;
    }
    if ((ret = mPrgp.SaveToFileStream(file, prgpOff, dilgOff - prgpOff, true)) != 0) {
      LogErr(func, "Updat Paragraph block error!\n");
      return ret;
    }
    if ((ret = dilg.SaveToFileStream(file, dilgOff, dilgLen, true)) != 0) {
      LogErr(func, "Updat Dilogue block error!\n");
      return ret;
    }
    return 0;
  }

  // An unchanged paragraph block is not written at all; WriteOver takes its bytes from the old
  // file.
  if (mPrgp.IsChanged()) {
    int64_t prgpLen = 0;
    if ((ret = mPrgp.GetBlockLength(prgpLen)) != 0) {
      LogErr(func, "Get Paragraph block length error!\n");
      return ret;
    }
    const int64_t prgpOff = hdr.GetPrgpOffset();
    // The grown block no longer fits before the dialogue block. For example, with paragraphs at
    // 1024, dialogues at 3072 and a new prgpLen of 2500 (room 2048), the dialogues move to
    // RoundUp1024(3524) + 1024 = 5120.
    if (prgpLen > int64_t{hdr.GetDilgOffset()} - prgpOff) {
      // The dialogue block moves behind the grown paragraph block.
      hdr.SetDilgBlock(static_cast<int32_t>(RoundUp1024(prgpOff + prgpLen) + kBlockAlign),
                       hdr.GetDilgLength());
      // A moved dialogue block must be written even if unchanged, because the copy otherwise holds
      // its bytes only at the old offset.
      dilgMoved = hdrChanged = true;
    }
    if (static_cast<uint32_t>(prgpLen) != hdr.GetPrgpLength()) {
      hdr.SetPrgpBlock(hdr.GetPrgpOffset(), static_cast<uint32_t>(prgpLen));
      hdrChanged = true;
    }
    // The room reaches up to the dialogue offset, which may have just moved.
    if ((ret = mPrgp.SaveToFileStream(file, prgpOff, int64_t{hdr.GetDilgOffset()} - prgpOff, false)) != 0) {
      LogErr(func, "Update Paragraph block error!\n");
      return ret;
    }
  }

  if (dilg.IsChanged() || dilgMoved) {
    int64_t dilgLen = 0;
    if ((ret = dilg.GetBlockLength(dilgLen)) != 0) {
      LogErr(func, "Get dilg block length error!\n");
      return ret;
    }
    // The dialogue block is the last block and grows as needed; in a file
    // where the paragraph block follows it, it must stay in front of it.
    const int64_t dilgOff = hdr.GetDilgOffset();
    // If a paragraph block lies behind the dialogue block, the dialogues may grow only up to it.
    // Otherwise their room is unlimited.
    const int64_t room = hdr.GetPrgpOffset() > dilgOff ? hdr.GetPrgpOffset() - dilgOff : kNoLimit;
    if ((ret = dilg.SaveToFileStream(file, dilgOff, room, true)) != 0) {
      LogErr(func, "Update Dilogue block error!\n");
      return ret;
    }
    // The new length enters the header only after the block was written.
    if (static_cast<uint32_t>(dilgLen) != hdr.GetDilgLength()) {
      hdr.SetDilgBlock(hdr.GetDilgOffset(), static_cast<uint32_t>(dilgLen));
      hdrChanged = true;
    }
  }

  // The header is rewritten only when a block place or length changed, the header itself was
  // edited, or a file is being created.
  if (hdrChanged && (ret = hdr.SaveToFileStream(file)) != 0) {
    LogErr(func, "Update file header error!\n");
    return ret;
  }
  return 0;
}

int CMtrlInfoFixedBaseV2::WriteCopy(CMtrlInfoFixedHdrGlblV2& hdr, bool creating, const char* openMsg,
                                    const char* func) {
  // The blocks are written as patches, which are then laid over the old bytes
  // in one pass into a file beside the old one; that file is flushed to disk
  // and renamed over the old one. A crash leaves the old file or the new one.
  NmDataBuf::CPatchFile patches;
  // Every write goes to the in-memory patch list first, so a failure here touches no file.
  int ret = WriteBlocks(patches, hdr, creating, func);
  if (ret != 0) return ret;
  // QSaveFile writes to a temporary file beside the target and renames it only on commit(). Each
  // early return below leaves it uncommitted, so its temporary is discarded and the old file
  // stays.
  QSaveFile out(mFileName);
  if (!out.open(QIODevice::WriteOnly)) {
    LogErr(func, openMsg);
    return kMtrlErr_OpenWrite;
  }
  QFile in(mFileName);
  // When creating, no old file is read; oldSize 0 lays the patches over zeros.
  if (!creating && !in.open(QIODevice::ReadOnly)) {
    LogErr(func, openMsg);
    return kMtrlErr_OpenWrite;
  }
  NmDataBuf::CFileStream inStream(in), outStream(out);
  // WriteOver answers -1 when reading the old bytes fails and -2 when writing the copy fails.
  ret = patches.WriteOver(inStream, creating ? 0 : in.size(), outStream);
  if (ret == -1) {
    LogErr(func, "Cannot read the file to update!\n");
    return kMtrlErr_OpenWrite;
  }
  // The last buffered bytes are written here, where a failure (a full disk)
  // is seen: commit() would rename a short file over the old one.
  if (ret != 0 || !out.flush() || !out.commit()) {
    LogErr(func, "fwrite block data error!\n");
    return kMtrlErr_Write;
  }
  return 0;
}

int CMtrlInfoFixedBaseV2::SaveThroughCopy(bool creating, const char* openMsg, const char* func) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 0, func, "++\n");
  int ret = 0;
  try {
    // The header takes the new block places only when the file was replaced.
    CMtrlInfoFixedHdrGlblV2 hdr = mHdr;
    ret = WriteCopy(hdr, creating, openMsg, func);
    if (ret == 0) {
      mHdr = hdr;
      mHdrChanged = false;
      // The change marks are cleared only when the replacement succeeded, so a failed save can
      // simply be retried.
      mPrgp.ClearChanged();
      DilgMgr().ClearChanged();
    }
  } catch (...) {
    LogErr(func, "unexpected error!\n");
    ret = kMtrlErr_Unexpected;
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 0, func, "--\n");
  return ret;
}

// ---------------------------------------------------------------------------
// CMtrlInfoFixedV2

void CMtrlInfoFixedV2::Clear() {
  CMtrlInfoFixedBaseV2::Clear();
  mDilgMgr.Clear();
  mPrgpDilg.clear();
  mPrgpDilgStale = false;
  mLoaded = false;
}

int CMtrlInfoFixedV2::LoadFromFixedFile(const QString& path) {
  const char* func = FIXED_FUNC("LoadFromFixedFile");
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 0, func, "++\n");
  // Cleared first, so every failure below leaves an empty object.
  Clear();
  // Local 8-bit form of the path, used only for the log messages.
  const QByteArray path8 = QFile::encodeName(path);
  int ret = 0;
  // Only a readable and writable file is loaded, since a later update rewrites it in place of the
  // old one.
  switch (NmBaseFileOper::CFileMode::CheckFileMode(path)) {
    case NmBaseFileOper::CFileMode::kFile_ReadWrite:
      break;
    case NmBaseFileOper::CFileMode::kFile_NotFound:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "file %s not exist!\n",
                              path8.constData());
      ret = kMtrlErr_NotExist;
      break;
    case NmBaseFileOper::CFileMode::kFile_ReadOnly:
    case NmBaseFileOper::CFileMode::kFile_NoAccess:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "file %s is not writable.\n",
                              path8.constData());
      ret = kMtrlErr_NotWritable;
      break;
    case NmBaseFileOper::CFileMode::kFile_WriteOnly:
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "file %s is not readable.\n",
                              path8.constData());
      ret = kMtrlErr_NotReadable;
      break;
    default:
      LogErr(func, "prog bug!\n");
      ret = kMtrlErr_Internal;
      break;
  }
  if (ret == 0) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      LogErr(func, "Cannot open read+binary file.\n");
      ret = kMtrlErr_Open;
    } else {
      NmDataBuf::CFileStream stream(file);
      ret = LoadStream(stream);
    }
  }
  // The name is set only on success, so UpdateToMtrlFixedFile refuses to save after a failed load.
  if (ret == 0) mFileName = path;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Mtrl, 0, func, "--\n");
  return ret;
}

int CMtrlInfoFixedV2::LoadFromFileStream(NmDataBuf::IFile& file) {
  Clear();
  return LoadStream(file);
}

int CMtrlInfoFixedV2::LoadStream(NmDataBuf::IFile& file) {
  // Errors are logged under the LoadFromFixedFile name even when called through
  // LoadFromFileStream.
  const char* func = FIXED_FUNC("LoadFromFixedFile");
  int ret = 0;
  try {
    if ((ret = mHdr.LoadFromFileStream(file)) != 0) {
      LogErr(func, "read global header error!\n");
    } else if ((ret = mPrgp.LoadFromFileStream(file, mHdr.GetPrgpOffset(), mHdr.GetPrgpLength())) != 0) {
      LogErr(func, "load prgp block error!\n");
    } else if ((ret = mDilgMgr.LoadFromFileStream(file, mHdr.GetDilgOffset(), mHdr.GetDilgLength())) != 0) {
      LogErr(func, "load dilg block error!\n");
    }
  } catch (...) {
    LogErr(func, "unexpected error!\n");
    ret = kMtrlErr_Unexpected;
  }
  if (ret != 0) {
    Clear();
    return ret;
  }
  // Memory now matches the file, so the change marks start cleared.
  mLoaded = true;
  mHdrChanged = false;
  mPrgp.ClearChanged();
  mDilgMgr.ClearChanged();
  RebuildPrgpDilgInfo();
  return 0;
}

int CMtrlInfoFixedV2::UpdateToMtrlFixedFile() {
  const char* func = FIXED_FUNC("UpdateToMtrlFixedFile");
  // With nothing changed, the file is not touched at all.
  if (!mHdrChanged && !mPrgp.IsChanged() && !mDilgMgr.IsChanged()) return 0;
  if (mFileName.isEmpty()) {
    LogErr(func, "File name is not assigned yet.\n");
    return kMtrlErr_Internal;
  }
  return SaveThroughCopy(false, "Cannot open append+binary file.\n", func);
}

int CMtrlInfoFixedV2::SetAudioDurMs(int ms) {
  mHdr.SetAudioDurMs(static_cast<uint32_t>(ms));
  mHdrChanged = true;
  // Paragraph open ends are filled with the duration, so they follow it.
  RebuildPrgpDilgInfo();
  return 0;
}

int CMtrlInfoFixedV2::InsertDilg(int i, int beginMs, int endMs) {
  // Out-of-range positions are clamped: -5 inserts at 0, and count + 3 appends at count.
  i = std::clamp(i, 0, mDilgMgr.GetDilgCount());
  int ret = mDilgMgr.InsertDilg(i);
  // The times are set only if the insertion succeeded, but the table is marked stale either way.
  if (ret == 0) {
    mDilgMgr.setDilgBeginMs(i, beginMs);
    mDilgMgr.setDilgEndMs(i, endMs);
  }
  mPrgpDilgStale = true;
  return ret;
}

int CMtrlInfoFixedV2::DelDilg(int i) {
  const int ret = mDilgMgr.DelDilg(i);
  mPrgpDilgStale = true;
  return ret;
}

int CMtrlInfoFixedV2::SetDilgBeginMs(int i, int ms) {
  const int ret = mDilgMgr.setDilgBeginMs(i, ms);
  mPrgpDilgStale = true;
  return ret;
}

int CMtrlInfoFixedV2::SetDilgEndMs(int i, int ms) {
  const int ret = mDilgMgr.setDilgEndMs(i, ms);
  mPrgpDilgStale = true;
  return ret;
}

int CMtrlInfoFixedV2::SplitPrgp(int i, int ms) {
  // When the block had no paragraphs, a successful split then has paragraph 1 end at the audio
  // duration.
  const bool none = mPrgp.GetPrgpCount() == 0;
  const int ret = mPrgp.SplitPrgp(i, ms);
  if (ret == 0 && none) mPrgp.setPrgpEndMs(1, GetAudioDurMs());
  RebuildPrgpDilgInfo();
  return ret;
}

int CMtrlInfoFixedV2::MergePrgp(int first, int last) {
  const int ret = mPrgp.MergePrgp(first, last);
  RebuildPrgpDilgInfo();
  return ret;
}

int CMtrlInfoFixedV2::SetPrgpDlmt(int i, int ms) {
  const int ret = mPrgp.SetPrgpDlmt(i, ms);
  RebuildPrgpDilgInfo();
  return ret;
}

const std::vector<SPrgpDilgRange>& CMtrlInfoFixedV2::GetPrgpDilgTable() const {
  // The table is a cache of the dialogue times: reading it is logically const.
  if (mPrgpDilgStale) const_cast<CMtrlInfoFixedV2*>(this)->BuildPrgpDilgTable();
  return mPrgpDilg;
}

int CMtrlInfoFixedV2::GetPrgpDilgRange(int i, int& first, int& last) const {
  const std::vector<SPrgpDilgRange>& table = GetPrgpDilgTable();
  // With no paragraphs the table is empty, and every i answers -1.
  if (i < 0 || i >= static_cast<int>(table.size())) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, FIXED_FUNC("GetPrgpDilgRange"),
                            "Prgp indx out of range %d!\n", i);
    first = last = 0;
    return -1;
  }
  first = table[i].first;
  last = table[i].last;
  return 0;
}

void CMtrlInfoFixedV2::RebuildPrgpDilgInfo() {
  // Paragraph edits fill open ends right away; only the table waits for its next read.
  if (mPrgp.GetPrgpCount() > 0) mPrgp.FillOpenEnds(GetAudioDurMs());
  mPrgpDilgStale = true;
}

void CMtrlInfoFixedV2::BuildPrgpDilgTable() {
  // Staleness is cleared before the zero-paragraph return, so an empty table is not rebuilt on
  // every read.
  mPrgpDilgStale = false;
  mPrgpDilg.clear();
  const int prgpCount = mPrgp.GetPrgpCount();
  if (prgpCount == 0) {
    LogErr(FIXED_FUNC("RebuildPrgpDilgInfo"), "prgpCount should not be zero!\n");
    return;
  }
  // Each range starts as {-1, -1} and stays so if no dialogue is taken.
  mPrgpDilg.resize(static_cast<size_t>(prgpCount));
  const int dilgCount = mDilgMgr.GetDilgCount();
  // cur carries over between paragraphs. Dialogues are taken in order and never go back to an
  // earlier paragraph; dialogues starting after the last paragraph's end get no paragraph.
  int cur = 0;
  for (int p = 0; p < prgpCount; ++p) {
    int pb = 0, pe = 0;
    mPrgp.getPrgpTimeRange(p, pb, pe);
    SPrgpDilgRange& range = mPrgpDilg[p];
    auto take = [&range](int d) {
      if (range.first < 0) range.first = d;
      range.last = d;
    };
    while (cur < dilgCount) {
      const int d = mDilgMgr.getDilgBeginMs(cur), e = mDilgMgr.getDilgEndMs(cur);
      // A dialogue is taken if it ends at or before the paragraph's start, starts before it, or
      // ends inside it. With paragraph 0..187500, dialogue 186000..187200 is taken because 187200
      // <= 187500.
      if (pb >= e || d < pb || e <= pe) {
        take(cur++);
        continue;
      }
      // Starts inside and ends after the paragraph: it goes where its larger
      // part lies, on equal parts to this paragraph.
      if (d < pe && !(int64_t{pe} - d < int64_t{e} - pe)) take(cur++);
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// CMtrlInfoFixedCreateV2

void CMtrlInfoFixedCreateV2::Clear() {
  CMtrlInfoFixedBaseV2::Clear();
  mDilgMgr.Clear();
  mCreated = false;
}

int CMtrlInfoFixedCreateV2::CreateMtrl(const QString& fileName, int prgpCount, int dilgCount,
                                       const QString& audioExt, int dilgType) {
  Clear();
  // The result is ignored. A too-long extension leaves the extension empty, as Clear set it.
  mHdr.SetAudioExt(audioExt);
  if (mPrgp.SetPrgpCount(prgpCount) != 0 || mDilgMgr.CreateStore(dilgType, dilgCount) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, CREATE_FUNC("CreateMtrl"),
                            "Cannot create %d prgps, %d dilgs of type %d!\n", prgpCount, dilgCount, dilgType);
    // Cleared again, so mCreated is false and a later save does nothing.
    Clear();
    return -1;
  }
  mFileName = fileName;
  mCreated = true;
  return 0;
}

int CMtrlInfoFixedCreateV2::SaveToMtrlFixedFile() {
  const char* func = CREATE_FUNC("SaveToMtrlFixedFile");
  if (!mCreated) return 0;
  if (mFileName.isEmpty()) {
    LogErr(func, "File name is not assigned yet!\n");
    return kMtrlErr_Internal;
  }
  // creating lays every block out anew and ignores the file's old contents.
  return SaveThroughCopy(true, "Open file in write+binary mode error.\n", func);
}

}  // namespace NmMtrlInfoV2
