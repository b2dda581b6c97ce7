// The modification mode on the offscreen platform, the editors' sound on the
// fake file player: a learner's run over both pages with undo, redo and save,
// the questions before changes are lost, the keys, and saving into a folder
// that became read-only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <tuple>
#include <vector>

#include "display/script/TDilgItemModi.h"
#include "display/script/WDrawMtrlLrnDilg.h"
#include "display/script/WDrawMtrlModiPrgp.h"
#include "display/script/WDrawMtrlModify.h"
#include "display/script/WDrawScriptModi.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "lrnmode/TLrnModeListen.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "modify/FPlayMtrlModiDilg.h"
#include "modify/FPlayMtrlModiPrgp.h"
#include "modify/FPlayMtrlModiPrgpBttns.h"
#include "modify/ModiBoxes.h"
#include "modify/TLrnModeModiDilg.h"
#include "modify/TLrnModeModiPrgp.h"
#include "modify/TModeModiContainer.h"
#include "modify/calc/CModiDilgEdit.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "settings/ISetting.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"

namespace {

using NmLrnMode::TModeModiContainer;
using NmLrnMode::NmModify::TLrnModeModiDilg;
using NmLrnMode::NmModify::TLrnModeModiPrgp;
using NmPlayMtrlModi::NmChpt::CModiPrgpEdit;
using NmPlayMtrlModi::NmDilg::CModiDilgEdit;
using NmPlaySoundTest::CFakeFilePlayer;
using UIDrawMtrl::UiDrawScriptModi::CDilgItemBase;
using UIDrawMtrl::UiDrawScriptModi::TDilgItemArrow;

// Every dialogue of a material (times, texts, bitmap numbers) and the
// paragraphs' dialogue ranges.
using Dilg = std::tuple<int, int, QString, QString, int, int>;
// Comparing two snapshots checks both vectors element by element and in order, so a dialogue
// moved, added or re-paired, or a paragraph split or merged, makes them differ.
struct SMtrlDump {
  std::vector<Dilg> dilgs;
  std::vector<std::tuple<int, int, int>> prgps;  // first, last, end ms
  bool operator==(const SMtrlDump& o) const { return dilgs == o.dilgs && prgps == o.prgps; }
  bool operator!=(const SMtrlDump& o) const { return !(*this == o); }
};

// Reads times and texts through the fixed interface, and bitmap numbers and paragraph ends through
// the modify interface. A dump of the live material and a dump of a fresh load from disk can then
// be compared directly.
SMtrlDump Dump(NmMtrlInfo::IMtrlInfo* mtrl) {
  SMtrlDump d;
  NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoModify* m = mtrl->GetModify();
  for (int i = 0; i < f->GetDilgCount(); ++i)
    d.dilgs.emplace_back(f->getDilgBeginMs(i), f->getDilgEndMs(i), f->getDilgOrigTxt(i), f->getDilgTranTxt(i),
                         m->getDilgOrigBitmapIndx(i), m->getDilgTranBitmapIndx(i));
  for (int p = 0; p < f->GetPrgpCount(); ++p) {
    int first = -1, last = -1, end = -1;
    // If the range call does not fill them, first and last stay -1. The dump then still differs
    // from a material that has a real range.
    f->GetPrgpDilgRange(p, &first, &last);
    m->getPrgpEndMs(p, &end);
    d.prgps.emplace_back(first, last, end);
  }
  return d;
}

// Puts itself in place as the mode's question boxes on construction and takes itself out on
// destruction. So it must outlive every page that can ask a question.
class CBoxes : public NmLrnMode::IModiBoxes {
 public:
  CBoxes() { NmLrnMode::SetModiBoxes(this); }
  ~CBoxes() override { NmLrnMode::SetModiBoxes(nullptr); }
  // Counts each Save question and returns the answer the test set beforehand: true stands for the
  // learner choosing Save, false for Cancel.
  bool AskSaveChanged(QWidget*) override {
    ++askedSave;
    return save;
  }
  bool AskReload(QWidget*) override {
    ++askedReload;
    return reload;
  }
  int askedSave = 0, askedReload = 0;
  bool save = true, reload = true;
};

class ModiModeTest : public testing::Test {
 protected:
  // The hotkey table is built once, before any page exists. The tooltips and key handling checked
  // below read it.
  static void SetUpTestSuite() { NmApp::CHotkeyTable::Build(); }

