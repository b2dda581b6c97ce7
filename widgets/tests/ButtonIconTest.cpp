/*
 * Checks FadedImage on uniform colours and on empty images. Checks ButtonIcon's normal and
 * disabled pixmaps and its null result for missing or unreadable files. Checks that each control
 * picture has its size and enough colour for the faded look to stand apart from it.
 */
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
  // Every expected output is grey, with equal red, green and blue, and keeps 40% of the input
  // alpha: 255 becomes 102, 200 becomes 80, and 0 stays 0.
  QImage in(3, 1, QImage::Format_ARGB32);
  for (const SCase& c : cases) {
    in.fill(c.in);
    const QImage out = FadedImage(in);
    ASSERT_EQ(out.size(), in.size());
    // The fill is uniform, so any one pixel stands for all of them; the message names the input
    // colour.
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
  // A missing file and a file that does not decode both give a null icon.
  EXPECT_TRUE(ButtonIcon(dir.path() + "/missing.png").isNull());
  QFile junk(dir.path() + "/junk.png");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  EXPECT_TRUE(ButtonIcon(junk.fileName()).isNull());
}

// The pictures of the playing and volume controls: present at the size the
// buttons show them, and in colour, so that the disabled look (grey, faded)
// reads apart from them.
TEST(ButtonIconTest, ControlPicturesAreColouredAtTheirSizes) {
  struct SCase {
    const char* name;
    int size;
  } cases[] = {
      {"ctrl_play.png", 24},
      {"ctrl_pause.png", 24},
      {"ctrl_stop.png", 24},
      {"ctrl_seek2begin.png", 24},
      {"ctrl_seek2end.png", 24},
      {"ctrl_prevprgp.png", 24},
      {"ctrl_nextprgp.png", 24},
      {"ctrl_prevsent.png", 24},
      {"ctrl_nextsent.png", 24},
      {"ctrl_prgpbegin.png", 24},
      {"ctrl_prgpend.png", 24},
      {"modi_bttn_play2end.png", 24},
      {"modi_bttn_play500before.png", 24},
      {"modi_bttn_play500after.png", 24},
      {"modi_bttn_playfirst500.png", 24},
      {"modi_bttn_playlast500.png", 24},
      {"modi_bttn_begin_decr.png", 24},
      {"modi_bttn_end_incr.png", 24},
      {"modi_prgp_first.png", 24},
      {"modi_prgp_last.png", 24},
      {"modi_prgp_play5s.png", 24},
      {"common_sound.png", 20},
      {"common_soundoff.png", 20},
      {"common_micro.png", 20},
      {"common_microoff.png", 20},
  };
  // Mean HSV saturation of the pixels that are at least half opaque.
  auto saturation = [](const QImage& image) {
    // Pixels under half opacity are skipped, so a picture with none left scores 0 and fails the
    // colour check.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() < 128) continue;
        sum += c.hsvSaturationF();
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  for (const SCase& c : cases) {
    const QImage image(NmTest::AppDir() + "/images/" + c.name);
    EXPECT_EQ(image.size(), QSize(c.size, c.size)) << c.name;
    // 0.35 is the least mean saturation accepted for a coloured picture; the faded copy must be
    // fully grey.
    EXPECT_GT(saturation(image), 0.35) << c.name;
    EXPECT_EQ(saturation(FadedImage(image)), 0.0) << c.name;
  }
}

}  // namespace
