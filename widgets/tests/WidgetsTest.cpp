/*
 * Drives the widgets with synthetic mouse, key and wheel events and records their signals with
 * SSpy. Covers QVrkSlider's jump to the pressed place, and how TVrkSlider and TSoundVolume tell
 * user values from program values and handle the focus. Also covers QVrkSpinBox's key routing, the
 * on/off cells of FColorProgressBar and FDrawIcon, and the red texts of both error displays. Focus
 * checks run in an SWindow that is shown and active; picture widgets run under ImageWidgetsTest,
 * which points the app folders at the test application.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <vector>

#include "foundation/base/AppFolders.h"
#include "tests/support/TestSupport.h"
#include "widgets/FColorProgressBar.h"
#include "widgets/QVrkSlider.h"
#include "widgets/QVrkSpinBox.h"
#include "widgets/TDispLogsWidget.h"
#include "widgets/TSoundVolume.h"
#include "widgets/TVrkSlider.h"
#include "widgets/internal/FDrawIcon.h"
#include "widgets/internal/TDispSingleErrorWidget.h"

using namespace UIBase;

namespace {

// Sends a press and a release at pos, in w's coordinates; the release carries no held buttons.
void Click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF global = w->mapToGlobal(QPointF(pos));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Records the int argument of each emission (0 for signals without one).
struct SSpy {
  // Connects a lambda that takes the signal's own arguments, which First reduces to one int.
  template <typename Obj, typename... Args>
  SSpy(Obj* obj, void (Obj::*signal)(Args...)) {
    QObject::connect(obj, signal, [this](Args... args) { values.push_back(First(args...)); });
  }
  // Overloads for signals with no argument and with one int; other signatures do not compile.
  static int First() { return 0; }
  static int First(int v) { return v; }
  int count() const { return static_cast<int>(values.size()); }
  int takeFirst() {
    const int v = values.front();
    values.erase(values.begin());
    return v;
  }
  std::vector<int> values;
};

// A shown, active window holding the widget under test.
struct SWindow {
  // Waits until the window is active, because the focus is only given within the active window.
  SWindow() {
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    NmTest::WaitFor([&] { return QApplication::activeWindow() == &window; });
  }
  QWidget window;
};

}  // namespace

TEST(QVrkSlider, PressJumpsToThePointerPlace) {
  struct SCase {
    Qt::Orientation o;
    QPoint pos;
    Qt::MouseButton button;
    int expected;
  };
  // Horizontal: 210 pixels wide, 0..100; vertical: 110 high, 0..1000; 5-pixel borders.
  const SCase cases[] = {
      {Qt::Horizontal, {5, 10}, Qt::LeftButton, 0},
      {Qt::Horizontal, {105, 10}, Qt::LeftButton, 50},
      {Qt::Horizontal, {106, 10}, Qt::LeftButton, 51},   // 50.5 rounds up
      {Qt::Horizontal, {209, 10}, Qt::LeftButton, 100},  // the far right end: the maximum at once
      {Qt::Horizontal, {0, 10}, Qt::LeftButton, 0},
      {Qt::Horizontal, {150, 10}, Qt::RightButton, 37},  // other buttons leave the value
      {Qt::Vertical, {10, 5}, Qt::LeftButton, 1000},
      {Qt::Vertical, {10, 105}, Qt::LeftButton, 0},
      {Qt::Vertical, {10, 30}, Qt::LeftButton, 750},
  };
  // Trace: the horizontal groove is 200 pixels for 0..100 after two 5-pixel borders. So x = 105
  // gives (105 − 5) / 2 = 50, x = 106 gives 50.5, rounded to 51, and x = 209 lies past the groove
  // and clamps to 100. The vertical slider has its maximum at the top: y = 30 gives (105 − 30) /
  // 100 × 1000 = 750.
  for (const SCase& c : cases) {
    QVrkSlider slider(c.o);
    EXPECT_EQ(slider.pageStep(), 0);
    if (c.o == Qt::Horizontal) {
      slider.setRange(0, 100);
      slider.resize(210, 20);
    } else {
      slider.setRange(0, 1000);
      slider.resize(20, 110);
    }
    slider.setValue(37);
    SSpy clicked(&slider, &QVrkSlider::sigSliderClickedGetFocus);
    Click(&slider, c.pos, c.button);
    EXPECT_EQ(slider.value(), c.expected) << c.o << " " << c.pos.x() << "," << c.pos.y();
    // Every press emits sigSliderClickedGetFocus, even a right-button press that leaves the value
    // alone.
    EXPECT_EQ(clicked.count(), 1);
  }
}

TEST(QVrkSlider, TinySliderKeepsToItsRange) {
  QVrkSlider slider(Qt::Horizontal);
  slider.setRange(10, 20);
  slider.resize(8, 20);
  Click(&slider, {6, 5});
  // 8 pixels leave no groove between two 5-pixel borders, yet the press must still give a value in
  // 10..20, here the minimum.
  EXPECT_EQ(slider.value(), 10);
}

TEST(TVrkSlider, ReportsOnlyTheUsersValues) {
  SWindow win;
  auto* slider = new TVrkSlider(&win.window);
  // SetMaximum(100) on the default 0..99 range gives 0..100, so the 200-pixel groove maps 2 pixels
  // to a step.
  slider->SetMaximum(100);
  slider->resize(210, 20);
  slider->Slider()->resize(210, 20);
  slider->show();
  SSpy changed(slider, &TVrkSlider::valueChanged);

  slider->SetValue(30);
  EXPECT_EQ(slider->GetValue(), 30);
  slider->SetValue(30);
  EXPECT_EQ(changed.count(), 0);

  Click(slider->Slider(), {105, 10});
  ASSERT_EQ(changed.count(), 1);
  // x = 105 maps to 50, as in QVrkSlider's cases.
  EXPECT_EQ(changed.takeFirst(), 50);
  EXPECT_TRUE(slider->hasFocus());

  // A value clamped to the current one must not swallow the next user move.
  slider->SetValue(100);
  // 500 differs from 100, so the flag is raised; setValue clamps to the current 100 and emits
  // nothing. SetValue lowers the flag again, so the click below is still reported.
  slider->SetValue(500);
  EXPECT_EQ(changed.count(), 0);
  Click(slider->Slider(), {5, 10});
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.takeFirst(), 0);

  // A click that does not change the value still takes the focus.
  win.window.setFocus();
  ASSERT_FALSE(slider->hasFocus());
  // The right button leaves the value but still emits sigSliderClickedGetFocus.
  Click(slider->Slider(), {5, 10}, Qt::RightButton);
  EXPECT_TRUE(slider->hasFocus());
  EXPECT_EQ(changed.count(), 0);

  // The program's values leave the keyboard where the learner has it.
  win.window.setFocus();
  slider->SetValue(70);
  EXPECT_FALSE(slider->hasFocus());
}

TEST(TVrkSlider, RangeEdges) {
  struct SCase {
    bool setMin;
    int a;
    int min, max;
  };
  // Starting from the range 0..99.
  const SCase cases[] = {
      {true, 50, 50, 99}, {true, 150, 150, 150}, {false, 50, 0, 50}, {false, -20, -20, -20}};
  // SetMinimum(150) raises the maximum to match, and SetMaximum(-20) lowers the minimum to match.
  for (const SCase& c : cases) {
    TVrkSlider slider;
    slider.SetMaximum(99);
    if (c.setMin)
      slider.SetMinimum(c.a);
    else
      slider.SetMaximum(c.a);
    EXPECT_EQ(slider.Slider()->minimum(), c.min) << c.setMin << " " << c.a;
    EXPECT_EQ(slider.Slider()->maximum(), c.max) << c.setMin << " " << c.a;
  }
  TVrkSlider slider;
  EXPECT_EQ(slider.Slider()->orientation(), Qt::Horizontal);
  EXPECT_FALSE(slider.Slider()->hasTracking());
  EXPECT_EQ(slider.Slider()->focusPolicy(), Qt::NoFocus);
  slider.SetOrientation(Qt::Vertical);
  EXPECT_EQ(slider.Slider()->orientation(), Qt::Vertical);
}

namespace {
// Records every key that reaches it, that is, the keys the spin box left ignored and QApplication
// passed on to the parent.
class TKeyCatcher : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* ev) override { keys.push_back(ev->key()); }
};
}  // namespace

TEST(QVrkSpinBox, DigitsAndStepsReportOtherKeysReachTheParent) {
  struct SCase {
    int key;
    Qt::KeyboardModifiers mods;
    int userActs;
    bool reachesParent;
    int value;  // starting from 5, text selected
  };
  // Each case starts from value 5 with its text selected, so a digit replaces it. Up and Down step
  // by one. Shift with Up carries a modifier, so it goes to the parent and the value stays
  // unchanged.
  const SCase cases[] = {
      {Qt::Key_7, Qt::NoModifier, 1, false, 7},        {Qt::Key_7, Qt::KeypadModifier, 1, false, 7},
      {Qt::Key_Up, Qt::NoModifier, 1, false, 6},       {Qt::Key_Down, Qt::NoModifier, 1, false, 4},
      {Qt::Key_A, Qt::NoModifier, 0, true, 5},         {Qt::Key_Space, Qt::NoModifier, 0, true, 5},
      {Qt::Key_Backspace, Qt::NoModifier, 0, true, 5}, {Qt::Key_7, Qt::ControlModifier, 0, true, 5},
      {Qt::Key_Up, Qt::ShiftModifier, 0, true, 5},
  };
  for (const SCase& c : cases) {
    TKeyCatcher parent;
    auto* box = new QVrkSpinBox(&parent);
    box->setRange(0, 99);
    box->setValue(5);
    box->selectAll();
    SSpy acts(box, &QVrkSpinBox::sigUserAct);
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods,
                    c.key >= Qt::Key_0 && c.key <= Qt::Key_9 ? QString(QChar(c.key)) : QString());
    QApplication::sendEvent(box, &press);
    // Commits the edited text so that value() reflects a typed digit.
    box->interpretText();
    EXPECT_EQ(acts.count(), c.userActs) << "key " << c.key;
    EXPECT_EQ(!parent.keys.empty(), c.reachesParent) << "key " << c.key;
    EXPECT_EQ(box->value(), c.value) << "key " << c.key;
  }

  QVrkSpinBox box;
  box.setRange(0, 99);
  SSpy acts(&box, &QVrkSpinBox::sigUserAct);
  // One wheel notch of 120 steps once, through stepBy, giving one act and the value 1 from 0.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&box, &wheel);
  EXPECT_EQ(box.value(), 1);
  EXPECT_EQ(acts.count(), 1);
}

class ImageWidgetsTest : public ::testing::Test {
 protected:
  // Points the data folder at the test application so that the images load.
  void SetUp() override { NmApp::SetAppFolders(NmTest::AppDir()); }
};

TEST_F(ImageWidgetsTest, MutingReportsZeroAndUnmutingTheSliderValue) {
  SWindow win;
  auto* volume = new TSoundVolume(&win.window, TSoundVolume::kKind_Sound, true);
  volume->resize(40, 200);
  volume->show();
  SSpy changed(volume, &TSoundVolume::sigVolumeChanged);

  EXPECT_EQ(volume->Button()->toolTip(), "click to mute");
  EXPECT_EQ(volume->Slider()->toolTip(), "change sound volume");
  EXPECT_EQ(volume->Slider()->orientation(), Qt::Vertical);
  EXPECT_EQ(volume->Slider()->maximum(), 255);
  EXPECT_EQ(volume->Slider()->tickInterval(), 25);
  EXPECT_EQ(volume->Button()->iconSize(), QSize(20, 20));
  const QImage soundIcon = volume->Button()->icon().pixmap(20, 20).toImage();
  EXPECT_FALSE(soundIcon.isNull());

  // The second call is equal to the current value and returns early; neither call is reported.
  volume->SetVolume(200);
  volume->SetVolume(200);
  EXPECT_EQ(volume->GetVolume(), 200);
  EXPECT_EQ(changed.count(), 0);

  volume->Button()->click();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.takeFirst(), 0);
  EXPECT_TRUE(volume->IsMuted());
  EXPECT_FALSE(volume->Slider()->isEnabled());
  EXPECT_EQ(volume->Button()->toolTip(), "click to resume");
  EXPECT_NE(volume->Button()->icon().pixmap(20, 20).toImage(), soundIcon);
  EXPECT_TRUE(volume->hasFocus());

  volume->SetVolume(120);  // set while muted: reported on unmuting
  EXPECT_EQ(changed.count(), 0);
  volume->Button()->click();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.takeFirst(), 120);
  EXPECT_TRUE(volume->Slider()->isEnabled());
  EXPECT_EQ(volume->Button()->toolTip(), "click to mute");
  EXPECT_EQ(volume->Button()->icon().pixmap(20, 20).toImage(), soundIcon);

  // The learner's click on the slider reports the value under the pointer.
  const int h = volume->Slider()->height();
  // Five pixels below the top of a vertical slider gives its maximum, 255.
  Click(volume->Slider(), {volume->Slider()->width() / 2, 5});
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.takeFirst(), 255) << "slider height " << h;
}

TEST_F(ImageWidgetsTest, StatesEnableTheControlAndMutingKeepsTheSliderOff) {
  TSoundVolume volume(nullptr, TSoundVolume::kKind_Micro, false);
  EXPECT_EQ(volume.Slider()->orientation(), Qt::Horizontal);
  struct SCase {
    int state;
    bool muted;
    bool button, slider;
  };
  // For example, state 3 while muted enables only the button, so the learner can still unmute.
  const SCase cases[] = {
      {0, false, false, false}, {1, false, false, false}, {2, false, true, true},  {3, false, true, true},
      {4, false, true, true},   {5, false, false, false}, {0, true, false, false}, {3, true, true, false},
  };
  for (const SCase& c : cases) {
    // State 2 first enables the button, because click() does nothing on a disabled button.
    volume.SetState(2);
    // Toggles the mute only when the case needs the other state, since the mute carries over
    // between cases.
    if (volume.IsMuted() != c.muted) volume.Button()->click();
    volume.SetState(c.state);
    EXPECT_EQ(volume.Button()->isEnabled(), c.button) << c.state << " muted " << c.muted;
    EXPECT_EQ(volume.Slider()->isEnabled(), c.slider) << c.state << " muted " << c.muted;
  }
  // Both microphone images exist and differ.
  EXPECT_FALSE(volume.Button()->icon().pixmap(20, 20).isNull());
  const QImage muted = volume.Button()->icon().pixmap(20, 20).toImage();
  volume.Button()->click();
  // Unmuting changes the picture back, so the two microphone images differ.
  EXPECT_NE(volume.Button()->icon().pixmap(20, 20).toImage(), muted);
}

TEST_F(ImageWidgetsTest, ProgressCellsCountUpAndDownAndWrapWithoutChange) {
  // Three cells; the steps below trace how the count and the lit cells follow StepUp, StepDown and
  // Reset.
  FColorProgressBar bar(nullptr, 3);
  ASSERT_EQ(bar.CellCount(), 3);
  auto cells = [&] {
    QString s;
    // One character per cell, 1 for on; for example, "110" when the first two are lit.
    for (int i = 0; i < 3; ++i) s += bar.IsCellOn(i) ? '1' : '0';
    return s;
  };
  struct SStep {
    char op;  // u StepUp, d StepDown, r Reset
    int count;
    const char* cells;
  };
  const SStep steps[] = {
      {'u', 1, "100"},
      {'u', 2, "110"},
      {'u', 3, "111"},
      {'u', 0, "111"},  // full bar: the count wraps, no
                        // cell changes
      {'u', 1, "111"},
      {'r', 0, "000"},
      {'d', 2, "000"},  // empty bar: the count becomes N - 1, no cell
                        // changes
      {'d', 1, "000"},
      {'r', 0, "000"},
      {'u', 1, "100"},
      {'u', 2, "110"},
      {'d', 1, "100"},
      {'d', 0, "000"},
  };
  // Trace: on a full bar, StepUp wraps the count to 0 and leaves all three cells on. On an empty
  // bar, StepDown sets the count to 2 and leaves all cells off.
  int n = 0;
  for (const SStep& s : steps) {
    if (s.op == 'u') bar.StepUp();
    if (s.op == 'd') bar.StepDown();
    if (s.op == 'r') bar.Reset();
    EXPECT_EQ(bar.GetCount(), s.count) << "step " << n;
    EXPECT_EQ(cells(), s.cells) << "step " << n;
    ++n;
  }
  // A bar with no cells stays at count 0 whatever steps it gets.
  FColorProgressBar none(nullptr, 0);
  none.StepDown();
  none.StepUp();
  EXPECT_EQ(none.GetCount(), 0);

  // A cell paints its on or off picture.
  FDrawIcon icon;
  EXPECT_EQ(icon.size(), QSize(16, 16));
  const QImage off = icon.grab().toImage();
  icon.SetOn(true);
  const QImage on = icon.grab().toImage();
  EXPECT_NE(on, off);
  // At least one of the two pictures paints something at the centre, so the difference is not made
  // of transparent pixels alone.
  EXPECT_NE(on.pixelColor(8, 8).alpha() + off.pixelColor(8, 8).alpha(), 0);
}

TEST(TDispLogsWidget, RedPlainLines) {
  TDispLogsWidget logs;
  EXPECT_EQ(logs.findChild<QLabel*>()->text(), "error messages:");
  EXPECT_TRUE(logs.View()->isReadOnly());
  // The markup must stay literal, because AddLog inserts plain text.
  logs.AddLog("first <b>not bold</b>");
  logs.AddLog("second");
  // Two logs become two paragraphs joined by one newline, with no leading blank line.
  EXPECT_EQ(logs.View()->toPlainText(), "first <b>not bold</b>\nsecond");
  QTextCursor cursor(logs.View()->document());
  cursor.movePosition(QTextCursor::End);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
  // Position 3 lies inside the first log, whose tags did not turn into bold.
  cursor.setPosition(3);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_FALSE(cursor.charFormat().font().bold());
  logs.Clear();
  EXPECT_TRUE(logs.View()->toPlainText().isEmpty());
}

TEST(TDispSingleErrorWidget, RedWhileShowingBlackWhenCleared) {
  QWidget parent;
  auto* label = new TDispSingleErrorWidget(&parent);
  parent.show();
  // Hidden first, so that ShowError's show() is what makes the label visible.
  label->hide();
  label->ShowError("No <i>file</i>");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "No <i>file</i>");
  // The plain text format keeps the tags visible as characters.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
  label->AppendError(", again");
  EXPECT_EQ(label->text(), "No <i>file</i>, again");
  // AppendError keeps the red and joins the texts without a separator.
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
  label->ClearError();
  EXPECT_TRUE(label->text().isEmpty());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}