  // Makes a text material with the "mha" history extension in the folder, loads it, and opens it
  // in a fresh modification mode shown at 1100 by 900.
  void Open(const QString& folder, int count, int prgpCount) {
    mPath = NmTestMtrl::MakeTextMtrl(folder, "m", count, prgpCount, "mha");
    ASSERT_FALSE(mPath.isEmpty());
    mMtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mMtrl->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
    // Saving right after loading means the files on disk already match the loaded material before
    // any edit is made.
    ASSERT_EQ(mMtrl->SaveMtrl(), 0);
    // The fake player's length follows the material's audio, so playing to the end stops where the
    // material ends.
    file.lengthMs = mMtrl->GetFixed()->GetAudioDurMs();
    mSetting = NmSetting::CreateSetting();
    mMode = std::make_unique<TModeModiContainer>();
    // Every page of the mode gets the fixture's one fake player.
    mMode->SetFilePlayerFactory([this] { return &file; });
    mMode->SetMtrl(mMtrl.get());
    mMode->SetSetting(mSetting.get());
    mMode->resize(1100, 900);
    mMode->show();
    mMode->Activate();
    // Clicks are mapped from scene coordinates. They only land on the right items once layout has
    // given the view a real height.
    ASSERT_TRUE(NmTest::WaitFor([this] { return Dilgs()->DrawView()->View()->height() > 200; }));
  }
  // Deactivates before destroying the mode, and destroys the mode before the material, which the
  // mode holds only as a raw pointer.
  void TearDown() override {
    if (mMode) mMode->DeActivate();
    mMode.reset();
    mMtrl.reset();
  }

  TLrnModeModiDilg* Dilgs() const { return mMode->DilgPage(); }
  TLrnModeModiPrgp* Prgps() const { return mMode->PrgpPage(); }
  UIDrawMtrl::UiDrawScriptModi::WDrawScriptModi* Scene() const { return Dilgs()->DrawView()->Scene(); }
  QWidget* Viewport() const { return Dilgs()->DrawView()->View()->viewport(); }
  QPoint At(const QPointF& p) const { return Dilgs()->DrawView()->View()->mapFromScene(p); }
  // Sends a press with the left button held, then a release with no button held. Both are
  // delivered synchronously, so the click has taken effect on return.
  static void Click(QWidget* w, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent ev(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(w, &ev);
    }
  }
  // Routes the key through the container, as the application does, and returns whether the mode
  // handled it.
  bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    return mMode->KeyPress(&ev);
  }
  // Buttons Undo, Redo, Reload, Save of a page.
  static std::vector<bool> Bttns(NmLrnMode::TModeModiBase* page) {
    // The order Undo, Redo, Reload, Save is the order the tests' expected vectors use.
    return {page->BttnUndo()->isEnabled(), page->BttnRedo()->isEnabled(), page->BttnReload()->isEnabled(),
            page->BttnSave()->isEnabled()};
  }
  // Does nothing unless VP_ARTIFACT_DIR is set. When it is, the widget's picture is written there
  // as name.png.
  static void SaveArtifact(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("VP_ARTIFACT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png"));
  }
  // Selects dialogue i by a click on its target half.
  void ClickDilg(int i) {
    // Half(i, 1) is the item the test clicks to select dialogue i. It must exist, or the click
    // would go nowhere.
    CDilgItemBase* half = Scene()->Half(i, 1);
    ASSERT_NE(half, nullptr);
    Click(Viewport(), At(half->Item()->sceneBoundingRect().center()));
  }
  // Timing: dialogue i's end 500 ms later.
  void LengthenDilg(int i) {
    ClickDilg(i);
    ASSERT_EQ(Dilgs()->ActvPos().dilgIndx, i);
    // The end-increase change adds 500 ms to the selected dialogue's end. The first test checks
    // this on dialogue 3.
    Dilgs()->PlayFrame()->ChangeGroup()->button(CModiDilgEdit::kChange_EndIncr)->click();
  }
  // Re-pairing: the connection of dialogue i is deleted (its lines part).
  void PartDilg(int i) {
    // Connect mode is needed to select an arrow. Select mode is restored afterwards, so later
    // clicks pick dialogues again.
    Dilgs()->DrawView()->BttnConnect()->click();
    ASSERT_NE(Scene()->Half(i, 1), nullptr);
    TDilgItemArrow* arrow = Scene()->Half(i, 1)->Link();
    ASSERT_NE(arrow, nullptr);
    // A click at the middle of the arrow's line selects the link between the two halves. Deleting
    // it splits one dialogue into two, raising the dialogue count by one.
    Click(Viewport(), At(arrow->line().center()));
    ASSERT_TRUE(arrow->isSelected());
    Dilgs()->DrawView()->BttnDelConnect()->click();
    Dilgs()->DrawView()->BttnSeleDilg()->click();
  }
  // Paragraphing: a new delimiter before dialogue i.
  void SplitAt(int i) {
    // A click on the waveform between dialogues i - 1 and i.
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt d;
    d.type = NmGlblDef::NmModiPrgp::PrgpDlmtNew;
    // With dialogue i ending at 600 + 1000 i and dialogue i + 1... rather, dialogue i - 1 ending
    // at 600 + 1000 i and dialogue i beginning at 1000 + 1000 i, this lands in the gap. For i = 2
    // that is 2800, between 2600 and 3000.
    d.ms = 800 + 1000 * i;
    // The slot is called directly, in place of a waveform click. The Add button then inserts the
    // delimiter at d.ms.
    Prgps()->PlayFrame()->mAudioDisplay_sigDisplayActiveDlmtChanged(d);
    Prgps()->PlayFrame()->Bttns()->Button(CModiPrgpEdit::kBttn_Add)->click();
  }
  void Undo(NmLrnMode::TModeModiBase* page) { page->BttnUndo()->click(); }

  QTemporaryDir mDir;
  QString mPath;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
  std::unique_ptr<NmSetting::ISetting> mSetting;
  // now must be declared before file, because file is constructed with a reference to it.
  int now = 0;
  CFakeFilePlayer file{now};
  // boxes is declared before mMode, so it is destroyed after it. No page can ask a question
  // through an unregistered box.
  CBoxes boxes;
  NmTest::CRecordingErrorSink errors;
  // Declared last, so it is destroyed first among the fixture's members, ahead of the player, the
  // boxes and the error sink it uses.
  std::unique_ptr<TModeModiContainer> mMode;
};

