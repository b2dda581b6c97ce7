// The modification scene and panels on the offscreen platform: the three
// scene modes driven by mouse and keys (select, edit a text and undo it, draw,
// move and delete connections, refresh), picture materials, the paragraph
// panel's choices and where the keyboard goes after a click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

#include "display/script/TDilgItemModi.h"
#include "display/script/WDrawLabelModi.h"
#include "display/script/WDrawMtrlModiPrgp.h"
#include "display/script/WDrawMtrlModify.h"
#include "display/script/WDrawScriptModi.h"
#include "display/script/tests/ScriptFixture.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"

namespace {

using namespace UIDrawMtrl;
using namespace UIDrawMtrl::UiDrawScriptModi;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

// Every dialogue of a material: times, texts and bitmap numbers.
using Dilg = std::tuple<int, int, QString, QString, int, int>;

std::vector<Dilg> Dump(NmMtrlInfo::IMtrlInfo* mtrl) {
  std::vector<Dilg> out;
  NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoModify* m = mtrl->GetModify();
  for (int i = 0; i < f->GetDilgCount(); ++i)
    out.emplace_back(f->getDilgBeginMs(i), f->getDilgEndMs(i), f->getDilgOrigTxt(i), f->getDilgTranTxt(i),
                     m->getDilgOrigBitmapIndx(i), m->getDilgTranBitmapIndx(i));
  return out;
}

// The page a panel sits in: it hands the keys nobody took to the panel, as the
// modification page does.
// A dialogue of a text material (whose bitmap numbers read 0).
Dilg Text(int begin, int end, const QString& orig, const QString& tran) {
  return {begin, end, orig, tran, 0, 0};
}

class TPage : public QWidget {
 public:
  explicit TPage(WDrawMtrlBase* panel) : mPanel(panel) {
    auto* box = new QVBoxLayout(this);
    box->addWidget(panel);
  }
  std::vector<int> unused;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!mPanel->ProcKeyPress(event)) unused.push_back(event->key());
  }

 private:
  WDrawMtrlBase* mPanel;
};

class DrawMtrlModiTest : public testing::Test {
 protected:
  void SetUp() override { NmApp::CHotkeyTable::Build(); }
  void TearDown() override {
    mPage.reset();  // the panel before the material
  }

  void Open(const QString& path) {
    ASSERT_FALSE(path.isEmpty());
    mMtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mMtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  }
  // The dialogue panel in a shown, active page, at dialogue active.
  void ShowModify(int active = 0) {
    mModify = new WDrawMtrlModify;
    Show(mModify);
    mModify->OnMtrlOpened();
    mModify->setFocus();  // as the page does when it is built
    mModify->ShowActvPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(active, *mMtrl->GetFixed()));
  }
  void Show(WDrawMtrlModiBase* panel) {
    panel->SetMtrl(mMtrl.get());
    mPage = std::make_unique<TPage>(panel);
    mPage->resize(900, 700);
    mPage->show();
    mPage->activateWindow();
    ASSERT_TRUE(NmTest::WaitFor([this, panel] {
      return mPage->isActiveWindow() && panel->View()->height() > 400 && panel->View()->width() > 700;
    }));
  }
  WDrawScriptModi* Scene() const { return mModify->Scene(); }
  QWidget* Viewport(WDrawMtrlModiBase* panel = nullptr) const {
    return (panel ? panel : mModify)->View()->viewport();
  }
  QPoint At(CDilgItemBase* half, WDrawMtrlModiBase* panel = nullptr) const {
    EXPECT_NE(half, nullptr);
    return (panel ? panel : mModify)->View()->mapFromScene(half->Item()->sceneBoundingRect().center());
  }
  QPoint At(const QPointF& scenePoint) const { return mModify->View()->mapFromScene(scenePoint); }
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent ev(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
  }
  void Hover(QPoint at) {
    QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(Viewport()->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &ev);
  }
  static void Click(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(Viewport(), QEvent::MouseButtonPress, from);
    Mouse(Viewport(), QEvent::MouseMove, (from + to) / 2);
    Mouse(Viewport(), QEvent::MouseMove, to);
    Mouse(Viewport(), QEvent::MouseButtonRelease, to);
  }
  // A key as the learner types it: to the focused widget, up to its parents
  // while nobody takes it.
  static void Key(int key, const QString& text = QString()) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
  }
  static void SaveArtifact(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("VP_ARTIFACT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png"));
  }
  void Undo() {
    bool more = false;
    int ms = -1;
    mMtrl->GetModify()->Undo(&more, &ms);
  }
  void Redo() {
    bool more = false;
    int ms = -1;
    mMtrl->GetModify()->Redo(&more, &ms);
  }
  // Sets the lines of dialogues without an undo step.
  void SetLines(const std::vector<std::tuple<int, QString, QString>>& lines) {
    for (const auto& [i, orig, tran] : lines) {
      mMtrl->GetModify()->setDilgOrigTxt(i, orig);
      mMtrl->GetModify()->setDilgTranTxt(i, tran);
    }
    mMtrl->GetModify()->ClearUndoRedoList();
  }

  QTemporaryDir mDir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
  std::unique_ptr<TPage> mPage;
  WDrawMtrlModify* mModify = nullptr;
};

