// The dialogue timing editor on the offscreen platform, its sound on the fake
// file player in test time: states and buttons, playing around the selection,
// keys, corrections, adding and deleting, each change undone and redone.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "display/thumbnail/ThumbDrawDilg.h"
#include "display/thumbnail/WThumbnailModiDilg.h"
#include "display/waveform/FDrawAudioModiDilg.h"
#include "display/waveform/WDisplayAudioModiDilg.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "modify/FModiCurDilgTime.h"
#include "modify/FModiGroupDilgTime.h"
#include "modify/FPlayMtrlModiDilg.h"
#include "modify/TModifyPosWidget.h"
#include "modify/tests/ModiFixture.h"
#include "playback/TPlaySoundModifyNew.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"

using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmModiTest::CMtrl;
using NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg;
using NmPlaySoundTest::CFakeFilePlayer;
using NmPlaySoundTest::CTimerDriver;

namespace {

SActvModiDilgPos Pos(int type, int index, int b, int e) {
  SActvModiDilgPos p;
  p.type = type;
  p.dilgIndx = index;
  p.beginMs = b;
  p.endMs = e;
  return p;
}

class ModiDilgFrame : public testing::Test {
 protected:
  static void SetUpTestSuite() { NmApp::CHotkeyTable::Build(); }

  void SetUp() override {
    ASSERT_TRUE(m.ok);
    file.lengthMs = m.fixed().GetAudioDurMs();
    frame.SetFilePlayerFactory([this] { return &file; });
    QObject::connect(&frame, &FPlayMtrlModiDilg::sigActvDilgPosChanged,
                     [this](SActvModiDilgPos p) { selected.push_back(p); });
    QObject::connect(&frame, &FPlayMtrlModiDilg::sigTimeChanged,
                     [this](int a, int b) { timeChanged.emplace_back(a, b); });
    QObject::connect(&frame, &FPlayMtrlModiDilg::sigMtrlChangedModiDilg,
                     [this](SActvModiDilgPos p) { mtrlChanged.push_back(p); });
    frame.resize(900, 400);
    frame.SetMtrl(m.mtrl.get());
    frame.iActivate();
    ASSERT_EQ(frame.iOpenMtrl(), 0);
    driver = std::make_unique<CTimerDriver>(frame.Player(), now);
  }
  void TearDown() override {
    frame.iCloseMtrl();
    frame.iDeActivate();
  }

  // Presses a key (with modifiers) in the editor; answers whether it took it.
  bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    return driver->Do([&] { return frame.ProcKeyPress(&ev); });
  }
  bool Enabled(QButtonGroup* g, int id) { return g->button(id)->isEnabled(); }

  CMtrl m{10, 1};  // dialogue i from 1000 + 1000 i to 1600 + 1000 i; audio 11000 ms
  NmTest::CRecordingErrorSink errors;
  int now = 0;
  CFakeFilePlayer file{now};
  FPlayMtrlModiDilg frame;
  std::unique_ptr<CTimerDriver> driver;
  std::vector<SActvModiDilgPos> selected;
  std::vector<std::pair<int, int>> timeChanged;
  std::vector<SActvModiDilgPos> mtrlChanged;
};

