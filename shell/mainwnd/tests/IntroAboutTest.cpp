/*
 * Tests the tips and About dialogs of the main window and the images the build lays into the
 * application folder. The first test steps the tips dialog through its pages with the "<<" and
 * ">>" buttons and checks that the title label, the two buttons and the check box follow the page.
 * The second loads each image from the application folder and checks its square size. It then
 * points the app folders at that folder before building the About box, whose picture and labels
 * are checked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "foundation/base/AppFolders.h"
#include "shell/mainwnd/internal/FIntroTips.h"
#include "shell/mainwnd/internal/TAbout.h"
#include "tests/support/TestSupport.h"

namespace {

// Returns the first descendant push button whose text matches exactly, in findChildren order, or
// null when none does, which the ASSERT in the test then catches.
QPushButton* ButtonNamed(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(IntroTipsTest, PagesStepForwardAndBack) {
  UIMain::FIntroTips tips(nullptr, Qt::Dialog);
  EXPECT_EQ(tips.windowTitle(), "How to Use VantreloPro");
  QPushButton* prev = ButtonNamed(&tips, "<<");
  QPushButton* next = ButtonNamed(&tips, ">>");
  auto* never = tips.findChild<QCheckBox*>();
  ASSERT_TRUE(prev && next && never);
  // Reads the first label findChildren returns; the checks rely on it being the page title.
  auto title = [&] { return tips.findChildren<QLabel*>().at(0)->text(); };
  EXPECT_EQ(title(), "Welcome to Vantrelo");
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_FALSE(never->isEnabled());
  // Four clicks from the first page reach the fifth and last one, index 4, where ">>" turns off
  // and the check box turns on.
  for (int i = 0; i < 4; ++i) next->click();
  EXPECT_EQ(title(), "Using Hotkey");
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(never->isEnabled());
  next->click();  // stays on the last page
  EXPECT_EQ(tips.CurPage(), 4);
  prev->click();
  EXPECT_EQ(title(), "Create Mp3 File");
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(never->isEnabled());
  EXPECT_FALSE(tips.IsNeverShow());
}

// The images the main window, the explorer and the About box load, at the sizes
// they are shown, as the build lays them into the application folder.
TEST(AppImagesTest, ImagesExistAtTheirSizes) {
  struct Case {
    const char* name;
    int size;
  } cases[] = {
      {"main_lib.png", 36},      {"main_open.png", 36},   {"main_extn.png", 36},    {"main_lstn.png", 36},
      {"main_imit.png", 36},     {"main_modify.png", 36}, {"main_home.png", 36},    {"main_help.png", 36},
      {"main_about.png", 36},    {"list_lib.png", 16},    {"list_libopen.png", 16}, {"list_book.png", 16},
      {"list_bookopen.png", 16}, {"platform.png", 128},
  };
  for (const Case& c : cases) {
    QImage image(NmTest::AppDir() + "/images/" + c.name);
    EXPECT_EQ(image.size(), QSize(c.size, c.size)) << c.name;
  }

  // Set before the About box is built, since its picture is then expected at 128 by 128 like
  // platform.png above.
  NmApp::SetAppFolders(NmTest::AppDir());
  UIMain::TAbout about(nullptr, Qt::Dialog);
  EXPECT_EQ(about.windowTitle(), "About VantreloPro");
  auto* picture = about.findChild<QLabel*>("picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(128, 128));
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("VantreloPro"));
  EXPECT_TRUE(texts.contains("  Version:4.0"));
}

}  // namespace
