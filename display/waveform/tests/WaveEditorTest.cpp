// The two waveform editors on the offscreen platform, over a spoken material:
// edge drags, new selections and clicks in the dialogue editor, delimiter
// drags and new-delimiter clicks in the paragraph editor, each change through
// the modification part with undo and redo; the looks of the columns, the
// peaks filling in from the background, a lost button release, following
// playback, and a material whose audio is missing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "display/thumbnail/WThumbnailModiDilg.h"
#include "display/waveform/CDrawAudioPictures.h"
#include "display/waveform/FAudioTimeScale.h"
#include "display/waveform/FDrawAudioModiDilg.h"
#include "display/waveform/FDrawAudioModiPrgp.h"
#include "display/waveform/WDisplayAudioModiDilg.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using NmDisplayAudio::NmComm::FDrawAudioModiBase;
using NmDisplayAudio::NmDilg::FDrawAudioModiDilg;
using NmDisplayAudio::NmDilg::WDisplayAudioModiDilg;
using NmDisplayAudio::NmPrgp::FDrawAudioModiPrgp;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

// The values a signal carried, in order.
template <typename T>
struct SRecorder {
  std::vector<T> values;
  template <typename Sender, typename Signal>
  SRecorder(Sender* sender, Signal signal) {
    QObject::connect(sender, signal, [this](T v) { values.push_back(v); });
  }
  int count() const { return static_cast<int>(values.size()); }
  const T& last() const { return values.back(); }
  void clear() { values.clear(); }
};

void Mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) {
  const QPointF at(x + 0.5, 40);
  QMouseEvent ev(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}
void Press(QWidget* w, int x) { Mouse(w, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton); }
void Drag(QWidget* w, int x) { Mouse(w, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
void Hover(QWidget* w, int x) { Mouse(w, QEvent::MouseMove, x, Qt::NoButton, Qt::NoButton); }
void Release(QWidget* w, int x) { Mouse(w, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton); }

// Eight dialogues i at 1000 + 1000 i to 1600 + 1000 i ms over about 10 s of
// speech, two paragraphs. At S = 10 in a strip of 600 columns from B = 0,
// dialogue i covers the columns 100 + 100 i to 160 + 100 i.
class WaveEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NmDll::NmAudioDll::CAudioDllWrapper::Intf() ||
                NmDll::NmAudioDll::CAudioDllWrapper::Initialize(NmTest::AppDir() + "/Quorvel.so") == 0);
    FDrawAudioModiBase::SetPeakFolder(m_Dir.filePath("peaks") + "/");
    const QString path = NmTestMtrl::MakeTextMtrl(m_Dir.path(), "m", 8, 2);
    ASSERT_FALSE(path.isEmpty());
    if (withAudio) {
      ASSERT_FALSE(NmTest::MakeSpeech(m_Dir.path(), "m", NmTest::DefaultSpeechText()).isEmpty());
    }
    m_Mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(m_Mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    ASSERT_EQ(m_Mtrl->GetFixed()->SetAudioDurMs(9000), 0);
  }
  template <typename W>
  void Open(W& w) {
    w.resize(600, 120);
    w.show();
    w.SetMtrl(m_Mtrl.get());
    w.SetScale(10);
    w.OpenMtrl();
    ASSERT_TRUE(NmTest::WaitFor([&] { return w.WaveComplete() && w.PeakProgress() == 100; }));
  }
  int Begin(int i) const { return m_Mtrl->GetFixed()->getDilgBeginMs(i); }
  int End(int i) const { return m_Mtrl->GetFixed()->getDilgEndMs(i); }
  int Undo() {
    bool more = false;
    int ms = -1;
    return m_Mtrl->GetModify()->Undo(&more, &ms);
  }
  int Redo() {
    bool more = false;
    int ms = -1;
    return m_Mtrl->GetModify()->Redo(&more, &ms);
  }
  // The background of the look shown at column x, read from a row that the
  // waveform, marks and captions leave free.
  static QColor Background(const FDrawAudioModiDilg& w, int x) {
    const QImage image = w.DisplayPixmap().toImage();
    const auto& wave = w.Areas().Wave();
    for (int y = 20; y < image.height() - 20; ++y)
      if (y < wave.Top()[static_cast<size_t>(x)] || y > wave.Bottom()[static_cast<size_t>(x)])
        return image.pixelColor(x, y);
    return QColor();
  }

  bool withAudio = true;
  QTemporaryDir m_Dir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Mtrl;
};

TEST_F(WaveEditorTest, DraggingAnEdgeWritesTheTimeAndUndoTakesTheGestureBack) {
  FDrawAudioModiDilg w;
  Open(w);
  SRecorder<SActvModiDilgPos> times(&w, &FDrawAudioModiDilg::sigDrawDilgTimeChanged);
  Press(&w, 160);  // the end of dialogue 0
  EXPECT_EQ(w.DragMode(), FDrawAudioModiDilg::kDrag_End);
  Drag(&w, 170);
  Drag(&w, 180);
  Release(&w, 180);
  EXPECT_EQ(End(0), 1800);
  ASSERT_GE(times.count(), 2);
  const auto last = times.last();
  EXPECT_EQ(last.dilgIndx, 0);
  EXPECT_EQ(last.endMs, 1800);
  EXPECT_EQ(w.DragMode(), FDrawAudioModiDilg::kDrag_None);

  // A begin dragged past the end: they change places and the drag goes on
  // with the edge under the pointer.
  Press(&w, 200);  // the begin of dialogue 1 (2000 to 2600)
  Drag(&w, 270);
  Drag(&w, 285);
  Release(&w, 285);
  EXPECT_EQ(Begin(1), 2600);
  EXPECT_EQ(End(1), 2850);

  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(Begin(1), 2000);
  EXPECT_EQ(End(1), 2600);
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(End(0), 1600);
  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(End(0), 1800);
}

TEST_F(WaveEditorTest, AGapTakesANewSelectionOrAClickedTime) {
  FDrawAudioModiDilg w;
  Open(w);
  SRecorder<SActvModiDilgPos> actv(&w, &FDrawAudioModiDilg::sigDrawActvPosChanged);
  Press(&w, 266);
  Drag(&w, 296);
  Release(&w, 296);
  EXPECT_TRUE(w.HasNewSel());
  EXPECT_EQ(w.ActvPos().type, NmGlblDef::NmModiDilg::ModiDilgNew);
  EXPECT_EQ(w.ActvPos().beginMs, 2660);
  EXPECT_EQ(w.ActvPos().endMs, 2960);
  EXPECT_EQ(w.ActvPos().dilgIndx, 1);
  EXPECT_EQ(End(1), 2600);  // nothing written
  EXPECT_EQ(Begin(2), 3000);
  // Looks: the new selection is active, dialogue 0 a dialogue, gaps grey.
  EXPECT_EQ(Background(w, 281), QColor(232, 232, 232));
  EXPECT_EQ(Background(w, 130), QColor(200, 200, 200));
  EXPECT_EQ(Background(w, 180), QColor(160, 160, 160));

  // A resize draws the waveform again in the new pictures.
  const auto hasWave = [&w](int x) {
    const QImage image = w.DisplayPixmap().toImage();
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) == QColor(87, 166, 82)) return true;
    return false;
  };
  ASSERT_TRUE(hasWave(130));
  w.resize(640, 110);
  EXPECT_TRUE(hasWave(130));

  // Pressing inside dialogue 2 makes it active.
  Press(&w, 330);
  Release(&w, 330);
  EXPECT_EQ(w.ActvPos().type, NmGlblDef::NmModiDilg::ModiDilgExist);
  EXPECT_EQ(w.ActvPos().dilgIndx, 2);
  EXPECT_EQ(Background(w, 330), QColor(232, 232, 232));

  // A click in a gap without moving: the time there, no selection.
  actv.clear();
  Press(&w, 480);
  Release(&w, 480);
  EXPECT_FALSE(w.HasNewSel());
  EXPECT_EQ(w.ActvPos().type, NmGlblDef::NmModiDilg::ModiDilgTimePos);
  EXPECT_EQ(w.ActvPos().beginMs, 4800);
  EXPECT_EQ(w.ActvPos().endMs, 4800);
  ASSERT_EQ(actv.count(), 2);
  EXPECT_EQ(actv.last().type, NmGlblDef::NmModiDilg::ModiDilgTimePos);
}

