// The paragraph editor on the offscreen platform, its sound on the fake file
// player in test time: seeks, plays, 500 ms moves, adding, deleting and
// merging delimiters, automatic paragraphing with its question, each change
// undone and redone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <memory>
#include <vector>

#include "display/waveform/WDisplayAudioModiPrgp.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "modify/FModiPrgpInfo.h"
#include "modify/FPlayMtrlModiPrgp.h"
#include "modify/FPlayMtrlModiPrgpAutoPrgp.h"
#include "modify/FPlayMtrlModiPrgpBttns.h"
#include "modify/calc/CAutoPrgp.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "modify/tests/ModiFixture.h"
#include "playback/TPlaySoundModifyNew.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "uibase/HotkeyTable.h"

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using NmModiTest::CMtrl;
using NmPlayMtrlModi::NmChpt::CModiPrgpEdit;
using NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp;
using NmPlaySoundTest::CFakeFilePlayer;
using NmPlaySoundTest::CTimerDriver;

namespace {

// Builds an active-delimiter value from a type, a paragraph index and a time in ms.
SActvPrgpDlmt Dlmt(int type, int index, int ms) {
  SActvPrgpDlmt d;
  d.type = type;
  d.prgpIndx = index;
  d.ms = ms;
  return d;
}

class ModiPrgpFrame : public testing::Test {
 protected:
  static void SetUpTestSuite() { NmApp::CHotkeyTable::Build(); }

  // Records every selection, move and material-change signal in order. The question box is
  // replaced by a function that counts calls and returns answer.
  void Open(int count, int prgpCount) {
    m = std::make_unique<CMtrl>(count, prgpCount);
    ASSERT_TRUE(m->ok);
    file.lengthMs = m->fixed().GetAudioDurMs();
    frame.SetFilePlayerFactory([this] { return &file; });
    QObject::connect(&frame, &FPlayMtrlModiPrgp::sigActiveDlmtChanged,
                     [this](SActvPrgpDlmt d) { selected.push_back(d); });
    QObject::connect(&frame, &FPlayMtrlModiPrgp::sigDlmtTimeChanged,
                     [this](SActvPrgpDlmt d) { moved.push_back(d); });
    QObject::connect(&frame, &FPlayMtrlModiPrgp::sigMtrlChangedModiPrgp,
                     [this](SActvPrgpDlmt d) { changed.push_back(d); });
    frame.SetAskFunc([this](QWidget*) {
      ++asked;
      return answer;
    });
    frame.resize(900, 500);
    frame.SetMtrl(m->mtrl.get());
    frame.iActivate();
    ASSERT_EQ(frame.iOpenMtrl(), 0);
    // The timer driver runs the frame's player on the fixture's test clock.
    driver = std::make_unique<CTimerDriver>(frame.Player(), now);
  }
  // Closes the material before deactivating, the reverse of Open.
  void TearDown() override {
    frame.iCloseMtrl();
    frame.iDeActivate();
  }
  bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    // The key is handled inside the driver's Do, and its result is the handler's return value.
    return driver->Do([&] { return frame.ProcKeyPress(&ev); });
  }
  QToolButton* Bttn(int id) { return frame.Bttns()->Button(id); }

  std::unique_ptr<CMtrl> m;
  NmTest::CRecordingErrorSink errors;
  int now = 0;
  CFakeFilePlayer file{now};
  FPlayMtrlModiPrgp frame;
  std::unique_ptr<CTimerDriver> driver;
  std::vector<SActvPrgpDlmt> selected, moved, changed;
  int asked = 0;
  bool answer = true;
};

