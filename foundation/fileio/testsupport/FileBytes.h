#pragma once
// Test helper: a whole file's bytes read or written in one call, for fuzz
// targets and tests that compare what a save wrote.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace NmTestFile {

// The file's bytes, or empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with the bytes; aborts when it cannot (the test cannot go on).
inline void WriteAll(const QString& path, const uint8_t* data, size_t size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
  if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) abort();
}

}  // namespace NmTestFile