TEST_F(WaveEditorTest, AMoveWithoutTheButtonEndsADragWhoseReleaseWasLost) {
  FDrawAudioModiDilg w;
  Open(w);
  Press(&w, 160);
  Drag(&w, 170);
  Hover(&w, 175);  // the release went elsewhere
  EXPECT_EQ(w.DragMode(), FDrawAudioModiDilg::kDrag_None);
  Hover(&w, 300);
  EXPECT_EQ(End(0), 1750);
}

TEST_F(WaveEditorTest, DelimitersAreSelectedDraggedAndMarkedNew) {
  FDrawAudioModiPrgp w;
  Open(w);
  int dlmt = -1;
  ASSERT_EQ(m_Mtrl->GetModify()->getPrgpEndMs(0, &dlmt), 0);
  const int x = dlmt / 10;
  SRecorder<SActvPrgpDlmt> actv(&w, &FDrawAudioModiPrgp::sigDrawActiveDlmtChanged);
  SRecorder<SActvPrgpDlmt> times(&w, &FDrawAudioModiPrgp::sigDrawPrgpDlmtTimeChanged);
  Press(&w, x + 2);
  ASSERT_EQ(actv.count(), 1);
  EXPECT_EQ(actv.last().type, NmGlblDef::NmModiPrgp::PrgpDlmtExist);
  EXPECT_EQ(actv.last().prgpIndx, 0);
  Drag(&w, x + 12);
  Release(&w, x + 12);
  int moved = -1;
  m_Mtrl->GetModify()->getPrgpEndMs(0, &moved);
  EXPECT_EQ(moved, (x + 12) * 10);
  EXPECT_GE(times.count(), 1);
  EXPECT_EQ(w.GetActvDlmt().ms, moved);
  EXPECT_EQ(Undo(), 0);
  m_Mtrl->GetModify()->getPrgpEndMs(0, &moved);
  EXPECT_EQ(moved, dlmt);

  // Elsewhere: the place of a new delimiter, with the paragraph before it.
  Press(&w, 150);
  Release(&w, 150);
  EXPECT_TRUE(w.HasNewDlmt());
  EXPECT_EQ(w.NewDlmtMs(), 1500);
  EXPECT_EQ(w.GetActvDlmt().type, NmGlblDef::NmModiPrgp::PrgpDlmtNew);
  EXPECT_EQ(w.GetActvDlmt().prgpIndx, NmGlblDef::NmModiPrgp::PrgpDlmtAt(1500, *m_Mtrl->GetFixed()).prgpIndx);
  ASSERT_EQ(w.Dlmts().Marks().size(), 2u);  // the existing one and the new one
}

