#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"
#include "widgets/ButtonIcon.h"

using namespace UIBase;

namespace {

TEST(ButtonIconTest, FadedImageIsGreyPaleAndPartlyTransparent) {
  struct SCase {
    QColor in;
    QColor out;
  } cases[] = {
      {QColor(224, 27, 36), QColor(144, 144, 144, 102)},       // saturated red
      {QColor(46, 194, 126, 200), QColor(162, 162, 162, 80)},  // green, partly transparent
      {QColor(36, 31, 49), QColor(113, 113, 113, 102)},        // the dark outline
      {QColor(255, 255, 255), QColor(223, 223, 223, 102)},
      {QColor(0, 0, 0, 0), QColor(96, 96, 96, 0)},  // transparent stays transparent
  };
  QImage in(3, 1, QImage::Format_ARGB32);
  for (const SCase& c : cases) {
    in.fill(c.in);
    const QImage out = FadedImage(in);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(out.pixelColor(2, 0), c.out) << c.in.name(QColor::HexArgb).toStdString();
  }
  EXPECT_TRUE(FadedImage(QImage()).isNull());
}

TEST(ButtonIconTest, EnabledKeepsThePictureDisabledFadesIt) {
  const QString file = NmTest::AppDir() + "/images/ctrl_play.png";
  const QImage picture(file);
  ASSERT_EQ(picture.size(), QSize(24, 24));
  const QIcon icon = ButtonIcon(file);
  ASSERT_FALSE(icon.isNull());
  // Compared as the pixmaps hold them, premultiplied.
  auto pixels = [](const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  EXPECT_EQ(pixels(icon.pixmap(QSize(24, 24), QIcon::Normal).toImage()), pixels(picture));
  EXPECT_EQ(pixels(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage()), pixels(FadedImage(picture)));

  QTemporaryDir dir;
  EXPECT_TRUE(ButtonIcon(dir.path() + "/missing.png").isNull());
  QFile junk(dir.path() + "/junk.png");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  EXPECT_TRUE(ButtonIcon(junk.fileName()).isNull());
}

}  // namespace
