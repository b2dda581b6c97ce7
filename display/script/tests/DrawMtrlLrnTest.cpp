/*
 * Drives the learning script views over generated text and bitmap materials: WDrawMtrlLrnDilg,
 * which colours dialogues by their mark and has a difficulty column, and WDrawMtrlLrnTime, which
 * highlights the dialogue at a play position. The fixture opens a material into mMtrl, attaches a
 * view at 700 x 500 with the shared setting and waits until it is laid out. Tests then set the
 * current dialogue or position and read back the scene items sorted by height, the position
 * column's entries and marker, and the signals recorded from the view. A separate test covers
 * CDilgPictureCache's keys, byte budget and eviction.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "display/script/CDilgPictureCache.h"
#include "display/script/DilgColor.h"
#include "display/script/WDilgPixmapItem.h"
#include "display/script/WDilgTextItem.h"
#include "display/script/WDrawLabelDiff.h"
#include "display/script/WDrawLabelLrnPos.h"
#include "display/script/WDrawMtrlLrnDilg.h"
#include "display/script/WDrawMtrlLrnTime.h"
#include "display/script/WDrawScriptLrnBase.h"
#include "display/script/tests/ScriptFixture.h"
#include "foundation/dbglog/testsupport/LogCapture.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "settings/CSettingDrawDilg.h"
#include "tests/support/TestSupport.h"
#include "uibase/LevelColors.h"

namespace {

using namespace UIDrawMtrl;
using UiDrawDilgItemLrn = UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgItemBase;

// Passed both to the view's constructor and to the history calls, so the marks the tests set are
// the ones the view reads.
constexpr int kListenMarks = 2;  // mark type of intensive listening

// The int arguments a signal was emitted with.
template <class Sender, class Signal>
std::shared_ptr<std::vector<int>> Record(Sender* sender, Signal signal) {
  // Shared so the test keeps reading the vector the connected lambda fills; the lambda holds its
  // own copy of the pointer, because the connection has no context object and lives as long as the
  // sender.
  auto got = std::make_shared<std::vector<int>>();
  QObject::connect(sender, signal, [got](int v) { got->push_back(v); });
  return got;
}

class DrawMtrlLrnTest : public testing::Test {
 protected:
  // Level colours must be set up before any view or expectation calls GetLevelColor.
  void SetUp() override { NmApp::InitLevelColors(NmApp::kLevelCount); }

  void Open(const QString& path) {
    ASSERT_FALSE(path.isEmpty());
    // Replaces and destroys any material opened before; tests that still need the old one move it
    // out of mMtrl first.
    mMtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mMtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  }
  // A view over the open material, shown at 700 x 500.
  template <class View>
  void Attach(View* view) {
    view->resize(700, 500);
    view->SetMtrl(mMtrl.get());
    view->SetSetting(&mSetting);
    view->ReadSetting();
    view->OnMtrlOpened();
    view->show();
    // Layout waits for the view to be shown, so the test waits until the target script view has
    // real height before asking for rows.
    ASSERT_TRUE(NmTest::WaitFor([view] { return view->isVisible() && view->ScriptView(1)->height() > 300; }));
  }
  // The dialogue items of a script view, top to bottom.
  static std::vector<QGraphicsItem*> DilgItems(UiDrawScriptLrn::WDrawScriptLrnBase* view) {
    std::vector<QGraphicsItem*> items;
    // Scene order is stacking order, not position, hence the filter to dialogue items and the sort
    // by y.
    for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
      if (dynamic_cast<UiDrawDilgItemLrn*>(item)) items.push_back(item);
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return items;
  }
  // Sent straight to the widget, so the press and release are handled before Click returns,
  // without an event loop; the release carries no pressed buttons.
  static void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
  static void SaveArtifact(QWidget* w, const QString& name) {
    // Pictures are written only when VP_ARTIFACT_DIR is set; otherwise the call does nothing.
    const QString dir = qEnvironmentVariable("VP_ARTIFACT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png"));
  }

  QTemporaryDir mDir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
  NmSetting::CSettingDrawDilg mSetting;
};

TEST_F(DrawMtrlLrnTest, TextDialoguesFollowTheCurrentDialogueAndReportClicks) {
  // Sixty dialogues in six paragraphs of ten, so separators fall after dialogues 9, 19 and 29;
  // marks cycle 0..6 by index.
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "text", 60, 6, "mha"));
  for (int i = 0; i < 60; ++i) mMtrl->GetHist()->SetDilgHist(kListenMarks, i, i % 7);
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  auto seek = Record(&view, &WDrawMtrlBase::sigSynchSeek);

  // The current dialogue is laid out two rows down: First is 25 - 2 = 23, while the scroll bar
  // holds the current dialogue and its maximum is the dialogue count.
  view.SetCurDilg(25);
  EXPECT_EQ(view.Layout().First(), 23);
  EXPECT_EQ(view.ScrollBar()->value(), 25);
  EXPECT_EQ(view.ScrollBar()->maximum(), 60);
  auto items = DilgItems(view.ScriptView(1));
  ASSERT_GE(items.size(), 3u);
  EXPECT_LT(items.size(), 30u);  // only what fits
  auto* text = dynamic_cast<UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgTextItemDilg*>(items[0]);
  ASSERT_NE(text, nullptr);
  // The first row is dialogue 23; its mark 23 % 7 = 2 picks level colour 2, and the expression
  // maps mark 6 to colour 0.
  EXPECT_EQ(text->toPlainText(), QStringLiteral(" O23"));
  EXPECT_EQ(text->defaultTextColor(), NmApp::GetLevelColor(23 % 7 > 5 ? 0 : 23 % 7));
  EXPECT_EQ(DilgItems(view.ScriptView(2))[1]->data(0).isValid(), false);

  // Dialogue 30 opens paragraph 3: its separator stands after dialogue 29.
  const auto& entries = view.PosLabel()->Entries();
  // Type 1 entries are separators; this one is number 2 (after dialogue 29), and the entry just
  // before it is dialogue 29's row.
  auto sep = std::find_if(entries.begin(), entries.end(), [](const SLabelEntry& e) { return e.type == 1; });
  ASSERT_NE(sep, entries.end());
  EXPECT_EQ(sep->index, 2);
  EXPECT_EQ((sep - 1)->index, 29);

  // A click on a line, and on a row of the position column.
  QWidget* port = view.ScriptView(2)->viewport();
  // Items 0, 1 and 2 are dialogues 23, 24 and 25, so a click 12 pixels in at mid height of the
  // third seeks 25; the first position row seeks 23.
  Click(port, items[2]->mapToScene(QPointF(12, items[2]->boundingRect().height() / 2)).toPoint());
  Click(view.PosLabel(), QPoint(5, (entries[0].top + entries[0].bottom) / 2));
  ASSERT_EQ(seek->size(), 2);
  EXPECT_EQ((*seek)[0], 25);
  EXPECT_EQ((*seek)[1], 23);
  // The position column marks the current dialogue's row.
  EXPECT_TRUE(view.PosLabel()->Marker().shown);
  // Rows 23, 24, 25 make entries 0..2, so the marker stands on entry 2.
  EXPECT_EQ(view.PosLabel()->Marker().top, entries[2].top);
  SaveArtifact(&view, "script_text_difficulty");
}

TEST_F(DrawMtrlLrnTest, DifficultyMenuSetsTheMarkAndRecolours) {
  // Zero paragraphs gives a single paragraph, so entry 1 is dialogue 1's row and no separator
  // shifts the entries.
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "marks", 20, 0, "mha"));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  view.SetCurDilg(0);
  auto setDiff = Record(view.DiffLabel(), &UiDrawLabel::WDrawLabelDiff::sigSetDiff);
  const SLabelEntry row = view.PosLabel()->Entries()[1];  // one paragraph: no separator
  ASSERT_EQ(row.index, 1);
  QStringList offered;
  bool ticked3 = false;
  // Runs once the popup's own event loop starts, inside the Click below; it records the offered
  // actions and which one is checked, triggers the fifth action ("4") and closes the menu so Click
  // can return.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
      offered << a->text();
      if (a->isChecked()) ticked3 = a->text() == "0";
    }
    menu->actions()[4]->trigger();
    menu->close();
  });
  Click(view.DiffLabel(), QPoint(10, (row.top + row.bottom) / 2));
  EXPECT_EQ(offered, QStringList({"0", "1", "2", "3", "4", "5"}));
  // No history was set, so the checked action is mark 0.
  EXPECT_TRUE(ticked3);  // the current mark 0
  ASSERT_EQ(setDiff->size(), 1);
  EXPECT_EQ((*setDiff)[0], 1);
  // The chosen mark reaches the material's history, the difficulty column and the text colour of
  // dialogue 1.
  EXPECT_EQ(mMtrl->GetHist()->GetDilgHist(kListenMarks, 1), 4);
  EXPECT_EQ(view.DiffLabel()->ShownMark(1), 4);
  auto* text =
      dynamic_cast<UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgTextItemDilg*>(DilgItems(view.ScriptView(1))[1]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->defaultTextColor(), NmApp::GetLevelColor(4));
  // A click between rows opens nothing.
  Click(view.DiffLabel(), QPoint(10, 3));
  EXPECT_EQ(setDiff->size(), 1);
}

TEST_F(DrawMtrlLrnTest, HiddenViewDefersTheLayoutUntilShown) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "hidden", 200));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  view.hide();
  // While hidden the current dialogue is only recorded: nothing is laid out and First stays -1.
  view.SetCurDilg(150);
  EXPECT_EQ(view.Layout().First(), -1);
  EXPECT_TRUE(DilgItems(view.ScriptView(1)).empty());
  view.show();
  // Showing runs the deferred layout, two rows above the current dialogue: 150 - 2 = 148, with its
  // first item at y 10.
  ASSERT_TRUE(NmTest::WaitFor([&] { return view.Layout().First() == 148; }));
  EXPECT_FALSE(view.Layout().Pending());
  EXPECT_EQ(DilgItems(view.ScriptView(1)).front()->y(), 10);
  // Growing the view fills the new room from the same first dialogue.
  const int count = view.Layout().Count();
  view.resize(700, 900);
  ASSERT_TRUE(NmTest::WaitFor([&] { return view.Layout().Count() > count; }));
  EXPECT_EQ(view.Layout().First(), 148);
}

TEST_F(DrawMtrlLrnTest, ScrollKeysPageAndStepWithTheKeyGap) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "keys", 300, 3));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  double now = 0;
  // An injected clock, so the gap between key presses is set by the test rather than by real time.
  view.SetKeyClock([&now] { return now; });
  auto key = [&view](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    return view.ProcKeyPress(&e);
  };
  view.SetCurDilg(120);
  ASSERT_EQ(view.Layout().First(), 118);
  const int count = view.Layout().Count();
  now = 1000;
  EXPECT_TRUE(key(Qt::Key_Period));
  EXPECT_EQ(view.Layout().First(), 119);
  now += 499;  // within 500 microseconds: taken, no action
  EXPECT_TRUE(key(Qt::Key_Period));
  EXPECT_EQ(view.Layout().First(), 119);
  now += 2;
  // Comma acts 501 after the Period that moved at 1000, so the swallowed press at 1499 did not
  // restart the gap.
  EXPECT_TRUE(key(Qt::Key_Comma));
  EXPECT_EQ(view.Layout().First(), 118);
  now += 1000;
  EXPECT_TRUE(key(Qt::Key_PageDown));
  // A page down makes the last row shown the new first: 118 + count - 1.
  EXPECT_EQ(view.Layout().First(), 118 + count - 1);
  now += 1000;
  EXPECT_TRUE(key(Qt::Key_PageUp));
  // Paging back keeps some overlap: the new page starts no later than 119 and still reaches the
  // page's former last row.
  EXPECT_LE(view.Layout().First(), 118 + 1);
  EXPECT_GE(view.Layout().First() + view.Layout().Count() - 1, 118 + count - 1);
  now += 1000;
  // A key the view does not handle is reported as not taken.
  EXPECT_FALSE(key(Qt::Key_A));
  // The scroll bar's arrows step too; its value is the first dialogue.
  view.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view.ScrollBar()->value(), view.Layout().First());
  view.ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  // Dragging to the end puts the last dialogue, 299, first.
  EXPECT_EQ(view.Layout().First(), 299);
}

TEST_F(DrawMtrlLrnTest, TimeVariantHighlightsAndMarksTheGap) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "time", 40, 2));
  WDrawMtrlLrnTime view;
  Attach(&view);
  auto seek = Record(&view, &WDrawMtrlBase::sigSynchSeek);
  // Dialogue 10 is laid out as the third row, so items[2] is the highlighted one and items[1]
  // stays black.
  view.SetCurPos(NmMtrlInfo::kLrnPlayPos_InDilg, 10, 11300);
  auto items = DilgItems(view.ScriptView(1));
  ASSERT_GE(items.size(), 4u);
  auto color = [](QGraphicsItem* item) {
    return dynamic_cast<UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgTextItemTime*>(item)->defaultTextColor();
  };
  EXPECT_EQ(color(items[2]), QColor(Qt::blue));
  EXPECT_EQ(color(items[1]), QColor(Qt::black));
  // In the gap after dialogue 10 (11600 .. 12000): nothing highlighted, the
  // marker fills the gap between rows 10 and 11.
  view.SetCurPos(NmMtrlInfo::kLrnPlayPos_AfterDilg, 10, 11800);
  EXPECT_EQ(color(items[2]), QColor(Qt::black));
  const auto& entries = view.PosLabel()->Entries();
  ASSERT_TRUE(view.PosLabel()->Marker().shown);
  // The marker spans from dialogue 10's bottom to dialogue 11's top, the rows of entries 2 and 3.
  EXPECT_EQ(view.PosLabel()->Marker().top, entries[2].bottom);
  EXPECT_EQ(view.PosLabel()->Marker().bottom, entries[3].top);
  Click(view.ScriptView(1)->viewport(),
        items[3]->mapToScene(QPointF(12, items[3]->boundingRect().height() / 2)).toPoint());
  ASSERT_EQ(seek->size(), 1);
  // The time view seeks by dialogue index too: the fourth row is dialogue 11.
  EXPECT_EQ((*seek)[0], 11);
  SaveArtifact(&view, "script_time_text");
}

TEST_F(DrawMtrlLrnTest, BitmapDialoguesRecolouredScaledAndBadPacketsLoggedOnce) {
  // Thirty dialogues in three paragraphs; dialogue 4's target picture is made undecodable.
  Open(NmTestScript::MakeBitmapMtrl(mDir.path(), "bmp", 30, 3, {4}));
  for (int i = 0; i < 30; ++i) mMtrl->GetHist()->SetDilgHist(kListenMarks, i, i % 6);
  WDrawMtrlLrnDilg view(kListenMarks);
  std::string log = NmTest::CaptureLog([&] {
    Attach(&view);
    // Three layouts, two of which include dialogue 4; the log check below counts its message once.
    view.SetCurDilg(2);
    view.SetCurDilg(20);
    view.SetCurDilg(2);
  });
  // Two rows above dialogue 2 would start at 0, which is also the first dialogue.
  EXPECT_EQ(view.Layout().First(), 0);
  auto items = DilgItems(view.ScriptView(1));
  ASSERT_GE(items.size(), 5u);
  // The room left for a picture: the script view's width less 20; wider pictures are scaled down
  // to it.
  const int avail = view.ScriptView(1)->width() - 20;
  for (size_t k = 0; k < items.size(); ++k) {
    auto* pix = dynamic_cast<UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgPixmapItemDiff*>(items[k]);
    ASSERT_NE(pix, nullptr);
    const int i = pix->DilgIndex();
    EXPECT_EQ(pix->HasPicture(), i != 4) << i;
    if (i == 4) continue;
    EXPECT_LE(pix->pixmap().width(), avail);
    // The picture is the store's, recoloured towards the colour of the mark.
    UiDrawScriptLrn::UiDrawDilgItemLrn::SDilgItemSrc src{mMtrl.get(), 1, i, avail, kListenMarks};
    auto render = [&src](const QColor& c) {
      return UiDrawScriptLrn::UiDrawDilgItemLrn::RenderDilgImage(src, c).convertToFormat(
          QImage::Format_ARGB32_Premultiplied);
    };
    const QImage image = pix->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each shown picture equals a fresh rendering in the colour of its mark, i % 6.
    EXPECT_TRUE(image == render(NmApp::GetLevelColor(i % 6))) << i;
    if (i % 6 != 0) {
      // For marks other than 0 the black rendering differs, so the recolouring is visible in the
      // test.
      EXPECT_FALSE(image == render(Qt::black)) << i;
    }
  }
  // The undecodable picture: an empty 25-pixel row, one log line for two layouts.
  const auto& entries = view.PosLabel()->Entries();
  auto row4 = std::find_if(entries.begin(), entries.end(),
                           [](const SLabelEntry& e) { return e.type == 0 && e.index == 4; });
  ASSERT_NE(row4, entries.end());
  size_t lines = 0;
  for (size_t at = log.find("not decoded"); at != std::string::npos; at = log.find("not decoded", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
  SaveArtifact(&view, "script_bitmap_difficulty");

  WDrawMtrlLrnTime time;
  // The time view over the same bitmap material; its picture is saved only as an artifact.
  Attach(&time);
  time.SetCurPos(NmMtrlInfo::kLrnPlayPos_InDilg, 1, 2300);
  SaveArtifact(&time, "script_time_bitmap");
}

// Packets that make entry 3 transparent (contrast 0x0FF0) and use it inside the
// text show no box there: the same pictures as with background in its place,
// plain and highlighted, in both columns.
TEST_F(DrawMtrlLrnTest, TransparentEntriesInsideTheTextShowNoBox) {
  using UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgPixmapItemTime;
  Open(NmTestScript::MakeHoledBitmapMtrl(mDir.path(), "clear", 7, true));
  // Moved out so the next Open does not destroy the reference material.
  const std::unique_ptr<NmMtrlInfo::IMtrlInfo> clear = std::move(mMtrl);
  Open(NmTestScript::MakeHoledBitmapMtrl(mDir.path(), "holed", 7, false));
  WDrawMtrlLrnTime view;
  Attach(&view);
  view.SetCurPos(NmMtrlInfo::kLrnPlayPos_InDilg, 1, 2300);
  for (int lang : {1, 2}) {
    const auto items = DilgItems(view.ScriptView(lang));
    ASSERT_GE(items.size(), 3u);
    const int avail = view.ScriptView(lang)->width() - 20;
    for (QGraphicsItem* item : items) {
      auto* pix = dynamic_cast<WDilgPixmapItemTime*>(item);
      ASSERT_NE(pix, nullptr);
      const int i = pix->DilgIndex();
      const QColor color = i == 1 ? HighlightColor() : QColor(Qt::black);
      const QImage want =
          UiDrawScriptLrn::UiDrawDilgItemLrn::RenderDilgImage({clear.get(), lang, i, avail, 0}, color)
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      ASSERT_FALSE(want.isNull()) << lang << " " << i;
      const QImage got = pix->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      EXPECT_TRUE(got == want) << "language " << lang << " dialogue " << i;
    }
  }
  SaveArtifact(&view, "script_time_bitmap_holes");
}

// Indexes outside the material stand for its first or last dialogue: the
// position column marks that row and the time view highlights it.
TEST_F(DrawMtrlLrnTest, CurrentDialogueOutsideTheMaterialIsClamped) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "clamp", 37, 3));
  WDrawMtrlLrnDilg dilg(kListenMarks);
  Attach(&dilg);
  WDrawMtrlLrnTime time;
  Attach(&time);
  // The dialogue row whose bounds match the shown marker, or -100 when no row does.
  auto markedRow = [](WDrawMtrlLrnBase* view) {
    const SPosMarker& m = view->PosLabel()->Marker();
    for (const SLabelEntry& e : view->PosLabel()->Entries())
      if (m.shown && e.type == 0 && e.top == m.top && e.bottom == m.bottom) return e.index;
    return -100;
  };
  const struct {
    int asked;
    int shown;
  } cases[] = {{-7, 0}, {-1, 0}, {36, 36}, {37, 36}, {500, 36}};
  for (const auto& c : cases) {
    dilg.SetCurDilg(c.asked);
    EXPECT_EQ(markedRow(&dilg), c.shown) << c.asked;
    EXPECT_EQ(dilg.ScrollBar()->value(), c.shown) << c.asked;
    time.SetCurPos(NmMtrlInfo::kLrnPlayPos_InDilg, c.asked, 0);
    EXPECT_EQ(markedRow(&time), c.shown) << c.asked;
    int blue = -1;
    for (QGraphicsItem* item : DilgItems(time.ScriptView(1))) {
      auto* text = dynamic_cast<UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgTextItemTime*>(item);
      if (text && text->defaultTextColor() == QColor(Qt::blue)) blue = text->DilgIndex();
    }
    // Exactly the clamped dialogue is highlighted blue in the target column.
    EXPECT_EQ(blue, c.shown) << c.asked;
  }
}

TEST_F(DrawMtrlLrnTest, EmptyMaterialAndHiddenLanguages) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "empty", 0));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  // With no dialogues these calls change nothing: First stays -1 and the position column has no
  // entries.
  view.SetCurDilg(3);
  view.RefreshDiff(0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  // Page down is still reported as taken on an empty material.
  EXPECT_TRUE(view.ProcKeyPress(&down));
  view.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view.Layout().First(), -1);
  EXPECT_TRUE(view.PosLabel()->Entries().empty());

  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "langs", 50));
  WDrawMtrlLrnDilg langs(kListenMarks);
  Attach(&langs);
  langs.SetCurDilg(10);
  mSetting.SetShowTarget(false);
  mSetting.SetShowNative(false);
  langs.ApplySetting();
  // With both languages hidden no dialogue items are made, yet the position column keeps 25-pixel
  // rows that fit within its height.
  EXPECT_TRUE(DilgItems(langs.ScriptView(1)).empty());
  const auto& entries = langs.PosLabel()->Entries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].bottom - entries[0].top, 25);
  EXPECT_LT(entries.back().bottom, langs.PosLabel()->height());
  mSetting.SetShowNative(true);
  langs.ApplySetting();
  EXPECT_TRUE(DilgItems(langs.ScriptView(1)).empty());
  EXPECT_FALSE(DilgItems(langs.ScriptView(2)).empty());
  // The view lets go of the material before it closes; a later current dialogue lays out nothing.
  langs.OnMtrlClosed();
  mMtrl->CloseMtrl();
  langs.SetCurDilg(5);
  EXPECT_TRUE(langs.PosLabel()->Entries().empty());
}

TEST_F(DrawMtrlLrnTest, LargeMaterialLaysOutOnlyWhatIsVisible) {
  Open(NmTestMtrl::MakeTextMtrl(mDir.path(), "big", 5000, 50));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  for (int i = 0; i < 5000; i += 7) view.SetCurDilg(i);
  view.SetCurDilg(100);
  view.SetCurDilg(4999);
  // The last dialogue, 4999, still takes the two rows above it: First is 4997.
  EXPECT_EQ(view.Layout().First(), 4997);
  // Only the rows that fit are built, so the scene stays under 60 items out of 5000 dialogues.
  EXPECT_LT(view.ScriptView(1)->scene()->items().size(), 60);
}

TEST(DilgPictureCacheTest, KeepsEachDialogueWidthAndColourApartWithinTheBudget) {
  using UiDrawScriptLrn::CDilgPictureCache;
  int renders = 0;
  // Each call gives a renderer of a w x 10 red picture that counts how often it runs.
  auto render = [&renders](int w) {
    return [&renders, w] {
      ++renders;
      QPixmap p(w, 10);
      p.fill(Qt::red);
      return p;
    };
  };
  // Room for two 100 x 10 pictures.
  CDilgPictureCache cache(2 * (100 * 10 * 4 + 64));
  EXPECT_EQ(cache.Get(1, 200, 0x000000, render(100)).width(), 100);
  EXPECT_EQ(cache.Get(1, 200, 0x000000, render(100)).width(), 100);
  EXPECT_EQ(renders, 1);
  // Another dialogue, width or colour is another picture.
  cache.Get(1, 201, 0x000000, render(100));
  cache.Get(1, 200, 0x0000FF, render(100));
  cache.Get(2, 200, 0x000000, render(100));
  EXPECT_EQ(renders, 4);
  // Four different keys were rendered; only the two most recent, (1, 200, 0x0000FF) and (2, 200,
  // 0), stay, so the next get is a hit and the one after renders again.
  EXPECT_EQ(cache.Count(), 2);  // the least recently used went
  EXPECT_LE(cache.Bytes(), 2 * (100 * 10 * 4 + 64));
  cache.Get(1, 200, 0x0000FF, render(100));
  EXPECT_EQ(renders, 4);
  cache.Get(1, 200, 0x000000, render(100));
  EXPECT_EQ(renders, 5);
  // A picture larger than the budget is given but not kept; null ones are kept.
  EXPECT_EQ(cache.Get(3, 200, 0, render(1000)).width(), 1000);
  EXPECT_EQ(cache.Get(4, 200, 0, [] { return QPixmap(); }).isNull(), true);
  // The stored null picture answers for key (4, 200, 0), so this renderer is not called and
  // renders stays at 6.
  EXPECT_EQ(cache.Get(4, 200, 0, render(100)).isNull(), true);
  EXPECT_EQ(renders, 6);
  cache.Drop();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.Bytes(), 0);
}

// The pictures shown are always those of the current material, width and
// colour, however they were kept.
TEST_F(DrawMtrlLrnTest, KeptPicturesFollowTheMaterialWidthAndColour) {
  using UiDrawScriptLrn::UiDrawDilgItemLrn::WDilgPixmapItemDiff;
  Open(NmTestScript::MakeBitmapMtrl(mDir.path(), "first", 20));
  WDrawMtrlLrnDilg view(kListenMarks);
  Attach(&view);
  view.SetCurDilg(0);
  // Compares every shown target picture with a fresh rendering for the current material, width and
  // mark colour, so a kept picture that went stale fails here.
  auto expectStorePictures = [&](const char* when) {
    const int avail = view.ScriptView(1)->width() - 20;
    for (QGraphicsItem* item : DilgItems(view.ScriptView(1))) {
      auto* pix = dynamic_cast<WDilgPixmapItemDiff*>(item);
      ASSERT_NE(pix, nullptr) << when;
      const int i = pix->DilgIndex();
      const QColor color = NmApp::GetLevelColor(mMtrl->GetHist()->GetDilgHist(kListenMarks, i));
      const QImage want = UiDrawScriptLrn::UiDrawDilgItemLrn::RenderDilgImage(
          {mMtrl.get(), 1, i, avail, kListenMarks}, color);
      EXPECT_EQ(pix->HasPicture(), !want.isNull()) << when << " " << i;
      if (want.isNull()) continue;
      EXPECT_TRUE(pix->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                  want.convertToFormat(QImage::Format_ARGB32_Premultiplied))
          << when << " " << i;
    }
  };
  expectStorePictures("first layout");
  // Pictures were kept, so the later checks test kept pictures, not only first renderings.
  EXPECT_GT(view.ScriptView(1)->Pictures().Count(), 0);

  // Colour: a new mark recolours from the store, and back again.
  mMtrl->GetHist()->SetDilgHist(kListenMarks, 1, 3);
  view.RefreshDiff(1);
  expectStorePictures("new mark");
  mMtrl->GetHist()->SetDilgHist(kListenMarks, 1, 0);
  // Setting the mark back must show the mark-0 picture again, not the one rendered for mark 3.
  view.RefreshDiff(1);
  expectStorePictures("mark back");

  // Width: a narrower view scales anew.
  view.resize(560, 500);
  // Waits for the resize to reach the script view before laying out at the new width.
  ASSERT_TRUE(NmTest::WaitFor([&] { return view.ScriptView(1)->width() < 250; }));
  view.LayoutFrom(0);
  expectStorePictures("narrower");

  // Material: the same dialogue numbers of another material, whose first
  // target picture does not decode.
  const QString second = NmTestScript::MakeBitmapMtrl(mDir.path(), "second", 20, 0, {0});
  // The view still points at the first material until OnMtrlClosed, so it is kept alive here.
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> old = std::move(mMtrl);
  Open(second);
  view.OnMtrlClosed();
  // Closing the material empties the kept pictures.
  EXPECT_EQ(view.ScriptView(1)->Pictures().Count(), 0);
  view.SetMtrl(mMtrl.get());
  view.OnMtrlOpened();
  view.LayoutFrom(0);
  auto items = DilgItems(view.ScriptView(1));
  ASSERT_FALSE(items.empty());
  // Dialogue 0 of the second material has no picture, although the first material's dialogue 0 had
  // one.
  EXPECT_FALSE(dynamic_cast<WDilgPixmapItemDiff*>(items[0])->HasPicture());
  expectStorePictures("other material");
}

}  // namespace