TEST_F(WaveEditorTest, TheCompositeFollowsPlaybackAndTellsTheRulerAndTheThumbnail) {
  WDisplayAudioModiDilg editor;
  editor.resize(700, 160);
  editor.show();
  editor.SetMtrl(m_Mtrl.get());
  editor.OpenMtrl();
  ASSERT_TRUE(NmTest::WaitFor([&] { return editor.DrawWidget()->WaveComplete(); }));
  const int columns = editor.DrawWidget()->Columns();
  ASSERT_GT(columns, 0);
  EXPECT_EQ(editor.ScaleMs(), 10);  // the slider starts at 50
  editor.SetActvPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(3, *m_Mtrl->GetFixed()));
  SActvModiDilgPos pos;
  EXPECT_EQ(editor.GetActvPos(&pos), 0);
  EXPECT_EQ(pos.dilgIndx, 3);
  EXPECT_EQ(editor.Thumbnail()->ActvPos().dilgIndx, 3);
  editor.SetActvPos({NmGlblDef::NmModiDilg::ModiDilgTimePos, 2, 2800, 2800});
  EXPECT_EQ(editor.GetActvPos(&pos), -1);
  EXPECT_EQ(pos.beginMs, 0);

  // Zoomed in, playback beyond the window pages the strip.
  editor.mSliderTimeScale_valueChanged(20);
  EXPECT_EQ(editor.ScaleMs(), 5);
  editor.PlayTo(WDisplayAudioModiDilg::kPlayTo_Start, 0);
  const int before = editor.BeginMs();
  const int beyond = before + 5 * columns + 700;
  editor.PlayTo(WDisplayAudioModiDilg::kPlayTo_Pos, beyond);
  const int after = editor.DrawWidget()->BeginMs();
  EXPECT_GT(after, before);
  EXPECT_LE(after, beyond);
  EXPECT_GE(after + 5 * columns, beyond);
  EXPECT_EQ(editor.TimeScale()->BeginMs(), editor.DrawWidget()->BeginMs());
  EXPECT_EQ(editor.Thumbnail()->WindowPart().BeginMs(), editor.DrawWidget()->BeginMs());
}

// The 9000 ms material fits a strip of 2000 columns at S = 5 but not one of
// 400 at S = 10: each size change takes the scale of the zoom rule, and the
// strip's areas and hits follow it.
TEST_F(WaveEditorTest, AResizeTakesTheScaleOfTheZoomRuleAtTheNewWidth) {
  WDisplayAudioModiDilg editor;
  editor.resize(450, 160);
  editor.show();
  editor.SetMtrl(m_Mtrl.get());
  editor.OpenMtrl();
  FDrawAudioModiDilg* draw = editor.DrawWidget();
  ASSERT_TRUE(NmTest::WaitFor([&] { return draw->WaveComplete(); }));
  EXPECT_EQ(editor.ScaleMs(), 10);
  for (const int width : {2050, 450, 1337}) {
    editor.resize(width, 160);
    QCoreApplication::processEvents();
    const int columns = draw->Columns();
    ASSERT_GT(columns, 0);
    const int expected = 9000 < columns * 10 ? 9000 / columns + 1 : 10;
    SCOPED_TRACE(width);
    EXPECT_EQ(editor.ScaleMs(), expected);
    EXPECT_EQ(draw->ScaleMs(), expected);
    EXPECT_EQ(editor.TimeScale()->ScaleMs(), expected);
    // Dialogue 0 (1000..1600 ms) is hit at its middle column.
    const int b = draw->BeginMs();
    const int mid = (1300 - b) / expected;
    if (mid >= 0 && mid < columns) {
      EXPECT_EQ(draw->Areas().HitTest(mid).dilgIndx, 0);
    }
  }
}

class WaveEditorNoAudioTest : public WaveEditorTest {
 protected:
  void SetUp() override {
    withAudio = false;
    WaveEditorTest::SetUp();
  }
};

TEST_F(WaveEditorNoAudioTest, AMissingAudioFileShowsTheDialoguesOverAnEmptyWaveform) {
  FDrawAudioModiDilg w;
  w.resize(600, 120);
  w.show();
  w.SetMtrl(m_Mtrl.get());
  w.SetScale(10);
  EXPECT_NE(w.OpenMtrl(), 0);
  EXPECT_TRUE(w.IsOpened());
  EXPECT_FALSE(w.DisplayPixmap().isNull());
  EXPECT_EQ(Background(w, 130), QColor(200, 200, 200));
  Press(&w, 160);
  Drag(&w, 175);
  Release(&w, 175);
  EXPECT_EQ(End(0), 1750);
}

}  // namespace