TEST_F(ModiDilgFrame, StatesButtonsAndPlaying) {
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Stopped);
  EXPECT_EQ(frame.ActvPos().type, 2);
  EXPECT_FALSE(frame.PauseButton()->isEnabled());
  EXPECT_FALSE(frame.StopButton()->isEnabled());
  EXPECT_FALSE(frame.AddButton()->isEnabled());
  EXPECT_FALSE(frame.DelButton()->isEnabled());
  EXPECT_TRUE(Enabled(frame.SeekGroup(), 3));
  EXPECT_FALSE(Enabled(frame.PlayGroup(), 2));
  EXPECT_FALSE(Enabled(frame.ChangeGroup(), 4));
  EXPECT_TRUE(frame.PauseButton()->toolTip().startsWith("Pause learning.  Hotkey: "));
  EXPECT_TRUE(frame.StopButton()->toolTip().startsWith("Stop learning.  "));

  // Right: the next dialogue after "no dialogue" is dialogue 0.
  EXPECT_TRUE(Key(Qt::Key_Right));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(frame.ActvPos().type, 0);
  EXPECT_EQ(frame.ActvPos().dilgIndx, 0);
  EXPECT_TRUE(frame.DelButton()->isEnabled());
  EXPECT_TRUE(Enabled(frame.ChangeGroup(), 4));
  EXPECT_TRUE(frame.CurDilgTime()->isEnabled());

  // X plays the dialogue; S (30) its first 500 ms; the end stops.
  EXPECT_TRUE(Key(Qt::Key_X));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Playing);
  EXPECT_EQ(file.EndMs(), 1600);
  EXPECT_TRUE(frame.PauseButton()->isEnabled());
  EXPECT_TRUE(Key(Qt::Key_Space));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Paused);
  EXPECT_TRUE(frame.PauseButton()->toolTip().startsWith("Resume learning.  "));
  EXPECT_TRUE(Key(Qt::Key_C));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Playing);
  EXPECT_TRUE(Key(Qt::Key_V));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Stopped);
  EXPECT_TRUE(Key(Qt::Key_S));
  EXPECT_EQ(file.EndMs(), 1500);
  driver->Advance(2000);
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Stopped);

  // A seek while playing plays the new dialogue.
  EXPECT_TRUE(Key(Qt::Key_G));  // from the end of the selection to the end
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Playing);
  EXPECT_TRUE(Key(Qt::Key_End));
  EXPECT_EQ(frame.ActvPos().dilgIndx, 9);
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Playing);
  EXPECT_EQ(file.EndMs(), 10600);
  EXPECT_TRUE(Key(Qt::Key_Left));
  EXPECT_EQ(frame.ActvPos().dilgIndx, 8);
  EXPECT_TRUE(Key(Qt::Key_Home));
  EXPECT_EQ(frame.ActvPos().dilgIndx, 0);

  // A time position: range plays do nothing, Play neither.
  frame.mAudioDisplay_sigDisplayActvPosChanged(Pos(2, 4, 5800, 5800));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Stopped);
  EXPECT_TRUE(Key(Qt::Key_A));
  EXPECT_TRUE(Key(Qt::Key_X));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Stopped);
  // Previous from a time: the dialogue before it.
  EXPECT_TRUE(Key(Qt::Key_Left));
  EXPECT_EQ(frame.ActvPos().dilgIndx, 4);

  // Keys taken without action, keys not taken.
  EXPECT_TRUE(Key(Qt::Key_Q, Qt::ControlModifier));
  EXPECT_TRUE(Key(Qt::Key_Less, Qt::ControlModifier));
  EXPECT_FALSE(Key(Qt::Key_Z));
  EXPECT_FALSE(Key(Qt::Key_S, Qt::ControlModifier));
  EXPECT_TRUE(errors.boxes.empty());

  EXPECT_EQ(frame.iCloseMtrl(), 0);
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_Closed);
  EXPECT_FALSE(Enabled(frame.SeekGroup(), 0));
  EXPECT_EQ(frame.iCloseMtrl(), -1);
}

TEST_F(ModiDilgFrame, CorrectionsByKeysWithUndo) {
  EXPECT_TRUE(Key(Qt::Key_Home));
  EXPECT_TRUE(Key(Qt::Key_Right));  // dialogue 1: 2000 to 2600
  EXPECT_TRUE(Key(Qt::Key_W));      // begin + 500
  EXPECT_TRUE(Key(Qt::Key_W));      // begin 3000 passes the end: exchanged
  EXPECT_EQ(m.Dilg(1), std::make_pair(2600, 3000));
  EXPECT_EQ(frame.ActvPos().beginMs, 2600);
  EXPECT_EQ(frame.ActvPos().endMs, 3000);
  EXPECT_TRUE(Key(Qt::Key_R));  // end + 500
  EXPECT_EQ(m.Dilg(1), std::make_pair(2600, 3500));
  ASSERT_EQ(timeChanged.size(), 3u);
  EXPECT_EQ(timeChanged.back(), std::make_pair(1, 1));

  // The batch shift box follows its From dialogue's begin.
  frame.GroupDilgTime()->From()->setValue(1);
  EXPECT_EQ(frame.GroupDilgTime()->TimeBox()->TimeMs(), 2600);

  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(1), std::make_pair(2000, 2600));
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(1), std::make_pair(2600, 3500));

  // A marked range: the corrections move only its times.
  frame.mAudioDisplay_sigDisplayActvPosChanged(Pos(1, 3, 4700, 4900));
  EXPECT_TRUE(frame.AddButton()->isEnabled());
  EXPECT_FALSE(frame.CurDilgTime()->isEnabled());
  EXPECT_TRUE(Key(Qt::Key_Q));
  EXPECT_EQ(frame.ActvPos().beginMs, 4200);
  EXPECT_EQ(m.fixed().GetDilgCount(), 10);
  EXPECT_EQ(timeChanged.size(), 3u);
}

