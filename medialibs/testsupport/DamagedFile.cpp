/*
 * Reads the whole file into memory, overwrites one run of bytes with noise from a fixed-seed
 * generator, and writes the result to a new path, leaving the original untouched.
 */
#include "medialibs/testsupport/DamagedFile.h"

#include <QFile>
#include <algorithm>
#include <random>

namespace NmLibTest {

bool WriteDamagedCopy(const QString& path, const QString& copyPath, double at, int bytes) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray data = in.readAll();
  // The run starts at the fraction at of the size and must fit inside the file: with 1000 bytes,
  // at 0.5 and 16 bytes it covers bytes 500 to 515, while 995 plus 16 would run past the end and
  // the copy is refused.
  const qsizetype from = static_cast<qsizetype>(static_cast<double>(data.size()) * at);
  if (from < 0 || from + bytes > data.size()) return false;
  // A fixed seed gives the same noise every run.
  std::mt19937 noise(20261215);
  std::uniform_int_distribution<int> byte(0, 255);
  for (qsizetype i = from; i < from + bytes; ++i) data[i] = static_cast<char>(byte(noise));
  QFile out(copyPath);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size();
}

}  // namespace NmLibTest
