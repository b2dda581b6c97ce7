#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "display/thumbnail/WThumbnailLrnDilg.h"
#include "display/thumbnail/WThumbnailLrnTime.h"
#include "display/thumbnail/WThumbnailModiDilg.h"
#include "display/thumbnail/WThumbnailModiPrgp.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

using namespace NmPlay::NmThumbnail;

namespace {

// Five dialogues i = 0..4 at 1000 + 1000 i to 1600 + 1000 i ms, audio 6000 ms,
// two paragraphs split at 2800 ms. In a strip 600 pixels wide (0.1 pixel per
// ms) dialogue i covers the columns 100 + 100 i to 159 + 100 i and the
// delimiter stands at column 280.
class ThumbnailStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = NmTestMtrl::MakeTextMtrl(m_Dir.path(), "strip", 5, 2);
    ASSERT_FALSE(path.isEmpty());
    m_Mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(m_Mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    ASSERT_EQ(m_Mtrl->GetFixed()->SetAudioDurMs(6000), 0);  // the players set it from the audio file
  }

  // Shows the strip 600 x 16 and opens the material in it.
  void Open(WThumbnailFrame& strip) {
    strip.resize(600, 16);
    strip.show();
    strip.SetMtrl(m_Mtrl.get());
    strip.OnMtrlOpened();
  }

