#pragma once
// Memory file: a random-access byte file made of fixed-size zero-filled pages.
// Stored bytes never move; pages are allocated on demand and kept until the
// file is destroyed. The size is a high-water mark of what was written, unless
// SetSize sets it explicitly (SetSize(0) empties the file but keeps its pages).
// Threads and ownership: see DataBuf.h.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "material/DataBuf.h"

namespace NmDataBuf {

class CMemFile {
 public:
  static constexpr int64_t kMtrlPageSize = 65536;

  explicit CMemFile(int64_t pageSize = kMtrlPageSize);
  CMemFile(const CMemFile&) = delete;
  CMemFile& operator=(const CMemFile&) = delete;

  int SetSize(int64_t n);
  int64_t GetSize();
  int Seek(int64_t pos);
  int64_t Tell();
  int64_t Read(void* buffer, int64_t n);
  int64_t Write(const void* buffer, int64_t n);

 private:
  bool EnsurePages(int64_t end);

  std::mutex mLock;
  const int64_t mPageSize;
  std::vector<std::unique_ptr<uint8_t[]>> mPages;
  int64_t mPage = 0;  // position: page number and offset in the page
  int64_t mOffset = 0;
  int64_t mSize = 0;
};

class CMemFileV2 : public IFile {
 public:
  explicit CMemFileV2(int64_t pageSize = CMemFile::kMtrlPageSize) : mFile(pageSize) {}

  int SetSize(int64_t n) override { return mFile.SetSize(n); }
  int64_t GetSize() override { return mFile.GetSize(); }
  int Seek(int64_t pos) override { return mFile.Seek(pos); }
  int64_t Tell() override { return mFile.Tell(); }
  int64_t Read(void* buffer, int64_t n) override { return mFile.Read(buffer, n); }
  int64_t Write(const void* buffer, int64_t n) override { return mFile.Write(buffer, n); }

 private:
  CMemFile mFile;
};

}  // namespace NmDataBuf