TEST_F(ModiPrgpFrame, SeeksPlaysAndMovesWithUndo) {
  // 12 dialogues in 4 paragraphs give 3 delimiters; the audio is 13000 ms long.
  Open(12, 4);
  const std::vector<int> dlmts = m->Dlmts();
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Stopped);
  // Add needs a new place chosen on the waveform, and 2 s play needs an active delimiter. Neither
  // exists yet.
  EXPECT_FALSE(Bttn(CModiPrgpEdit::kBttn_Add)->isEnabled());
  EXPECT_FALSE(Bttn(CModiPrgpEdit::kBttn_Play2s)->isEnabled());
  EXPECT_TRUE(Bttn(CModiPrgpEdit::kBttn_Auto)->isEnabled());
  EXPECT_EQ(Bttn(CModiPrgpEdit::kBttn_Play2s)->toolTip(),
            "Play 2s before and after the delimiter.  Hotkey: \"A\"");

  EXPECT_TRUE(Key(Qt::Key_End));  // 45: the last delimiter
  EXPECT_EQ(frame.ActvDlmt().type, 1);
  EXPECT_EQ(frame.ActvDlmt().prgpIndx, 2);
  EXPECT_EQ(frame.ActvDlmt().ms, dlmts[2]);
  // The info list shows row 3, one past the delimiter's index 2.
  EXPECT_EQ(frame.PrgpInfo()->ShownRow(), 3);
  EXPECT_TRUE(Key(Qt::Key_B));  // 47: next, not beyond the last
  EXPECT_EQ(frame.ActvDlmt().prgpIndx, 2);
  EXPECT_TRUE(Key(Qt::Key_Z));  // 46: previous
  EXPECT_EQ(frame.ActvDlmt().prgpIndx, 1);
  EXPECT_TRUE(Key(Qt::Key_Home));
  EXPECT_EQ(frame.ActvDlmt().prgpIndx, 0);
  // Four selection signals, one for each of the four keys pressed.
  EXPECT_EQ(selected.size(), 4u);
  EXPECT_TRUE(Bttn(CModiPrgpEdit::kBttn_Del)->isEnabled());

  // Plays around the delimiter; a seek while playing plays 1 s around the new one.
  EXPECT_TRUE(Key(Qt::Key_A));  // 48: +-2 s
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Playing);
  // A plays from 2 s before to 2 s after delimiter 0, so the player's end is its time plus 2000.
  EXPECT_EQ(file.EndMs(), dlmts[0] + 2000);
  EXPECT_TRUE(Key(Qt::Key_B));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Playing);
  // B while playing selects delimiter 1 and plays only 1 s around it.
  EXPECT_EQ(file.EndMs(), dlmts[1] + 1000);
  EXPECT_TRUE(Key(Qt::Key_Space));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Paused);
  EXPECT_TRUE(Key(Qt::Key_V));
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Stopped);
  EXPECT_TRUE(Key(Qt::Key_X));  // 10: to the end
  // Playing to the end sets no end time in the player, which reports -1.
  EXPECT_EQ(file.EndMs(), -1);
  // 20000 ms passes the 13000 ms audio, so playback stops by itself.
  driver->Advance(20000);
  EXPECT_EQ(frame.PlayState(), FPlayMtrlModiPrgp::kState_Stopped);

  // Q and W move delimiter 1 through the modification part.
  EXPECT_TRUE(Key(Qt::Key_Q));
  EXPECT_TRUE(Key(Qt::Key_Q));
  EXPECT_TRUE(Key(Qt::Key_W));
  // Two moves back and one forward leave delimiter 1 at 500 ms earlier, with one move signal per
  // key.
  EXPECT_EQ(m->Dlmts()[1], dlmts[1] - 500);
  EXPECT_EQ(frame.ActvDlmt().ms, dlmts[1] - 500);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(frame.PrgpInfo()->Model()->item(1, 2)->text(), QString::number(dlmts[1] - 500));
  // A single undo restores all three moves, so consecutive moves of one delimiter form one step; a
  // single redo brings back the net move.
  ASSERT_TRUE(m->Undo());
  EXPECT_EQ(m->Dlmts(), dlmts);
  ASSERT_TRUE(m->Redo());
  EXPECT_EQ(m->Dlmts()[1], dlmts[1] - 500);

  // The material's end is no delimiter: nothing there can be moved.
  int b = 0, e = 0;
  m->fixed().GetPrgpTimeRange(3, &b, &e);
  // The last paragraph's end yields a non-delimiter value of type 0, so there is nothing to move.
  frame.mAudioDisplay_sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::PrgpDlmtAt(e, m->fixed()));
  EXPECT_EQ(frame.ActvDlmt().type, 0);
  EXPECT_FALSE(Bttn(CModiPrgpEdit::kBttn_DlmtIncr)->isEnabled());
  EXPECT_TRUE(Key(Qt::Key_W));
  m->fixed().GetPrgpTimeRange(3, &b, &e);
  EXPECT_EQ(e, m->fixed().GetAudioDurMs());
  // W is still taken but leaves the material's end at the audio duration; E is not handled at all.
  EXPECT_FALSE(Key(Qt::Key_E));
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(ModiPrgpFrame, AddDeleteAndMergeWithUndo) {
  Open(12, 4);
  const std::vector<int> dlmts = m->Dlmts();
  // A click on the waveform inside paragraph 0 marks a new delimiter's place.
  frame.mAudioDisplay_sigDisplayActiveDlmtChanged(Dlmt(2, -1, 2800));
  EXPECT_TRUE(Bttn(CModiPrgpEdit::kBttn_Add)->isEnabled());
  EXPECT_FALSE(Bttn(CModiPrgpEdit::kBttn_Del)->isEnabled());
  Bttn(CModiPrgpEdit::kBttn_Add)->click();
  EXPECT_EQ(m->fixed().GetPrgpCount(), 5);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(frame.ActvDlmt().type, 1);
  EXPECT_EQ(frame.ActvDlmt().prgpIndx, 0);
  EXPECT_EQ(frame.ActvDlmt().ms, 2800);
  EXPECT_EQ(frame.PrgpInfo()->Model()->rowCount(), 5);
  // The new delimiter ends paragraph 0, and the list shows row 1, the paragraph that now starts
  // there.
  EXPECT_EQ(frame.PrgpInfo()->ShownRow(), 1);

  // Deleting it merges the two paragraphs; nothing stays selected.
  Bttn(CModiPrgpEdit::kBttn_Del)->click();
  EXPECT_EQ(m->fixed().GetPrgpCount(), 4);
  EXPECT_EQ(frame.ActvDlmt().type, 0);
  EXPECT_EQ(changed.size(), 2u);

  // Merging rows 2 and 3 in the list.
  auto* view = frame.PrgpInfo()->View();
  auto* model = frame.PrgpInfo()->Model();
  // Rows 2 and 3 are both selected as whole rows, so Merge joins those two paragraphs.
  view->selectionModel()->select(model->index(2, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  frame.PrgpInfo()->MergeButton()->click();
  EXPECT_EQ(m->fixed().GetPrgpCount(), 3);
  EXPECT_EQ(changed.size(), 3u);

  // Three undos reverse merge, delete and add in turn. One redo brings back the added delimiter.
  ASSERT_TRUE(m->Undo());
  ASSERT_TRUE(m->Undo());
  ASSERT_TRUE(m->Undo());
  EXPECT_EQ(m->Dlmts(), dlmts);
  ASSERT_TRUE(m->Redo());
  EXPECT_EQ(m->fixed().GetPrgpCount(), 5);
}

TEST_F(ModiPrgpFrame, AutomaticParagraphingAsksAndIsOneStep) {
  Open(100, 3);
  const std::vector<int> dlmts = m->Dlmts();
  int runs = 0;
  // The dialog picks the first grouping, 10 dialogues a paragraph, starts it, and reports whether
  // it was accepted.
  frame.SetRunDialogFunc([&runs](NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgpAutoPrgp& dlg) {
    ++runs;
    dlg.Combo()->setCurrentIndex(0);  // 10 dialogues a paragraph
    dlg.StartButton()->click();
    return dlg.result() == QDialog::Accepted;
  });
  // Declining the question stops the run before the dialog opens, so the delimiters stay as they
  // were.
  answer = false;
  Bttn(CModiPrgpEdit::kBttn_Auto)->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(m->Dlmts(), dlmts);

  answer = true;
  // The expected delimiters are computed from the unchanged material before the run.
  const std::vector<int> times = NmPlayMtrlModi::NmChpt::CAutoPrgp::CalcDlmtTimes(m->fixed(), 10);
  Bttn(CModiPrgpEdit::kBttn_Auto)->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(m->Dlmts(), times);
  // The whole automatic run emits one change signal, and one undo reverses it.
  EXPECT_EQ(changed.size(), 1u);
  EXPECT_EQ(frame.PrgpInfo()->Model()->rowCount(), static_cast<int>(times.size()) + 1);
  ASSERT_TRUE(m->Undo());
  EXPECT_EQ(m->Dlmts(), dlmts);

  // A single paragraph: no question. Cancel changes nothing.
  m->modify().MergePrgp(0, 2);
  // The material was merged to one paragraph behind the frame's back, so the frame is reloaded
  // before the button is used.
  frame.ReloadAt(SActvPrgpDlmt());
  frame.SetRunDialogFunc([&runs](NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgpAutoPrgp& dlg) {
    ++runs;
    dlg.CancelButton()->click();
    return dlg.result() == QDialog::Accepted;
  });
  // With a single paragraph nothing would be lost, so no question is asked. Cancel in the dialog
  // leaves one paragraph.
  Bttn(CModiPrgpEdit::kBttn_Auto)->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(m->fixed().GetPrgpCount(), 1);
}

}  // namespace