  static void Press(QWidget* w, int x, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(x + 0.5, 8), w->mapToGlobal(QPointF(x + 0.5, 8)), button,
                   button, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(x + 0.5, 8), w->mapToGlobal(QPointF(x + 0.5, 8)),
                   button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
  }
  static void PressOnly(QWidget* w, int x) {
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(x + 0.5, 8), w->mapToGlobal(QPointF(x + 0.5, 8)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
  }
  static void Release(QWidget* w, int x) {
    QMouseEvent ev(QEvent::MouseButtonRelease, QPointF(x + 0.5, 8), w->mapToGlobal(QPointF(x + 0.5, 8)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
  }
  static void Move(QWidget* w, int x, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent ev(QEvent::MouseMove, QPointF(x + 0.5, 8), w->mapToGlobal(QPointF(x + 0.5, 8)), Qt::NoButton,
                   buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
  }
  static QColor Pixel(const WThumbnailFrame& strip, int x, int y = 8) {
    return strip.Picture().pixelColor(x, y);
  }
  static bool HasBlack(const WThumbnailFrame& strip, int x) {
    for (int y = 0; y < strip.Picture().height(); ++y)
      if (Pixel(strip, x, y) == QColor(Qt::black)) return true;
    return false;
  }

  QTemporaryDir m_Dir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Mtrl;
};

}  // namespace

TEST_F(ThumbnailStripTest, LearningDialogueStripReportsOtherDialogues) {
  WThumbnailLrnDilg strip;
  std::vector<int> clicked;
  QObject::connect(&strip, &WThumbnailLrnDilg::sigThumbnailDilgIndxClicked,
                   [&](int i) { clicked.push_back(i); });
  Press(&strip, 130);  // no material yet
  Open(strip);
  EXPECT_DOUBLE_EQ(strip.Scale(), 0.1);
  EXPECT_EQ(strip.Picture().size(), QSize(600, 16));

  struct SCase {
    int x;
    Qt::MouseButton button;
    std::vector<int> clicked;
  };
  const SCase cases[] = {
      {130, Qt::LeftButton, {0}}, {130, Qt::LeftButton, {}},  // the current dialogue: nothing
      {159, Qt::LeftButton, {}},  {160, Qt::LeftButton, {}},  // the gap
      {330, Qt::RightButton, {}}, {330, Qt::LeftButton, {2}}, {599, Qt::LeftButton, {}},
  };
  for (const SCase& c : cases) {
    clicked.clear();
    Press(&strip, c.x, c.button);
    EXPECT_EQ(clicked, c.clicked) << "x " << c.x;
  }
  EXPECT_EQ(strip.CurDilg(), 2);

  // Dialogues light blue, gaps light grey, the delimiter blue, the current
  // dialogue's begin red.
  EXPECT_EQ(Pixel(strip, 130), QColor(173, 207, 232));
  EXPECT_EQ(Pixel(strip, 180), QColor(211, 211, 211));
  EXPECT_EQ(Pixel(strip, 280), QColor(73, 140, 211));
  EXPECT_EQ(Pixel(strip, 300), QColor(Qt::red));
  EXPECT_EQ(Pixel(strip, 301), QColor(Qt::red));
  EXPECT_EQ(Pixel(strip, 302), QColor(173, 207, 232));

  strip.SetCurDilg(4);
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), 500);
  EXPECT_EQ(Pixel(strip, 300), QColor(173, 207, 232));

  // The mouse marker shows over dialogues only, and leaving hides it.
  Move(&strip, 230);
  EXPECT_EQ(strip.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), 230);
  EXPECT_TRUE(HasBlack(strip, 230));
  Move(&strip, 180);
  EXPECT_EQ(strip.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), -1);
  EXPECT_FALSE(HasBlack(strip, 230));
  Move(&strip, 230);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&strip, &leave);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), -1);

  // A resize rescales; closing leaves the background.
  strip.resize(1200, 16);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(strip.Scale(), 0.2);
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), 1000);
  strip.OnMtrlClosed();
  EXPECT_EQ(Pixel(strip, 130), QColor(236, 233, 216));
  EXPECT_EQ(Pixel(strip, 1000), QColor(236, 233, 216));
  clicked.clear();
  Press(&strip, 460);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ThumbnailStripTest, LearningTimeStripReportsNewTimes) {
  WThumbnailLrnTime strip;
  std::vector<int> clicked;
  QObject::connect(&strip, &WThumbnailLrnTime::sigThumbnailPosMsClicked,
                   [&](int ms) { clicked.push_back(ms); });
  Open(strip);
  struct SCase {
    int setPos;  // -1: leave the position
    int x;
    std::vector<int> clicked;
  };
  const SCase cases[] = {
      {-1, 250, {2500}},   {-1, 250, {}},  // the time reported last
      {2500, 250, {}},                     // the frame went there
      {4000, 250, {2500}},                 // playing moved on: the same place jumps back
      {-1, 0, {0}},        {-1, 599, {5990}},
  };
  for (const SCase& c : cases) {
    clicked.clear();
    if (c.setPos >= 0) strip.SetCurPosMs(c.setPos);
    Press(&strip, c.x);
    EXPECT_EQ(clicked, c.clicked) << "x " << c.x << " pos " << c.setPos;
  }
  strip.SetCurPosMs(4000);
  EXPECT_EQ(Pixel(strip, 400), QColor(Qt::red));
  Move(&strip, 50);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), 50);  // anywhere, not only over dialogues
}

namespace {
using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

std::vector<int> Fields(const SActvModiDilgPos& p) { return {p.type, p.dilgIndx, p.beginMs, p.endMs}; }
std::vector<int> Fields(const SActvPrgpDlmt& p) { return {p.type, p.prgpIndx, p.ms}; }
}  // namespace

