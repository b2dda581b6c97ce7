#include "settings/XmlUtil.h"

#include <QSaveFile>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace NmXml {

bool TextToBool(const char* text) { return text && std::strcmp(text, "true") == 0; }

int TextToInt(const char* text) {
  if (!text) return 0;
  const long long v = std::strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

bool WriteFileAtomic(const QString& path, const char* data, qint64 size) {
  QSaveFile file(path);
  // In a folder the user may not write to, the file itself is rewritten.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(data, size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace NmXml
