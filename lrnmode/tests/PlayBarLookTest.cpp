// The play bar as the learner sees it: each button rendered enabled, disabled
// and held down, measured so that the three looks stay apart, and kept as a
// picture (play-bar-states.png) under the artifact folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "foundation/base/AppFolders.h"
#include "lrnmode/FPlayBttnBase.h"
#include "tests/support/TestSupport.h"

using NmPlayMtrl::FPlayBttnBase;

namespace {

// Colour and contrast of a rendering against the panel it is drawn on.
struct SLook {
  double saturation = 0;  // mean HSV saturation of the pixels that differ from the panel
  double contrast = 0;    // mean |grey - panel grey| over the whole rendering, 0..255
};

SLook Measure(const QImage& image, QColor panel) {
  SLook look;
  int marked = 0;
  const int panelGrey = qGray(panel.rgb());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int diff = std::abs(qGray(c.rgb()) - panelGrey);
      look.contrast += diff;
      if (diff > 24 || c.hsvSaturation() > 40) {
        look.saturation += c.hsvSaturationF();
        ++marked;
      }
    }
  look.contrast /= image.width() * image.height();
  if (marked) look.saturation /= marked;
  return look;
}

// Mean absolute difference of two renderings of the same size, 0..255.
double Difference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// Renders the button, its size as the bar lays it out.
QImage Shot(QToolButton* b) { return b->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(PlayBarLookTest, EnabledDisabledAndDownReadApart) {
  NmApp::SetAppFolders(NmTest::AppDir());
  NmPlayMtrl::FPlayBttnDilg bar;
  for (int pos = 0; pos < FPlayBttnBase::kPosCount; ++pos) bar.ButtonAt(FPlayBttnBase::EPos(pos))->show();
  bar.show();
  ASSERT_TRUE(NmTest::WaitFor([&] { return bar.isVisible(); }));
  const QColor panel = bar.palette().color(QPalette::Window);

  std::vector<QImage> enabled, disabled, down;
  for (int pos = 0; pos < FPlayBttnBase::kPosCount; ++pos) {
    QToolButton* b = bar.ButtonAt(FPlayBttnBase::EPos(pos));
    ASSERT_FALSE(b->icon().isNull()) << "button " << pos;
    b->setEnabled(true);
    enabled.push_back(Shot(b));
    b->setDown(true);
    down.push_back(Shot(b));
    b->setDown(false);
    b->setEnabled(false);
    disabled.push_back(Shot(b));
  }

  // The picture: one row per look, the buttons left to right, four times the size.
  const QSize cell = enabled[0].size();
  QImage sheet(cell.width() * FPlayBttnBase::kPosCount, cell.height() * 3, QImage::Format_RGB32);
  sheet.fill(panel);
  QPainter painter(&sheet);
  for (int pos = 0; pos < FPlayBttnBase::kPosCount; ++pos) {
    painter.drawImage(pos * cell.width(), 0, enabled[pos]);
    painter.drawImage(pos * cell.width(), cell.height(), disabled[pos]);
    painter.drawImage(pos * cell.width(), 2 * cell.height(), down[pos]);
  }
  painter.end();
  const QString artifacts = qEnvironmentVariable("VP_ARTIFACT_DIR");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
    sheet.scaled(sheet.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(artifacts + "/play-bar-states.png");

  for (int pos = 0; pos < FPlayBttnBase::kPosCount; ++pos) {
    const SLook on = Measure(enabled[pos], panel), off = Measure(disabled[pos], panel);
    // Enabled: a coloured picture that stands out of the panel.
    EXPECT_GT(on.saturation, 0.3) << "button " << pos;
    EXPECT_GT(on.contrast, 18) << "button " << pos;
    // Disabled: no colour left and well under half the contrast.
    EXPECT_LT(off.saturation, 0.08) << "button " << pos;
    EXPECT_LT(off.contrast, on.contrast * 0.45) << "button " << pos;
    // Held down: the button's panel shows, plainly apart from the raised look.
    EXPECT_GT(Difference(down[pos], enabled[pos]), 12) << "button " << pos;
  }
}

}  // namespace