TEST_F(DrawMtrlModiTest, SelectingReportsTheDialogueAndEditingGoesThroughTheModificationPart) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 40, 4, "mha"));
  ShowModify(3);
  std::vector<int> clicked, changed;
  QObject::connect(mModify, &WDrawMtrlModify::sigDilgItemClicked, [&](int i) { clicked.push_back(i); });
  QObject::connect(mModify, &WDrawMtrlModify::sigDilgTxtChanged, [&](int i) { changed.push_back(i); });
  EXPECT_EQ(mModify->Layout().First(), 1);
  EXPECT_EQ(mModify->ScrollBar()->maximum(), 40);
  ASSERT_NE(Scene()->Half(5, 2), nullptr);
  EXPECT_EQ(static_cast<TDilgItemText*>(Scene()->Half(5, 2)->Item())->toPlainText(), " T5");
  EXPECT_EQ(Scene()->Arrows().size(), Scene()->Halves().size() / 2);

  // Mode 1: a click reports the dialogue; nothing is selected or focused.
  Click(Viewport(), At(Scene()->Half(4, 2)));
  EXPECT_EQ(clicked, std::vector<int>{4});
  EXPECT_TRUE(Scene()->selectedItems().isEmpty());
  EXPECT_EQ(Scene()->focusItem(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), mModify);  // hotkeys reach the page

  // Hotkey 42 (O): modifying text; typing into target half 4 changes the material.
  Key(Qt::Key_O, "o");
  EXPECT_EQ(Scene()->SceneMode(), WDrawScriptModi::kMode_ModifyTxt);
  EXPECT_TRUE(mModify->BttnModifyTxt()->isChecked());
  auto* half = static_cast<TDilgItemText*>(Scene()->Half(4, 1)->Item());
  Click(Viewport(), At(Scene()->Half(4, 1)));
  ASSERT_EQ(Scene()->focusItem(), half);
  EXPECT_EQ(QApplication::focusWidget(), mModify->View());
  QTextCursor cursor = half->textCursor();
  cursor.movePosition(QTextCursor::End);
  half->setTextCursor(cursor);
  Key(Qt::Key_I, "I");  // a hotkey elsewhere, a letter while editing
  Key(Qt::Key_P, "P");
  EXPECT_EQ(mMtrl->GetFixed()->getDilgOrigTxt(4), "O4IP");
  EXPECT_EQ(changed, (std::vector<int>{4, 4}));
  EXPECT_EQ(Scene()->SceneMode(), WDrawScriptModi::kMode_ModifyTxt);
  // Arrow keys move the text cursor while editing.
  Key(Qt::Key_Left);
  EXPECT_EQ(half->textCursor().position(), 4);
  // The typing is one undo step.
  Undo();
  EXPECT_EQ(mMtrl->GetFixed()->getDilgOrigTxt(4), "O4");
  Redo();
  EXPECT_EQ(mMtrl->GetFixed()->getDilgOrigTxt(4), "O4IP");

  // Escape hands the keyboard back: the next hotkey switches the mode.
  Key(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), mModify);
  Key(Qt::Key_I, "i");
  EXPECT_EQ(Scene()->SceneMode(), WDrawScriptModi::kMode_SeleDilg);
  EXPECT_TRUE(mModify->BttnSeleDilg()->isChecked());
  // In mode 1 the arrow keys pass the view by, to the page.
  mModify->View()->setFocus();
  Key(Qt::Key_Down);
  EXPECT_EQ(mPage->unused, std::vector<int>{Qt::Key_Down});
}

