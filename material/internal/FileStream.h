#pragma once
// A disk file seen through the file interface.
// Threads: one thread at a time. Ownership: does not own the file device.

#include <QFileDevice>

#include "material/DataBuf.h"

namespace NmDataBuf {

class CFileStream : public IFile {
 public:
  explicit CFileStream(QFileDevice& file) : mFile(file) {}

  int SetSize(int64_t n) override { return mFile.resize(n) ? 0 : -1; }
  int64_t GetSize() override { return mFile.size(); }
  int Seek(int64_t pos) override { return pos >= 0 && mFile.seek(pos) ? 0 : -1; }
  int64_t Tell() override { return mFile.pos(); }
  int64_t Read(void* buffer, int64_t n) override {
    const qint64 got = mFile.read(static_cast<char*>(buffer), n);
    return got < 0 ? 0 : got;
  }
  int64_t Write(const void* buffer, int64_t n) override {
    const qint64 put = mFile.write(static_cast<const char*>(buffer), n);
    return put < 0 ? 0 : put;
  }

 private:
  QFileDevice& mFile;
};

}  // namespace NmDataBuf
