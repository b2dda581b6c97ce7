#pragma once
// A file that only records what is written to it, as a list of patches, so
// that a save can lay them over the old bytes of a file in one sequential pass.
// Threads: one thread at a time. Ownership: a plain value.

#include <string>
#include <vector>

#include "material/DataBuf.h"

namespace NmDataBuf {

class CPatchFile : public IFile {
 public:
  int SetSize(int64_t) override { return -1; }
  // End of the furthest patch.
  int64_t GetSize() override { return mEnd; }
  int Seek(int64_t pos) override;
  int64_t Tell() override { return mPos; }
  // Nothing to read: the patches are only laid over another file.
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* buffer, int64_t n) override;

  // Writes to out the bytes of old (oldSize bytes; zeros beyond) with the
  // patches laid over them in the order they were written, from 0 to the end
  // of old or of the furthest patch. 0, -1 when old is short, or -2 when out
  // refuses a write.
  int WriteOver(IFile& old, int64_t oldSize, IFile& out) const;

 private:
  struct SPatch {
    int64_t offset;
    std::string bytes;
  };
  std::vector<SPatch> mPatches;
  int64_t mPos = 0;
  int64_t mEnd = 0;
};

}  // namespace NmDataBuf