TEST_F(DrawMtrlModiTest, DeletingAConnectionSplitsTheDialogueInOneUndoStep) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 20, 2, "mha"));
  SetLines({{6, "", "T6"}});  // dialogue 6 holds a native line only
  const auto before = Dump(mMtrl.get());
  ShowModify(4);
  std::vector<SActvModiDilgPos> counted;
  QObject::connect(mModify, &WDrawMtrlModify::sigDilgCountChanged,
                   [&](SActvModiDilgPos p) { counted.push_back(p); });
  mModify->BttnConnect()->click();
  EXPECT_TRUE(mModify->ConnectFrame()->isVisibleTo(mModify));
  EXPECT_FALSE(mModify->BttnDelConnect()->isEnabled());
  // The move cursor stands over an arrow's ends while the pointer stays there.
  TDilgItemArrow* hovered = Scene()->Half(5, 1)->Link();
  ASSERT_NE(hovered, nullptr);
  for (const QPointF& p : {hovered->line().p1() + QPointF(4, 0), hovered->line().p1() + QPointF(6, 1)}) {
    Hover(At(p));
    EXPECT_TRUE(hovered->CursorSet());
  }
  Hover(At(hovered->line().center()));
  EXPECT_FALSE(hovered->CursorSet());

  // A click on the middle of dialogue 4's arrow selects it.
  TDilgItemArrow* arrow = Scene()->Half(4, 1)->Link();
  ASSERT_NE(arrow, nullptr);
  Click(Viewport(), At(arrow->line().center()));
  ASSERT_TRUE(arrow->isSelected());
  EXPECT_TRUE(mModify->BttnDelConnect()->isEnabled());
  mModify->BttnDelConnect()->click();
  auto after = Dump(mMtrl.get());
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after[4], Text(5000, 5600, "O4", ""));
  EXPECT_EQ(after[5], Text(5000, 5600, "", "T4"));
  EXPECT_EQ(after[6], before[5]);
  EXPECT_EQ(after[20], before[19]);
  EXPECT_FALSE(mModify->BttnDelConnect()->isEnabled());
  ASSERT_EQ(counted.size(), 1u);
  // Automatic refresh: laid out again, the new rows shown.
  EXPECT_EQ(Scene()->Half(5, 2)->Text(), "T4");
  EXPECT_EQ(Scene()->Half(5, 1)->Text(), "");
  EXPECT_FALSE(mModify->BttnRefresh()->isEnabled());

  // The connection of a native-only dialogue: the count stays.
  arrow = Scene()->Half(7, 1)->Link();  // dialogue 6 before
  ASSERT_NE(arrow, nullptr);
  Click(Viewport(), At(arrow->line().center()));
  mModify->BttnDelConnect()->click();
  EXPECT_EQ(Dump(mMtrl.get()).size(), after.size());
  EXPECT_EQ(Dump(mMtrl.get())[7], Text(7000, 7600, "", "T6"));

  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), after);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), before);
  Redo();
  EXPECT_EQ(Dump(mMtrl.get()), after);
}