TEST_F(ModiModeTest, LearnerTimesRepairsAndParagraphsUndoesAllRedoesAndSaves) {
  Open(mDir.path(), 14, 2);
  const SMtrlDump original = Dump(mMtrl.get());
  EXPECT_EQ(mMode->TabBar()->tabText(0), "Dialogue");
  EXPECT_EQ(mMode->TabBar()->tabText(1), "Paragraphing");
  // With no change yet, Undo, Redo, Reload and Save are all disabled.
  EXPECT_EQ(Bttns(Dilgs()), std::vector<bool>(4, false));
  EXPECT_EQ(Dilgs()->BttnSave()->toolTip(), "Save to hard disk.  Hotkey: \"Ctrl+S\"");

  // The dialogue page: a time and a pairing.
  LengthenDilg(3);
  EXPECT_TRUE(Dilgs()->IsChanged());
  // One change enables Undo, Reload and Save; Redo stays off until something is undone.
  EXPECT_EQ(Bttns(Dilgs()), (std::vector<bool>{true, false, true, true}));
  const SMtrlDump timed = Dump(mMtrl.get());
  EXPECT_EQ(std::get<1>(timed.dilgs[3]), std::get<1>(original.dilgs[3]) + 500);
  PartDilg(6);
  const SMtrlDump paired = Dump(mMtrl.get());
  // Parting dialogue 6 turns one dialogue into two, so there is one more dialogue than before.
  ASSERT_EQ(paired.dilgs.size(), original.dilgs.size() + 1);
  SaveArtifact(mMode.get(), "modify-dialogue-page");

  // Undo all: the original, nothing left to save; redo all.
  Undo(Dilgs());
  EXPECT_EQ(Dump(mMtrl.get()), timed);
  // Halfway through the history both Undo and Redo are enabled.
  EXPECT_EQ(Bttns(Dilgs()), (std::vector<bool>{true, true, true, true}));
  Undo(Dilgs());
  EXPECT_EQ(Dump(mMtrl.get()), original);
  EXPECT_FALSE(Dilgs()->IsChanged());
  // Undoing every step clears the changed state. Only Redo stays enabled, and Reload and Save go
  // off with it.
  EXPECT_EQ(Bttns(Dilgs()), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(Key(Qt::Key_Y, Qt::ControlModifier));  // hotkey 39: Redo
  EXPECT_EQ(Dump(mMtrl.get()), timed);
  Dilgs()->BttnRedo()->click();
  EXPECT_EQ(Dump(mMtrl.get()), paired);
  EXPECT_EQ(Bttns(Dilgs()), (std::vector<bool>{true, false, true, true}));

  // To the paragraphing page: the changes are saved first, the place is kept.
  const int place = Dilgs()->GetCurPosMs();
  // Leaving a page with changes asks whether to save. boxes.save is true, so the edits are written
  // before the paragraphing page shows.
  mMode->TabBar()->setCurrentIndex(TModeModiContainer::kPage_Prgp);
  EXPECT_EQ(boxes.askedSave, 1);
  EXPECT_EQ(mMode->CurPage(), Prgps());
  EXPECT_TRUE(Prgps()->isVisibleTo(mMode.get()));
  EXPECT_FALSE(Dilgs()->isVisibleTo(mMode.get()));
  // The paragraphing page starts at the same position in ms that the dialogue page had.
  EXPECT_EQ(Prgps()->GetCurPosMs(), place);
  {
    // A separate load from disk shows that the tab switch really wrote the re-paired material.
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> disk(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(disk->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
    EXPECT_EQ(Dump(disk.get()), paired);
  }

  SplitAt(2);
  EXPECT_TRUE(Prgps()->IsChanged());
  const SMtrlDump split = Dump(mMtrl.get());
  // The split adds exactly one paragraph.
  ASSERT_EQ(split.prgps.size(), paired.prgps.size() + 1);
  SaveArtifact(mMode.get(), "modify-paragraphing-page");
  EXPECT_TRUE(Key(Qt::Key_Z, Qt::ControlModifier));  // hotkey 38: Undo
  EXPECT_EQ(Dump(mMtrl.get()), paired);
  // The save made at the tab switch is the baseline. Undoing back to it leaves the page unchanged.
  EXPECT_FALSE(Prgps()->IsChanged());
  Prgps()->BttnRedo()->click();
  EXPECT_EQ(Dump(mMtrl.get()), split);
  EXPECT_TRUE(Key(Qt::Key_S, Qt::ControlModifier));  // hotkey 40: Save
  EXPECT_FALSE(Prgps()->IsChanged());
  // After Save nothing is left to undo, redo, reload or save on this page.
  EXPECT_EQ(Bttns(Prgps()), std::vector<bool>(4, false));
  EXPECT_TRUE(errors.boxes.empty());

  // Leaving asks nothing now; the material read again holds every change.
  mMode->DeActivate();
  // Everything is saved, so deactivating asks no further question and the count stays at the one
  // from the tab switch.
  EXPECT_EQ(boxes.askedSave, 1);
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> disk(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(disk->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  EXPECT_EQ(Dump(disk.get()), split);
  int pos = -1;
  mMtrl->GetHist()->GetLrnLastPos(3, &pos);  // kept for the next save
  EXPECT_EQ(pos, Prgps()->ActvDlmt().ms);

  // Intensive listening on the material read again lays out every dialogue.
  mMode.reset();
  mMtrl.reset();
  NmLrnMode::TLrnModeListen listen;
  listen.SetFilePlayerFactory([this] { return &file; });
  listen.SetMtrl(disk.get());
  listen.SetSetting(mSetting.get());
  listen.resize(900, 700);
  listen.show();
  listen.Activate();
  // The layout counts one entry per saved dialogue, including the one made by parting.
  EXPECT_EQ(listen.DrawDilg()->Layout().DilgCount(), static_cast<int>(split.dilgs.size()));
  EXPECT_EQ(disk->GetFixed()->GetPrgpCount(), static_cast<int>(split.prgps.size()));
  listen.DeActivate();
}

TEST_F(ModiModeTest, QuestionsBeforeChangesAreLost) {
  Open(mDir.path(), 9, 1);
  const SMtrlDump original = Dump(mMtrl.get());
  // Reload without changes asks nothing.
  Dilgs()->mBttnReload_Clicked();
  EXPECT_EQ(boxes.askedReload, 0);

  LengthenDilg(2);
  const SMtrlDump timed = Dump(mMtrl.get());
  // Declining the reload question keeps the edit in memory and the page still changed.
  boxes.reload = false;
  Dilgs()->BttnReload()->click();
  EXPECT_EQ(boxes.askedReload, 1);
  EXPECT_EQ(Dump(mMtrl.get()), timed);
  EXPECT_TRUE(Dilgs()->IsChanged());
  boxes.reload = true;
  // Accepting re-reads the files and drops the edit. Every button is off again.
  Dilgs()->BttnReload()->click();
  EXPECT_EQ(Dump(mMtrl.get()), original);
  EXPECT_FALSE(Dilgs()->IsChanged());
  EXPECT_EQ(Bttns(Dilgs()), std::vector<bool>(4, false));

  // Cancel on closing drops the changes by reading the files again.
  LengthenDilg(4);
  // Cancel at the Save question on closing discards the edit by reading the files again, then
  // closes the pages.
  boxes.save = false;
  mMode->CloseMtrl();
  EXPECT_EQ(boxes.askedSave, 1);
  EXPECT_EQ(Dump(mMtrl.get()), original);
  EXPECT_FALSE(Dilgs()->IsOpened());
  // Closing a page that is already closed returns -1.
  EXPECT_EQ(Dilgs()->CloseMtrl(), -1);
  mMode->OpenMtrl();
  EXPECT_TRUE(Dilgs()->IsOpened());

  // Keys the editor or the panel take never reach Undo.
  LengthenDilg(5);
  // After one timing change, Ctrl+Z through the container undoes it and returns the material to
  // the files' state.
  EXPECT_TRUE(Key(Qt::Key_Z, Qt::ControlModifier));
  EXPECT_EQ(Dump(mMtrl.get()), original);
}

TEST_F(ModiModeTest, SaveIntoAFolderThatBecameReadOnlyKeepsTheEditsUnsaved) {
  // A small mounted disk is used so it can be made read-only. Without mount rights the test is
  // skipped with the reason the disk reports.
  NmTestDisk::CSmallDisk disk(mDir.path() + "/disk", 4096);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  Open(disk.Folder(), 11, 2);
  LengthenDilg(3);
  const SMtrlDump edited = Dump(mMtrl.get());
  ASSERT_TRUE(disk.MakeReadOnly());

  // The failed save shows one error box titled "Error". The edit, the changed state and the
  // buttons stay exactly as before the click.
  Dilgs()->BttnSave()->click();
  ASSERT_EQ(errors.boxes.size(), 1u);
  EXPECT_EQ(errors.boxes[0].title, "Error");
  EXPECT_TRUE(Dilgs()->IsChanged());
  EXPECT_EQ(Bttns(Dilgs()), (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(Dump(mMtrl.get()), edited);

  // Leaving the page with Save fails again: still in memory, still unsaved.
  mMode->TabBar()->setCurrentIndex(TModeModiContainer::kPage_Prgp);
  EXPECT_EQ(boxes.askedSave, 1);
  EXPECT_EQ(errors.boxes.size(), 2u);
  EXPECT_EQ(Dump(mMtrl.get()), edited);
  EXPECT_TRUE(Prgps()->IsChanged());
  EXPECT_TRUE(Prgps()->BttnSave()->isEnabled());

  // Writable again: the next Save writes the edits.
  ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,rw", disk.Folder()}), 0);
  Prgps()->BttnSave()->click();
  // No new error box appears, and the reread below shows the edit written to disk.
  EXPECT_EQ(errors.boxes.size(), 2u);
  EXPECT_FALSE(Prgps()->IsChanged());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> reread(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(reread->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  EXPECT_EQ(Dump(reread.get()), edited);
  mMode->DeActivate();
  mMode.reset();
}

TEST_F(ModiModeTest, AMaterialChangedOnDiskIsReadAgainOnlyWhenAsked) {
  Open(mDir.path(), 10, 1);
  const SMtrlDump mine = Dump(mMtrl.get());
  // Another program writes a different material over the files.
  QTemporaryDir other;
  // A different material with 6 dialogues in 3 paragraphs is made elsewhere. Only its .mf2 file is
  // copied over the open material's.
  const QString otherPath = NmTestMtrl::MakeTextMtrl(other.path(), "m", 6, 3, "mha");
  ASSERT_FALSE(otherPath.isEmpty());
  ASSERT_TRUE(QFile::remove(mPath + ".mf2"));
  ASSERT_TRUE(QFile::copy(otherPath + ".mf2", mPath + ".mf2"));
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> theirs(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(theirs->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  const SMtrlDump onDisk = Dump(theirs.get());
  theirs.reset();

  // Working on goes on with the material in memory, also on the other page;
  // Save does not write it over the other program's file but keeps it unsaved.
  mMode->TabBar()->setCurrentIndex(TModeModiContainer::kPage_Prgp);
  mMode->TabBar()->setCurrentIndex(TModeModiContainer::kPage_Dilg);
  EXPECT_EQ(boxes.askedSave, 0);
  EXPECT_EQ(Dump(mMtrl.get()), mine);
  LengthenDilg(2);
  const SMtrlDump edited = Dump(mMtrl.get());
  EXPECT_NE(edited, mine);
  // Save notices the other program's change and refuses with that message. The disk keeps their
  // version and memory keeps the edit.
  Dilgs()->BttnSave()->click();
  ASSERT_EQ(errors.boxes.size(), 1u);
  EXPECT_TRUE(
      errors.boxes[0].text.startsWith("The material was changed on the hard disk by another program"));
  EXPECT_TRUE(Dilgs()->IsChanged());
  EXPECT_EQ(Dump(mMtrl.get()), edited);
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> reread(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(reread->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  EXPECT_EQ(Dump(reread.get()), onDisk);
  reread.reset();

  // Reload at the learner's request reads that version, which saves again.
  Dilgs()->BttnReload()->click();
  EXPECT_EQ(boxes.askedReload, 1);
  EXPECT_EQ(Dump(mMtrl.get()), onDisk);
  EXPECT_FALSE(Dilgs()->IsChanged());
  LengthenDilg(1);
  const SMtrlDump theirsEdited = Dump(mMtrl.get());
  Dilgs()->BttnSave()->click();
  EXPECT_EQ(errors.boxes.size(), 1u);
  reread.reset(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(reread->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  EXPECT_EQ(Dump(reread.get()), theirsEdited);
}

// The material as the command-line tool dumps it.
QJsonObject ToolDump(const QString& path) {
  QProcess tool;
  tool.start(qEnvironmentVariable("VP_TOOL"), {"dump", path, "--hist-ext", "mha"});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
  return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

// The material made by the creation facade from the dialogues and paragraphs
// of mtrl.
QString Recreate(NmMtrlInfo::IMtrlInfo* mtrl, const QString& path) {
  NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  if (create->CreateMtrl(path, QFile::encodeName(path), f->GetPrgpCount(), f->GetDilgCount(),
                         QStringLiteral("ogg"), "mha", f->GetDilgType()) != 0)
    return QString();
  NmMtrlInfo::IMtrlInfoFixedCreate* c = create->GetFixedCreate();
  for (int i = 0; i < f->GetDilgCount(); ++i) {
    c->setDilgBeginMs(i, f->getDilgBeginMs(i));
    c->setDilgEndMs(i, f->getDilgEndMs(i));
    c->setDilgOrigTxt(i, f->getDilgOrigTxt(i));
    c->setDilgTranTxt(i, f->getDilgTranTxt(i));
  }
  for (int p = 0; p < f->GetPrgpCount(); ++p) {
    int begin = 0, end = 0;
    f->GetPrgpTimeRange(p, &begin, &end);
    c->setPrgpTimeRange(p, begin, end);
  }
  return create->WriteMtrl() == 0 ? path : QString();
}

TEST_F(ModiModeTest, SavedMaterialDumpsAsAMaterialCreatedFromTheSameDialogues) {
  Open(mDir.path(), 13, 3);
  LengthenDilg(3);
  PartDilg(5);
  Dilgs()->BttnSave()->click();
  mMode->TabBar()->setCurrentIndex(TModeModiContainer::kPage_Prgp);
  // The dialogue page was saved before the switch, so leaving it asks nothing.
  EXPECT_EQ(boxes.askedSave, 0);
  SplitAt(2);
  Prgps()->BttnSave()->click();
  EXPECT_TRUE(errors.boxes.empty());

  const QJsonObject saved = ToolDump(mPath);
  ASSERT_FALSE(saved.isEmpty());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> reread(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(reread->LoadFromMtrlFile(mPath, QFile::encodeName(mPath)), 0);
  QTemporaryDir other;
  const QString made = Recreate(reread.get(), other.path() + "/made");
  ASSERT_FALSE(made.isEmpty());
  const QJsonObject created = ToolDump(made);
  ASSERT_FALSE(created.isEmpty());
  // 13 dialogues plus one from parting make 14; 3 paragraphs plus one split make 4.
  EXPECT_EQ(saved["dialogues"].toArray().size(), 14);
  EXPECT_EQ(saved["paragraphs"].toArray().size(), 4);
  // Only these four keys are compared between the saved material and the one created from the same
  // dialogues.
  for (const char* key : {"dialogue_type", "paragraphs", "dialogues", "bitmaps"})
    EXPECT_EQ(saved[key], created[key]) << key;
}

}  // namespace