TEST_F(ModiDilgFrame, AddOverAMarkedRangeAndDeleteWithUndo) {
  frame.mAudioDisplay_sigDisplayActvPosChanged(Pos(1, 1, 2650, 2950));
  frame.AddButton()->click();
  EXPECT_EQ(m.fixed().GetDilgCount(), 11);
  EXPECT_EQ(m.Dilg(2), std::make_pair(2650, 2950));
  ASSERT_EQ(mtrlChanged.size(), 1u);
  EXPECT_EQ(mtrlChanged.back().type, 0);
  EXPECT_EQ(mtrlChanged.back().dilgIndx, 2);
  EXPECT_EQ(frame.ActvPos().dilgIndx, 2);
  EXPECT_TRUE(frame.DelButton()->isEnabled());
  EXPECT_FALSE(frame.AddButton()->isEnabled());
  EXPECT_EQ(frame.GroupDilgTime()->To()->value(), 10);  // the last dialogue follows

  // A range whose middle lies inside a dialogue adds nothing.
  frame.mAudioDisplay_sigDisplayActvPosChanged(Pos(1, 3, 3900, 4400));
  frame.AddButton()->click();
  EXPECT_EQ(m.fixed().GetDilgCount(), 11);
  EXPECT_EQ(mtrlChanged.size(), 1u);

  frame.aSeekToActvDilgPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(2, m.fixed()), false);
  frame.DelButton()->click();
  EXPECT_EQ(m.fixed().GetDilgCount(), 10);
  ASSERT_EQ(mtrlChanged.size(), 2u);
  EXPECT_EQ(frame.ActvPos().type, 2);
  EXPECT_EQ(frame.ActvPos().beginMs, 2800);
  EXPECT_FALSE(frame.DelButton()->isEnabled());

  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.fixed().GetDilgCount(), 11);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.fixed().GetDilgCount(), 10);
  EXPECT_EQ(m.Dilg(2), std::make_pair(3000, 3600));
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(2), std::make_pair(2650, 2950));
}

TEST_F(ModiDilgFrame, AnAudioFileThatDoesNotOpen) {
  frame.iCloseMtrl();
  file.openError = 0x20000001;
  ASSERT_EQ(frame.iOpenMtrl(), 0);
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiDilg::kState_NoAudio);
  EXPECT_EQ(errors.boxes.size(), 1u);
  for (QButtonGroup* g : {frame.PlayGroup(), frame.SeekGroup(), frame.ChangeGroup()}) {
    for (QAbstractButton* b : g->buttons()) EXPECT_FALSE(b->isEnabled());
  }
  EXPECT_TRUE(Key(Qt::Key_Right));  // taken, nothing happens
  EXPECT_TRUE(selected.empty());
}

}  // namespace

namespace {

void Mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons buttons) {
  const QPointF at(x, w->height() / 2);
  QMouseEvent ev(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                 buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &ev);
}

// A range dragged over a gap on the waveform and added: the new dialogue has
// the dragged times, not those of the press alone.
TEST_F(ModiDilgFrame, AddsTheRangeDraggedOnTheWaveform) {
  frame.show();
  auto* draw = frame.AudioDisplay()->DrawWidget();
  ASSERT_TRUE(NmTest::WaitFor([&] { return draw->Columns() > 400 && draw->BeginMs() >= 0; }, 10000));
  // The strip takes a new size after it was opened: its areas and hits take
  // the scale at once, without a zoom step.
  frame.resize(1000, 400);
  ASSERT_TRUE(NmTest::WaitFor([&] { return draw->Columns() > 500; }, 10000));
  const int b = draw->BeginMs();
  const int s = draw->ScaleMs();
  // Away from the edges of dialogues 1 (to 2600) and 2 (from 3000).
  const int x1 = (2700 - b) / s;
  const int x2 = (2900 - b) / s;
  Mouse(draw, QEvent::MouseButtonPress, x1, Qt::LeftButton);
  Mouse(draw, QEvent::MouseMove, (x1 + x2) / 2, Qt::LeftButton);
  Mouse(draw, QEvent::MouseMove, x2, Qt::LeftButton);
  Mouse(draw, QEvent::MouseButtonRelease, x2, Qt::NoButton);
  EXPECT_EQ(frame.ActvPos().type, 1);
  EXPECT_EQ(frame.ActvPos().beginMs, b + x1 * s);
  EXPECT_EQ(frame.ActvPos().endMs, b + x2 * s);
  ASSERT_TRUE(frame.AddButton()->isEnabled());
  frame.AddButton()->click();
  ASSERT_EQ(m.fixed().GetDilgCount(), 11);
  EXPECT_EQ(m.Dilg(2), std::make_pair(b + x1 * s, b + x2 * s));
  // The thumbnail shows the new dialogue once the event loop comes round.
  auto* thumb = frame.AudioDisplay()->Thumbnail();
  EXPECT_TRUE(NmTest::WaitFor([&] { return thumb->DilgPart().Dilgs().size() == 11u; }, 10000));
  EXPECT_EQ(thumb->ActvPos().dilgIndx, frame.ActvPos().dilgIndx);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.fixed().GetDilgCount(), 10);
}

}  // namespace