TEST_F(DrawMtrlModiTest, DrawingAConnectionMovesTheNativeLineAndKeepsTheBlockInOrder) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 12, 0, "mha"));
  SetLines({{3, "", "A"}, {4, "", "B"}, {5, "", "C"}, {6, "X", ""}});
  const auto before = Dump(mMtrl.get());
  ShowModify(3);
  Key(Qt::Key_P, "p");  // hotkey 43: connecting
  ASSERT_EQ(Scene()->SceneMode(), WDrawScriptModi::kMode_Connect);

  Drag(At(Scene()->Half(3, 2)), At(Scene()->Half(6, 1)));
  EXPECT_EQ(Scene()->DragState(), WDrawScriptModi::kDrag_None);
  const auto after = Dump(mMtrl.get());
  ASSERT_EQ(after.size(), before.size() - 1);
  EXPECT_EQ(after[3], Text(7000, 7600, "X", "A"));
  EXPECT_EQ(after[4], Text(5000, 5600, "", "B"));
  EXPECT_EQ(after[5], Text(6000, 6600, "", "C"));
  EXPECT_EQ(after[6], before[7]);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), before);
  Redo();
  EXPECT_EQ(Dump(mMtrl.get()), after);

  // Connecting halves that are connected already, or dropping a grabbed end
  // on nothing, changes nothing and makes no undo step.
  mModify->ReloadView();
  Drag(At(Scene()->Half(8, 2)), At(Scene()->Half(8, 1)));
  TDilgItemArrow* arrow = Scene()->Half(9, 1)->Link();
  ASSERT_NE(arrow, nullptr);
  const QLineF line = arrow->line();
  Drag(At(line.p2() + QPointF(-3, 0)), At(QPointF(line.p2().x() + 40, 2)));
  EXPECT_EQ(arrow->scene(), Scene());
  EXPECT_EQ(arrow->line(), line);
  // Dropped back on its own target line.
  Drag(At(line.p1() + QPointF(3, 0)), At(Scene()->Half(9, 1)));
  EXPECT_EQ(arrow->scene(), Scene());
  EXPECT_EQ(Dump(mMtrl.get()), after);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), before);

  // Moving the native end of dialogue 8's connection onto the native half
  // of dialogue 9: 9's native line joins 8's target line below 8's native
  // line, now unpaired (connections never cross), and 9's target line stands
  // alone.
  Redo();
  mModify->ReloadView();
  const auto paired = Dump(mMtrl.get());
  arrow = Scene()->Half(8, 1)->Link();
  Drag(At(arrow->line().p2() + QPointF(-2, 0)), At(Scene()->Half(9, 2)));
  const auto moved = Dump(mMtrl.get());
  ASSERT_EQ(moved.size(), paired.size() + 1);
  EXPECT_EQ(moved[8], Text(std::get<0>(paired[8]), std::get<1>(paired[8]), "", "T9"));
  EXPECT_EQ(moved[9], Text(std::get<0>(paired[8]), std::get<1>(paired[8]), "O9", "T10"));
  EXPECT_EQ(moved[10], Text(std::get<0>(paired[9]), std::get<1>(paired[9]), "O10", ""));
  EXPECT_EQ(moved[11], paired[10]);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), paired);
}

TEST_F(DrawMtrlModiTest, ReconnectingAnEmptiedLineNeverRemovesALineOfItsDialogue) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 12, 0, "mha"));
  SetLines({{3, "", "A"}, {4, "O4", ""}});
  ShowModify(3);
  mModify->BttnConnect()->click();
  auto separate = [this](int i) {
    TDilgItemArrow* arrow = Scene()->Half(i, 1)->Link();
    ASSERT_NE(arrow, nullptr);
    Click(Viewport(), At(arrow->line().center()));
    mModify->BttnDelConnect()->click();
  };
  // Dialogue 4's empty native line, separated, keeps its dialogue with the
  // target line O4; connecting it elsewhere must not take O4 away.
  separate(4);
  Drag(At(Scene()->Half(4, 2)), At(Scene()->Half(7, 1)));
  const auto after = Dump(mMtrl.get());
  ASSERT_EQ(after.size(), 13u);
  EXPECT_EQ(after[4], Text(5000, 5600, "O4", ""));
  EXPECT_EQ(after[7], Text(8000, 8600, "O7", ""));
  EXPECT_EQ(after[8], Text(8000, 8600, "", "T7"));
  // Dialogue 3's native line separated from its empty target line stays in
  // dialogue 3; joining the two again keeps it there.
  separate(3);
  EXPECT_EQ(Dump(mMtrl.get())[3], Text(4000, 4600, "", "A"));
  Drag(At(Scene()->Half(3, 2)), At(Scene()->Half(3, 1)));
  EXPECT_EQ(Dump(mMtrl.get())[3], Text(4000, 4600, "", "A"));
  EXPECT_EQ(Dump(mMtrl.get()).size(), 13u);
}

