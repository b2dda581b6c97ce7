#pragma once
// Damaged media files for the libraries' tests: a copy of a good file with a
// run of bytes in its middle overwritten, as a bad sector or a broken download
// leaves it.

#include <QString>

namespace NmLibTest {

// Copies path to copyPath with `bytes` bytes from the fraction `at` of its size
// overwritten by seeded noise (the same every run). Answers false when either
// file cannot be used.
bool WriteDamagedCopy(const QString& path, const QString& copyPath, double at, int bytes);

}  // namespace NmLibTest