TEST_F(ThumbnailStripTest, DialogueModificationStripReportsPositionsAndDrags) {
  WThumbnailModiDilg strip;
  std::vector<std::vector<int>> clicked;
  std::vector<int> scrolled;
  QObject::connect(&strip, &WThumbnailModiDilg::sigThumbnailModiDilgClicked,
                   [&](SActvModiDilgPos p) { clicked.push_back(Fields(p)); });
  QObject::connect(&strip, &WThumbnailModiDilg::sigScrollBlck, [&](int ms) { scrolled.push_back(ms); });
  Open(strip);
  strip.SetWindow(2000, 3000);  // columns 200 to 300

  const std::vector<int> beforeFirst =
      Fields(NmGlblDef::NmModiDilg::ActvModiDilgPosAt(500, *m_Mtrl->GetFixed()));
  ASSERT_EQ(beforeFirst[0], 2);
  struct SCase {
    int x;
    std::vector<int> pos;
  };
  const SCase cases[] = {
      {130, {0, 0, 1000, 1600}},
      {180, {2, 0, 1800, 1800}},  // a gap: the time there
      {50, beforeFirst},
      {599, {2, 4, 5990, 5990}},
      {250, {}},  // inside the window: a drag, no position
  };
  for (const SCase& c : cases) {
    clicked.clear();
    Press(&strip, c.x);
    if (c.pos.empty())
      EXPECT_TRUE(clicked.empty()) << c.x;
    else
      EXPECT_EQ(clicked, std::vector<std::vector<int>>{c.pos}) << c.x;
  }
  EXPECT_TRUE(scrolled.empty());

  // Dragging the window: 0.1 pixel per ms, so a column is 10 ms.
  PressOnly(&strip, 250);
  Move(&strip, 260, Qt::LeftButton);
  Move(&strip, 255, Qt::LeftButton);
  Move(&strip, 255, Qt::LeftButton);
  Release(&strip, 255);
  Move(&strip, 270);
  EXPECT_EQ(scrolled, (std::vector<int>{100, -50}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(strip.cursor().shape(), Qt::SizeHorCursor);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), -1);
  Move(&strip, 350);
  EXPECT_EQ(strip.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(strip.MarkerPart().DrawnMouseColumn(), 350);

  // The active position's middle carries the red line.
  strip.SetActvPos({0, 2, 3000, 3600});
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), 330);
  EXPECT_EQ(Pixel(strip, 330), QColor(Qt::red));
  // Dialogues over the middle half, the window in translucent red.
  EXPECT_EQ(Pixel(strip, 130, 8), QColor(73, 40, 111));
  EXPECT_EQ(Pixel(strip, 130, 1), QColor(211, 211, 211));
  const QColor window = Pixel(strip, 270, 1);
  EXPECT_GT(window.red(), window.green() + 40);

  // The rendered strip, kept for a look.
  const QString artifacts = qEnvironmentVariable("VP_ARTIFACT_DIR");
  if (!artifacts.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(artifacts));
    EXPECT_TRUE(strip.Picture().save(artifacts + "/thumbnail_modi_dilg.png"));
  }
}

TEST_F(ThumbnailStripTest, ParagraphModificationStripSelectsDelimitersAndTimes) {
  WThumbnailModiPrgp strip;
  std::vector<std::vector<int>> selected;
  std::vector<int> scrolled;
  QObject::connect(&strip, &WThumbnailModiPrgp::sigSelChanged,
                   [&](SActvPrgpDlmt p) { selected.push_back(Fields(p)); });
  QObject::connect(&strip, &WThumbnailModiPrgp::sigScrollBlck, [&](int ms) { scrolled.push_back(ms); });
  Open(strip);
  strip.SetWindow(2500, 3500);  // columns 250 to 350, over the delimiter at 280

  struct SCase {
    int x;
    std::vector<int> sel;
  };
  const SCase cases[] = {
      {280, {1, 0, 2800}},  {281, {1, 0, 2800}},  // the delimiter wins over the window
      {100, {2, -1, 1000}}, {450, {2, 0, 4500}}, {599, {2, 0, 5990}}, {300, {}},  // inside the window: a drag
  };
  for (const SCase& c : cases) {
    selected.clear();
    Press(&strip, c.x);
    if (c.sel.empty())
      EXPECT_TRUE(selected.empty()) << c.x;
    else
      EXPECT_EQ(selected, std::vector<std::vector<int>>{c.sel}) << c.x;
  }
  PressOnly(&strip, 300);
  Move(&strip, 290, Qt::LeftButton);
  Release(&strip, 290);
  EXPECT_EQ(scrolled, std::vector<int>{-100});

  Move(&strip, 281);
  EXPECT_EQ(strip.cursor().shape(), Qt::PointingHandCursor);
  Move(&strip, 300);
  EXPECT_EQ(strip.cursor().shape(), Qt::SizeHorCursor);
  Move(&strip, 100);
  EXPECT_EQ(strip.cursor().shape(), Qt::ArrowCursor);

  // The active delimiter turns magenta and carries the red line.
  strip.SetWindow(4000, 5000);
  const int markY = strip.height() - 3;
  EXPECT_EQ(Pixel(strip, 278, markY), QColor(73, 140, 211));
  strip.SetActvDlmt({1, 0, 2800});
  EXPECT_EQ(Pixel(strip, 278, markY), QColor(255, 0, 255));
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), 280);
  EXPECT_TRUE(strip.DlmtPart().HitAt(280).selected);
  strip.SetActvDlmt({2, 0, 4500});
  EXPECT_EQ(Pixel(strip, 278, markY), QColor(73, 140, 211));
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), 450);
  strip.SetActvDlmt({0, -1, -1});
  EXPECT_EQ(strip.MarkerPart().DrawnCurColumn(), -1);
}

