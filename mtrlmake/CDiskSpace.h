#pragma once
// Free space of the volume that holds a folder, in MB, and the wizards' rule
// that materials need at least 200 MB. Tests replace the measured figure.
// Threads: event thread only.
#include <QString>
#include <functional>

namespace NmMtrlMake {
namespace NmCommon {

class CDiskSpace {
 public:
  static constexpr long long kMinFreeMb = 200;
  // Free MB of the volume holding path (the nearest existing folder above it
  // when it does not exist yet); -1 for a relative path or an unknown volume.
  static long long FreeMb(const QString& path);
  // Replaces the measurement (empty function: measure again).
  static void SetFreeMbOverride(std::function<long long(const QString&)> figure);
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
