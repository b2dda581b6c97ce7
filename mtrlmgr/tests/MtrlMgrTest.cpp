/*
 * Checks the library manager against real folders in a temporary directory. SetUp builds a small
 * tree and scans it with suffix mf2. Each test then reads the resulting items, counts and lookups,
 * or changes files on disk and checks that RefreshLib, Refresh or AddMtrl bring the tree up to
 * date. Two tests without the fixture cover a missing root and folder links that loop or reach one
 * folder many ways.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "mtrlmgr/IMtrlMgr.h"

using namespace NmMtrlMgr;

namespace {

class MtrlMgrTest : public ::testing::Test {
 protected:
  // root/ A/ {m.mf2, m.ogg, Sub/ {s1.mf2}}, b.Films/ {}, Y.MF2, z.mf2, x.ogg, note.txt
  void SetUp() override {
    ASSERT_TRUE(m_Tmp.isValid());
    // Native separators, because the manager's paths are compared with this string exactly as it
    // is.
    m_Root = QDir::toNativeSeparators(m_Tmp.path() + "/materials");
    for (const char* f : {"A/m.mf2", "A/m.ogg", "A/Sub/s1.mf2", "Y.MF2", "z.mf2", "x.ogg", "note.txt"})
      Touch(f);
    QDir(m_Root).mkpath("b.Films");
    m_Mgr = CreateMtrlMgr();
    m_Mgr->SetMtrlSuffix("mf2");
    // An ASSERT in SetUp ends the test before its body runs.
    ASSERT_EQ(m_Mgr->AddRoot(m_Root), 0);
  }
  // Item paths carry no suffix, so tests build both file paths and expected item paths with this.
  QString P(const QString& rel) const { return QDir::toNativeSeparators(m_Root + "/" + rel); }
  void Touch(const QString& rel) {
    QDir().mkpath(QFileInfo(P(rel)).path());
    QFile f(P(rel));
    // Opening for writing creates an empty file; the QFile closes it when it goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList Names(const IMtrlMgrItem* item) const {
    QStringList names;
    for (int i = 0; i < item->GetChildCount(); ++i) names << item->GetChild(i)->GetName();
    return names;
  }
  IMtrlMgrItem* Root() const { return m_Mgr->GetRoot(0); }

  QTemporaryDir m_Tmp;
  QString m_Root;
  std::unique_ptr<IMtrlMgr> m_Mgr;
};

TEST_F(MtrlMgrTest, ScanListsLibrariesBeforeMaterialsByName) {
  ASSERT_EQ(m_Mgr->GetRootCount(), 1);
  EXPECT_EQ(m_Mgr->GetRoot(1), nullptr);
  EXPECT_EQ(m_Mgr->GetRootPath(), m_Root);
  IMtrlMgrItem* root = Root();
  EXPECT_EQ(root->GetType(), kItem_Root);
  EXPECT_EQ(root->GetPath(), m_Root);
  // Folder "b.Films" is named "b"; the capital suffix counts as a material.
  EXPECT_EQ(Names(root), (QStringList{"A", "b", "Y", "z"}));
  EXPECT_EQ(root->GetChild(0)->GetType(), kItem_Lib);
  EXPECT_EQ(root->GetChild(1)->GetPath(), P("b.Films"));
  EXPECT_EQ(root->GetChild(3)->GetType(), kItem_Mtrl);
  EXPECT_EQ(root->GetChild(3)->GetPath(), P("z"));
  EXPECT_EQ(root->GetChild(3)->GetParent(), root);
  EXPECT_EQ(root->GetChild(4), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
  // Inside A the library Sub comes before material m, and m.ogg adds no row.
  EXPECT_EQ(Names(root->GetChild(0)), (QStringList{"Sub", "m"}));
}

TEST_F(MtrlMgrTest, CountsMaterialsAndRemembersTheFirst) {
  const IMtrlMgrItem* first = nullptr;
  // Four materials: A/m, A/Sub/s1, Y and z. The first one met is s1, because libraries come first
  // at every level: the root lists A first, and A lists Sub first.
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(m_Mgr.get(), &first), 4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPath(), P("A/Sub/s1"));
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(Root()->GetChild(0)), 2);
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(Root()->GetChild(1)), 0);
}

TEST_F(MtrlMgrTest, FindItemByPathWithoutSuffixIgnoringCase) {
  struct Case {
    QString path;
    bool found;
  } cases[] = {
      {"A/Sub/s1", true}, {"a/sub/S1", true}, {"A/Sub/s1.mf2", false}, {"A/Sub", true},
      {"A/Subx", false},  {"b.Films", true},  {"nothing", false},
  };
  // A path ending in the suffix is not found, and A/Subx shows that a name must match whole, not
  // as a prefix.
  for (const Case& c : cases) {
    IMtrlMgrItem* item = m_Mgr->FindItem(P(c.path));
    EXPECT_EQ(item != nullptr, c.found) << c.path.toStdString();
  }
  EXPECT_EQ(m_Mgr->FindItem(m_Root), Root());
}

TEST_F(MtrlMgrTest, FindMtrlIsNotStoppedByAFolderOfTheSameName) {
  Touch("A/Sub.mf2");  // material "A/Sub" beside library folder "A/Sub"
  // A rescan is needed for the new file to appear next to the library folder of the same name.
  ASSERT_EQ(m_Mgr->RefreshLib(P("A")), 0);
  EXPECT_EQ(m_Mgr->FindItem(P("A/Sub"))->GetType(), kItem_Lib);
  const IMtrlMgrItem* mtrl = CMtrlMgrUtils::FindMtrl(m_Mgr.get(), P("a/sub"));
  ASSERT_NE(mtrl, nullptr);
  EXPECT_EQ(mtrl->GetType(), kItem_Mtrl);
  EXPECT_EQ(CMtrlMgrUtils::FindMtrl(m_Mgr.get(), P("a/sub/S1"))->GetPath(), P("A/Sub/s1"));
  EXPECT_EQ(CMtrlMgrUtils::FindMtrl(m_Mgr.get(), P("b.Films")), nullptr);
  EXPECT_EQ(CMtrlMgrUtils::FindMtrl(m_Mgr.get(), P("nothing")), nullptr);
}

TEST_F(MtrlMgrTest, AddMtrlPutsTheMaterialIntoItsLibraryOnce) {
  Touch("A/new.mf2");
  Touch("b.Films/Deep/New2/film.mf2");
  Touch("A/wrong.ogg");
  struct Case {
    QString file;
    int result;
  } cases[] = {
      {"A/new.mf2", 0},
      {"A/new.mf2", -1},  // already listed
      {"A/m.mf2", -1},    // listed by the scan
      {"A/missing.mf2", -1},
      {"A/wrong.ogg", -1},
      {"b.Films/Deep/New2/film.mf2", 0},  // library created on the way
      {"b.Films/Deep/New2/film.mf2", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(m_Mgr->AddMtrl(P(c.file)), c.result) << c.file.toStdString();
  // A file outside every root is refused.
  EXPECT_EQ(m_Mgr->AddMtrl(m_Tmp.path() + "/outside.mf2"), -1);

  EXPECT_EQ(Names(Root()->GetChild(0)), (QStringList{"Sub", "m", "new"}));
  IMtrlMgrItem* b = Root()->GetChild(1);
  ASSERT_EQ(b->GetChildCount(), 1);
  EXPECT_EQ(b->GetChild(0)->GetName(), "Deep");
  ASSERT_NE(m_Mgr->FindItem(P("b.Films/Deep/New2/film")), nullptr);
  // The four from SetUp plus new and film.
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(m_Mgr.get()), 6);
}

TEST_F(MtrlMgrTest, RefreshLibPicksUpFilesCopiedByHand) {
  Touch("A/Sub/s2.mf2");
  Touch("c.mf2");
  // Only Sub is rescanned, so c.mf2 at the root stays unlisted until Refresh.
  EXPECT_EQ(m_Mgr->RefreshLib(P("a/SUB")), 0);
  EXPECT_EQ(Names(Root()->GetChild(0)->GetChild(0)), (QStringList{"s1", "s2"}));
  EXPECT_EQ(m_Mgr->FindItem(P("c")), nullptr);
  EXPECT_EQ(m_Mgr->RefreshLib(P("A/None")), -1);
  EXPECT_EQ(m_Mgr->Refresh(), 0);
  EXPECT_NE(m_Mgr->FindItem(P("c")), nullptr);
}

TEST(MtrlMgrFolders, MissingRootIsListedEmptyAndFolderLoopsAreCut) {
  QTemporaryDir tmp;
  std::unique_ptr<IMtrlMgr> mgr(CreateMtrlMgr());
  mgr->SetMtrlSuffix("mf2");
  // AddRoot fails for a missing folder but still adds an empty root.
  EXPECT_EQ(mgr->AddRoot(tmp.path() + "/none"), -1);
  ASSERT_EQ(mgr->GetRootCount(), 1);
  EXPECT_EQ(mgr->GetRoot(0)->GetChildCount(), 0);

  QDir(tmp.path()).mkpath("lib/inner");
  // The link inside inner points back to lib, its own ancestor, so following it would loop; the
  // empty inner shows it is left out.
  ASSERT_TRUE(QFile::link(tmp.path() + "/lib", tmp.path() + "/lib/inner/back"));
  EXPECT_EQ(mgr->AddRoot(tmp.path() + "/lib"), 0);
  IMtrlMgrItem* inner = mgr->GetRoot(1)->GetChild(0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetChildCount(), 0);
}

// Folders that link onward to the next one several times over: every linked
// folder is listed once, not once for every way of reaching it (which grew
// as 3 to the power of the chain's length and never ended for long chains).
TEST(MtrlMgrFolders, FoldersLinkedManyWaysAreListedOnce) {
  QTemporaryDir tmp;
  const QString root = tmp.path() + "/lib";
  const int kChain = 9;
  for (int i = 0; i < kChain; ++i) {
    const QString folder = QString("%1/f%2").arg(root).arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(folder + "/m.mf2").open(QIODevice::WriteOnly);
    if (i == 0) continue;
    // Each folder before the current one gets three links, x, y and z, to it.
    for (const char* name : {"x", "y", "z"})
      ASSERT_TRUE(QFile::link(folder, QString("%1/f%2/%3").arg(root).arg(i - 1).arg(name)));
  }
  std::unique_ptr<IMtrlMgr> mgr(CreateMtrlMgr());
  mgr->SetMtrlSuffix("mf2");
  EXPECT_EQ(mgr->AddRoot(root), 0);
  // Each folder as itself, and its folders and material once more through
  // the first link that reaches it.
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(mgr.get()), 2 * kChain - 1);
  const IMtrlMgrItem* f0 = mgr->FindItem(root + "/f0");
  ASSERT_NE(f0, nullptr);
  ASSERT_EQ(f0->GetChildCount(), 2);  // x, then m; y and z lead where x led
  EXPECT_EQ(f0->GetChild(0)->GetName(), "x");
  // Refreshing must give the same 17 materials, 2 * 9 - 1, as the first scan.
  EXPECT_EQ(mgr->Refresh(), 0);
  EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(mgr.get()), 2 * kChain - 1);
}

}  // namespace
