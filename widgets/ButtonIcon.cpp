/*
 * Makes button icons with two looks: the picture as loaded for the Normal mode and a greyed, more
 * transparent copy for the Disabled mode.
 */
#include "widgets/ButtonIcon.h"

#include <QPixmap>

namespace UIBase {

QImage FadedImage(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      // Grey ranges from 96 (black) to 96 + 127 = 223 (white). Alpha 255 becomes 102.
      const int grey = 96 + qGray(p) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(p) * 2 / 5);
    }
  }
  return out;
}

QIcon ButtonIcon(const QString& file) {
  const QImage image(file);
  if (image.isNull()) return QIcon();
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(FadedImage(image)), QIcon::Disabled);
  return icon;
}

}  // namespace UIBase