// A release lost outside the strip (another window took the mouse) must not
// leave the window dragging: a move without the left button ends the drag.
TEST_F(ThumbnailStripTest, ModificationStripsEndADragWhoseReleaseWasLost) {
  WThumbnailModiDilg dilgStrip;
  WThumbnailModiPrgp prgpStrip;
  WThumbnailBase* strips[] = {&dilgStrip, &prgpStrip};
  for (WThumbnailBase* strip : strips) {
    SCOPED_TRACE(strip->metaObject()->className());
    std::vector<int> scrolled;
    QObject::connect(strip, &WThumbnailBase::sigScrollBlck, [&](int ms) { scrolled.push_back(ms); });
    Open(*strip);
    strip->SetWindow(2000, 3000);  // columns 200 to 300
    PressOnly(strip, 250);
    Move(strip, 260, Qt::LeftButton);
    Move(strip, 270);                  // the button is up: no scroll, the move is an ordinary one
    Move(strip, 240, Qt::LeftButton);  // held again without a press: still no drag
    EXPECT_EQ(scrolled, std::vector<int>{100});
    EXPECT_EQ(strip->cursor().shape(), Qt::SizeHorCursor);
  }
}

// Under a strip of 601 columns over 6000 ms a column is 9.98 ms: dialogue 0
// (1000 - 1600 ms) ends at the rounded column 160, whose time 1597 ms still
// lies inside the dialogue. That column is outside every dialogue's columns,
// so a click there gives a time position, never the dialogue.
TEST_F(ThumbnailStripTest, DialogueStripGivesATimeOutsideTheDialogueColumns) {
  WThumbnailModiDilg strip;
  std::vector<std::vector<int>> clicked;
  QObject::connect(&strip, &WThumbnailModiDilg::sigThumbnailModiDilgClicked,
                   [&](SActvModiDilgPos p) { clicked.push_back(Fields(p)); });
  Open(strip);
  strip.resize(601, 16);
  ASSERT_EQ(strip.DilgPart().At(160).type, kCol_AfterDilg);
  ASSERT_EQ(strip.DilgPart().At(160).ms, 1597);
  struct SCase {
    int x;
    std::vector<int> pos;
  };
  const SCase cases[] = {
      {159, {0, 0, 1000, 1600}},  // the dialogue's last column
      {160, {2, 0, 1597, 1597}},  // the column at its rounded end
      {170, {2, 0, 1697, 1697}},
  };
  for (const SCase& c : cases) {
    clicked.clear();
    Press(&strip, c.x);
    EXPECT_EQ(clicked, std::vector<std::vector<int>>{c.pos}) << c.x;
  }
}