TEST_F(DrawMtrlModiTest, WithoutAutomaticRefreshTheRowsStayUntilRefresh) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 12, 0, "mha"));
  SetLines({{3, "", "A"}, {4, "X", ""}});
  ShowModify(3);
  mModify->BttnConnect()->click();
  mModify->BttnAutoRefresh()->click();
  ASSERT_FALSE(mModify->BttnAutoRefresh()->isChecked());
  auto targetsOf3 = [this] {
    int n = 0;
    for (CDilgItemBase* half : Scene()->Halves()) n += half->DilgIndx() == 3 && half->Kind() == 1;
    return n;
  };
  const QPointF rowOf6 = Scene()->Half(6, 1)->Item()->scenePos();
  int counted = 0;
  QObject::connect(mModify, &WDrawMtrlModify::sigDilgCountChanged, [&](SActvModiDilgPos) { ++counted; });
  Drag(At(Scene()->Half(3, 2)), At(Scene()->Half(4, 1)));
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(mMtrl->GetFixed()->getDilgTranTxt(3), "A");
  EXPECT_TRUE(mModify->BttnRefresh()->isEnabled());
  // Dialogue 6 is now 5, still drawn where 6 stood.
  ASSERT_NE(Scene()->Half(5, 1), nullptr);
  EXPECT_EQ(Scene()->Half(5, 1)->Item()->scenePos(), rowOf6);
  EXPECT_EQ(targetsOf3(), 2);  // the emptied row and the new pair
  EXPECT_EQ(Scene()->Rows().rows.size(), static_cast<size_t>(mModify->Layout().Count()));
  mModify->BttnRefresh()->click();
  EXPECT_FALSE(mModify->BttnRefresh()->isEnabled());
  EXPECT_EQ(targetsOf3(), 1);
  // A mode switch disables Refresh even while one is pending.
  Drag(At(Scene()->Half(5, 2)), At(Scene()->Half(3, 1)));
  EXPECT_TRUE(mModify->BttnRefresh()->isEnabled());
  mModify->BttnSeleDilg()->click();
  EXPECT_FALSE(mModify->BttnRefresh()->isEnabled());
  EXPECT_FALSE(mModify->ConnectFrame()->isVisibleTo(mModify));
  SaveArtifact(mModify, "modify_dialogue_panel");
}

TEST_F(DrawMtrlModiTest, PicturesStandInBothHalvesAndArePairedAgain) {
  Open(NmTestScript::MakeBitmapMtrl(mDir.path(), "bmp", 10));
  const auto before = Dump(mMtrl.get());
  ShowModify(2);
  EXPECT_FALSE(mModify->BttnModifyTxt()->isEnabled());
  // Opened while texts were being edited: pictures have none, so the scene selects.
  mModify->mBttnGroupSceneMode_buttonClicked(WDrawScriptModi::kMode_ModifyTxt);
  mModify->OnMtrlOpened();
  mModify->ShowActvPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(2, *mMtrl->GetFixed()));
  EXPECT_EQ(Scene()->SceneMode(), WDrawScriptModi::kMode_SeleDilg);
  EXPECT_TRUE(mModify->BttnSeleDilg()->isChecked());
  CDilgItemBase* target = Scene()->Half(2, 1);
  CDilgItemBase* native = Scene()->Half(2, 2);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(target->Item()->type(), TDilgItemPixmap::Type);
  EXPECT_EQ(target->BitmapNo(), std::get<4>(before[2]));
  EXPECT_EQ(native->BitmapNo(), std::get<5>(before[2]));
  // Right-aligned in the left column, beside the native picture.
  EXPECT_LT(target->Item()->sceneBoundingRect().right(), native->Item()->sceneBoundingRect().left());
  ASSERT_NE(target->Link(), nullptr);

  mModify->BttnConnect()->click();
  Click(Viewport(), At(target->Link()->line().center()));
  mModify->BttnDelConnect()->click();
  const auto split = Dump(mMtrl.get());
  ASSERT_EQ(split.size(), before.size() + 1);
  EXPECT_EQ(split[2], Dilg(3000, 3600, "", "", std::get<4>(before[2]), -1));
  EXPECT_EQ(split[3], Dilg(3000, 3600, "", "", -1, std::get<5>(before[2])));
  // A row with one picture has no arrow.
  EXPECT_EQ(Scene()->Half(2, 1)->Link(), nullptr);
  EXPECT_EQ(Scene()->Half(2, 2), nullptr);

  // Drawing it back joins the pictures again.
  Drag(At(Scene()->Half(3, 2)), At(Scene()->Half(2, 1)));
  EXPECT_EQ(Dump(mMtrl.get()), before);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), split);
  Undo();
  EXPECT_EQ(Dump(mMtrl.get()), before);
}

