/*
 * Tests the library tree views against a real temporary folder. SetUp writes three empty .mf2
 * files and two empty library folders, then registers the folder as the manager's only root with
 * "mf2" as the material suffix. Each test drives a widget by emitting its view's signals directly,
 * then checks the model's texts, the widget's signals and the open marks. Together the tests
 * cover: only materials open, marking a material marks and expands its ancestors and survives
 * Reload, the library list drops materials and finds paths ignoring case, and the material list
 * shows one library with times.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "mtrlmgr/views/ListLibWidget.h"
#include "mtrlmgr/views/ListMtrlWidget.h"
#include "mtrlmgr/views/internal/ListTreeModel.h"

using namespace NmMtrlMgr;
using namespace NmMtrlMgr::UiListTree;
using NmMtrlMgr::UiListMtrl::TListMtrlWidget;

namespace {

// root/ Films/ {Old/ {a.mf2}, b.mf2}, OnlyLibs/ {One/, Two/}, c.mf2
class ListViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Native separators are needed because the paths the widgets report and the root label are
    // compared against strings built by P.
    m_Root = QDir::toNativeSeparators(m_Tmp.path() + "/materials");
    for (const char* f : {"Films/Old/a.mf2", "Films/b.mf2", "c.mf2"}) {
      // The material's folder is made first. Opening the file write-only then creates it with zero
      // bytes, which is enough for the manager to list it.
      QDir().mkpath(QFileInfo(P(f)).path());
      QFile file(P(f));
      // A failed ASSERT here ends SetUp, and gtest then skips the test body.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(m_Root).mkpath("OnlyLibs/One");
    QDir(m_Root).mkpath("OnlyLibs/Two");
    m_Mgr = CreateMtrlMgr();
    m_Mgr->SetMtrlSuffix("mf2");
    ASSERT_EQ(m_Mgr->AddRoot(m_Root), 0);
  }
  // Materials are named without ".mf2", because the paths the widgets report leave the suffix off,
  // as the expected P("c") shows.
  QString P(const QString& rel) const { return QDir::toNativeSeparators(m_Root + "/" + rel); }

  QTemporaryDir m_Tmp;
  QString m_Root;
  std::unique_ptr<IMtrlMgr> m_Mgr;
};

TEST_F(ListViewsTest, ExplorerListsTheTreeAndOpensOnlyMaterials) {
  TListAllWidget explorer;
  explorer.SetMtrlMgr(m_Mgr.get());
  explorer.Reload();
  QAbstractItemModel* model = explorer.View()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "List all learning materials");
  ASSERT_EQ(model->rowCount(), 1);
  QModelIndex root = model->index(0, 0);
  EXPECT_EQ(root.data().toString(), QString("root (%1) ").arg(m_Root));
  // There are three children, and the test relies on c being at row 2.
  ASSERT_EQ(model->rowCount(root), 3);  // Films, OnlyLibs, c
  QModelIndex films = model->index(0, 0, root);
  QModelIndex c = model->index(2, 0, root);
  EXPECT_EQ(films.data().toString(), "Films");
  EXPECT_EQ(c.data().toString(), "c");
  EXPECT_EQ(c.data(Qt::ToolTipRole).toString(), "Double click to open this stuff");
  EXPECT_FALSE(films.data(Qt::ToolTipRole).isValid());

  QStringList opened;
  QObject::connect(&explorer, &TListAllWidget::sigOpenNewMtrl, [&](const QString& path) { opened << path; });
  // Emitting doubleClicked directly runs the widget's connected slot without any mouse event. A
  // library must not open.
  emit explorer.View()->doubleClicked(films);
  EXPECT_TRUE(opened.isEmpty());
  emit explorer.View()->doubleClicked(c);
  EXPECT_EQ(opened, QStringList{P("c")});

  // A click on a material is told (the main window gives the keyboard back to
  // the mode); a click on a library is not.
  QStringList clicked;
  QObject::connect(&explorer, &TListAllWidget::sigMtrlClicked, [&](const QString& path) { clicked << path; });
  emit explorer.View()->clicked(films);
  EXPECT_TRUE(clicked.isEmpty());
  emit explorer.View()->clicked(c);
  EXPECT_EQ(clicked, QStringList{P("c")});
  // The click did not open anything: the single entry is still the one from the double click.
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(ListViewsTest, ExplorerMarksTheOpenMaterialAndKeepsTheMarkOnReload) {
  TListAllWidget explorer;
  explorer.SetMtrlMgr(m_Mgr.get());
  explorer.Reload();
  auto* model = static_cast<TListTreeModelBase*>(explorer.View()->model());
  // isOpen dereferences Node without checking it, so every path given must exist in the model.
  auto isOpen = [&](const QString& rel) { return model->Node(model->FindIndex(P(rel)))->m_Open; };
  auto expanded = [&](const QString& rel) { return explorer.View()->isExpanded(model->FindIndex(P(rel))); };

  explorer.MarkOpenMtrl(P("Films/Old/a"));
  EXPECT_TRUE(isOpen("Films/Old/a"));
  EXPECT_TRUE(isOpen("Films/Old"));
  EXPECT_TRUE(isOpen("Films"));
  // The root's path is m_Root itself, with no relative part.
  EXPECT_TRUE(model->Node(model->FindIndex(m_Root))->m_Open);
  EXPECT_TRUE(expanded("Films/Old"));
  EXPECT_FALSE(isOpen("Films/b"));

  // Reload builds fresh nodes with m_Open false, so the mark seen afterwards has to be put back by
  // the widget.
  explorer.Reload();
  EXPECT_TRUE(isOpen("Films/Old/a"));
  EXPECT_TRUE(expanded("Films"));

  explorer.MarkOpenMtrl(P("c"));
  EXPECT_TRUE(isOpen("c"));
  // Marking another material clears the whole old chain and collapses Films.
  EXPECT_FALSE(isOpen("Films/Old/a"));
  EXPECT_FALSE(isOpen("Films"));
  EXPECT_FALSE(expanded("Films"));
  EXPECT_TRUE(explorer.View()->isExpanded(model->FindIndex(m_Root)));  // parent of c

  explorer.ExpandAll();
  EXPECT_TRUE(expanded("Films/Old"));
}

TEST_F(ListViewsTest, LibraryListHasNoMaterialsAndReportsTheSelection) {
  TListLibWidget libs;
  EXPECT_EQ(libs.GetSelLibDir(), QString());
  libs.SetMtrlMgr(m_Mgr.get());
  libs.Reload();
  QAbstractItemModel* model = libs.View()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "List all libs");
  QModelIndex root = model->index(0, 0);
  ASSERT_EQ(model->rowCount(root), 2);
  // Films keeps only Old, because b is a material and this model drops materials.
  EXPECT_EQ(model->rowCount(model->index(0, 0, root)), 1);  // Films: Old only
  // Without any selection made, selLibDir is already the root after Reload.
  EXPECT_EQ(libs.property("selLibDir").toString(), m_Root);

  // The lower-case path still matches, and the selection is reported with the stored case.
  EXPECT_TRUE(libs.SelectLib(P("onlylibs/two")));
  EXPECT_EQ(libs.property("selLibDir").toString(), P("OnlyLibs/Two"));
  // c is a material, so it is absent from this model and cannot be selected.
  EXPECT_FALSE(libs.SelectLib(P("c")));

  int clicks = 0;
  QObject::connect(&libs, &TListLibWidget::sigSelValid, [&] { ++clicks; });
  emit libs.View()->clicked(root);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListViewsTest, MaterialListShowsOneLibraryWithTimes) {
  TListMtrlWidget list;
  list.SetMtrlMgr(m_Mgr.get());
  QAbstractItemModel* model = list.View()->model();
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Time Created");

  list.ShowLib(P("OnlyLibs"));
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0, 0).data().toString(), "One");
  // A library row has no time text in column 1, though it does have an icon.
  EXPECT_EQ(model->index(0, 1).data().toString(), QString());
  EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isNull());

  list.ShowLib(P("Films"));
  ASSERT_EQ(model->rowCount(), 2);  // Old, b
  EXPECT_EQ(model->index(1, 0).data().toString(), "b");
  // The expected time pattern is yyyy-MM-dd HH:mm:ss.
  QRegularExpression time("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
  EXPECT_TRUE(time.match(model->index(1, 1).data().toString()).hasMatch());
  EXPECT_TRUE(time.match(model->index(1, 2).data().toString()).hasMatch());
  EXPECT_GE(list.View()->columnWidth(0), 150);

  // A folder that does not exist leaves the list empty.
  list.ShowLib(P("none"));
  EXPECT_EQ(model->rowCount(), 0);
}

}  // namespace
