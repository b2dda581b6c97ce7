/*
 * A 16 by 16 widget that paints one of two pictures from the data folder's images, depending on
 * its on/off state.
 */
#include "widgets/internal/FDrawIcon.h"

#include <QPainter>

#include "foundation/base/AppFolders.h"

namespace UIBase {

namespace {
QPixmap Picture(const char* name) {
  QPixmap pic(NmApp::DataFolder() + "images/" + name);
  // A missing picture stays a null pixmap; only a loaded one is scaled to exactly 16 by 16.
  return pic.isNull() ? pic : pic.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

FDrawIcon::FDrawIcon(QWidget* parent)
    : QWidget(parent), m_PicOn(Picture("imit_on.png")), m_PicOff(Picture("imit_off.png")) {
  setFixedSize(16, 16);
}

void FDrawIcon::SetOn(bool on) {
  // The widget repaints only when the state actually changes.
  if (on == m_On) return;
  m_On = on;
  update();
}

void FDrawIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_On ? m_PicOn : m_PicOff);
}

}  // namespace UIBase