TEST_F(DrawMtrlModiTest, ParagraphPanelReportsDelimitersAndMarksTheActiveOne) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 30, 3, "mha"));
  auto* panel = new WDrawMtrlModiPrgp;
  Show(panel);
  panel->OnMtrlOpened();
  std::vector<SActvPrgpDlmt> chosen;
  QObject::connect(panel, &WDrawMtrlModiPrgp::sigActvPosClicked,
                   [&](SActvPrgpDlmt d) { chosen.push_back(d); });
  SActvPrgpDlmt d;
  d.type = NmGlblDef::NmModiPrgp::PrgpDlmtExist;
  d.prgpIndx = 0;
  mMtrl->GetModify()->getPrgpEndMs(0, &d.ms);
  panel->ShowActvPos(d);
  UiDrawLabel::WDrawLabelModiPrgp* column = panel->PrgpColumn();
  const auto& entries = column->Entries();
  auto sep = std::find_if(entries.begin(), entries.end(), [](const SLabelEntry& e) { return e.type == 1; });
  ASSERT_NE(sep, entries.end());
  EXPECT_TRUE(column->Marker().shown);
  EXPECT_EQ(column->Marker().top, sep->top);

  // The scene only selects: a click on dialogue 12 gives its middle.
  EXPECT_EQ(panel->Scene()->SceneMode(), WDrawScriptModi::kMode_SeleDilg);
  CDilgItemBase* half = panel->Scene()->Half(12, 2);
  ASSERT_NE(half, nullptr);
  Click(Viewport(panel), At(half, panel));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].type, 0);
  EXPECT_EQ(chosen[0].ms, 13300);
  // In the column: the separator, and the gap below dialogue 12.
  Click(column, QPoint(20, (sep->top + sep->bottom) / 2));
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1].type, 1);
  EXPECT_EQ(chosen[1].ms, d.ms);
  auto row = std::find_if(entries.begin(), entries.end(), [](const SLabelEntry& e) { return e.index == 12; });
  ASSERT_NE(row + 1, entries.end());
  Click(column, QPoint(20, (row->bottom + (row + 1)->top) / 2));
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[2].type, 2);
  EXPECT_EQ(chosen[2].ms, (13600 + 14000) / 2);
  // Only the scroll keys: the mode hotkeys are not the paragraph panel's.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
  EXPECT_FALSE(panel->ProcKeyPress(&key));
  SaveArtifact(panel, "modify_paragraph_panel");
}

TEST_F(DrawMtrlModiTest, IndexColumnNumbersFromZeroAndFollowsTheActivePosition) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 30, 0, "mha"));
  ShowModify(0);
  auto* column = mModify->IndexColumn();
  ASSERT_FALSE(column->Entries().empty());
  EXPECT_EQ(column->Entries().front().index, 0);
  EXPECT_TRUE(column->Marker().shown);
  EXPECT_EQ(column->Marker().top, column->Entries().front().top);
  std::vector<int> seek;
  QObject::connect(mModify, &WDrawMtrlBase::sigSynchSeek, [&](int i) { seek.push_back(i); });
  const SLabelEntry second = column->Entries()[1];
  Click(column, QPoint(20, (second.top + second.bottom) / 2));
  EXPECT_EQ(seek, std::vector<int>{1});
  // A point in time: no marker.
  SActvModiDilgPos p;
  p.type = NmGlblDef::NmModiDilg::ModiDilgTimePos;
  p.dilgIndx = 1;
  p.beginMs = p.endMs = 2800;
  mModify->ShowActvPos(p);
  EXPECT_FALSE(column->Marker().shown);
  // Before the first dialogue there is no active one: a resize still lays
  // the rows out again for the new width.
  p.dilgIndx = -1;
  p.beginMs = p.endMs = 300;
  mModify->ShowActvPos(p);
  const double width = Scene()->Half(0, 1)->Item()->boundingRect().width();
  mPage->resize(600, 700);
  ASSERT_TRUE(NmTest::WaitFor([this] { return mModify->View()->width() < 600; }));
  ASSERT_NE(Scene()->Half(0, 1), nullptr);
  EXPECT_LT(Scene()->Half(0, 1)->Item()->boundingRect().width(), width);
  // Closed: the tools are off.
  mModify->OnMtrlClosed();
  EXPECT_FALSE(mModify->ToolFrame()->isEnabled());
  EXPECT_TRUE(Scene()->Halves().empty());
}

}  // namespace
