/*
 * Keeps pages in a vector, the position as a page number plus an offset, and the size apart from
 * both. Each public method locks mLock, and EnsurePages runs under that lock.
 */
#include "material/MemFile.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmDataBuf {

CMemFile::CMemFile(int64_t pageSize) : mPageSize(pageSize > 0 ? pageSize : kMtrlPageSize) {}

// Rounds up to whole pages: with 65536-byte pages an end of 65537 needs 2 pages. When allocation
// fails the answer is false, and the pages already added stay.
bool CMemFile::EnsurePages(int64_t end) {
  const int64_t need = (end + mPageSize - 1) / mPageSize;
  try {
    while (static_cast<int64_t>(mPages.size()) < need) {
      mPages.emplace_back(new uint8_t[mPageSize]());
    }
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

int CMemFile::SetSize(int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  if (n < 0 || !EnsurePages(n)) return -1;
  // Zeroing the cut-off bytes makes a later SetSize or Write that grows the file expose zeros, not
  // old data.
  if (n < mSize) {
    // Bytes cut off read as zero when the file grows again.
    for (int64_t pos = n; pos < mSize;) {
      const int64_t page = pos / mPageSize, off = pos % mPageSize;
      const int64_t len = std::min(mPageSize - off, mSize - pos);
      std::memset(mPages[page].get() + off, 0, static_cast<size_t>(len));
      pos += len;
    }
  }
  mSize = n;
  return 0;
}

int64_t CMemFile::GetSize() {
  std::lock_guard<std::mutex> lock(mLock);
  return mSize;
}

// Seeking past the size is allowed; a read there returns 0 bytes, and a write there grows the
// file, leaving a zero-filled gap.
int CMemFile::Seek(int64_t pos) {
  std::lock_guard<std::mutex> lock(mLock);
  if (pos < 0) return -1;
  mPage = pos / mPageSize;
  mOffset = pos % mPageSize;
  return 0;
}

int64_t CMemFile::Tell() {
  std::lock_guard<std::mutex> lock(mLock);
  return mPage * mPageSize + mOffset;
}

int64_t CMemFile::Read(void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n) {
    const int64_t pos = mPage * mPageSize + mOffset;
    // Reads stop at mSize, so the return can be less than n.
    if (pos >= mSize) break;
    const int64_t len = std::min({n - done, mPageSize - mOffset, mSize - pos});
    std::memcpy(out + done, mPages[mPage].get() + mOffset, static_cast<size_t>(len));
    done += len;
    mOffset += len;
    if (mOffset == mPageSize) {
      ++mPage;
      mOffset = 0;
    }
  }
  return done;
}

int64_t CMemFile::Write(const void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  if (n <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n) {
    // Makes sure the page under the position exists: mPage 2 needs 3 pages. If that fails, the
    // bytes written so far are kept and counted.
    if (!EnsurePages((mPage + 1) * mPageSize)) break;
    const int64_t len = std::min(n - done, mPageSize - mOffset);
    std::memcpy(mPages[mPage].get() + mOffset, in + done, static_cast<size_t>(len));
    done += len;
    mOffset += len;
    if (mOffset == mPageSize) {
      ++mPage;
      mOffset = 0;
    }
  }
  // Writes only ever raise the size; overwriting inside the file leaves it unchanged.
  mSize = std::max(mSize, mPage * mPageSize + mOffset);
  return done;
}

}  // namespace NmDataBuf
