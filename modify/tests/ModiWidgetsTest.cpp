// The editors' time boxes, current dialogue times, batch shift, paragraph list
// and automatic paragraphing dialog on the offscreen platform, each change
// checked with undo and redo.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <tuple>
#include <vector>

#include "modify/FModiCurDilgTime.h"
#include "modify/FModiGroupDilgTime.h"
#include "modify/FModiPrgpInfo.h"
#include "modify/FPlayMtrlModiPrgpAutoPrgp.h"
#include "modify/TModifyPosWidget.h"
#include "modify/calc/CAutoPrgp.h"
#include "modify/calc/CModifyPosTime.h"
#include "modify/tests/ModiFixture.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"
#include "widgets/QVrkSpinBox.h"

using NmModiTest::CMtrl;
using NmPlayMtrlModi::NmComm::CModifyPosTime;
using NmPlayMtrlModi::NmComm::TModifyPosWidget;

namespace {

// The arguments of each emission of a signal, in order.
template <typename... Args>
struct SRecorder {
  std::vector<std::tuple<Args...>> calls;
  template <typename Obj, typename Sig>
  SRecorder(Obj* obj, Sig sig) {
    QObject::connect(obj, sig, [this](Args... a) { calls.emplace_back(a...); });
  }
  int count() const { return static_cast<int>(calls.size()); }
  std::tuple<Args...> takeFirst() {
    auto t = calls.front();
    calls.erase(calls.begin());
    return t;
  }
};

// The learner puts v into a field of the box (as a step or typed digits do).
void UserSets(TModifyPosWidget& box, int field, int v) {
  box.Box(field)->setValue(v);
  emit box.Box(field)->sigUserAct();
}

QString ShownTime(TModifyPosWidget& box) {
  return QStringLiteral("%1:%2:%3,%4")
      .arg(box.Box(0)->value())
      .arg(box.Box(1)->value(), 2, 10, QLatin1Char('0'))
      .arg(box.Box(2)->value(), 2, 10, QLatin1Char('0'))
      .arg(box.Box(3)->value(), 3, 10, QLatin1Char('0'));
}

// Waits for the box's delayed error box and answers its text (closing it).
QString ErrorShown(TModifyPosWidget& box) {
  if (!NmTest::WaitFor([&] { return box.ErrorBox() && box.ErrorBox()->isVisible(); }, 5000)) return QString();
  const QString text = box.ErrorBox()->text();
  box.ErrorBox()->close();
  return text;
}

TEST(TModifyPosWidget, CarriesAndRefuses) {
  TModifyPosWidget box;
  SRecorder<int> changed(&box, &TModifyPosWidget::sigTimeChanged);
  box.SetMaxMs(2 * 3600000);
  box.SetTimeMs(12 * 60000 + 59 * 1000 + 950);
  EXPECT_EQ(ShownTime(box), "0:12:59,950");
  UserSets(box, CModifyPosTime::kMiniSec, 1000);
  EXPECT_EQ(ShownTime(box), "0:13:00,000");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(std::get<0>(changed.takeFirst()), 780000);

  // Beyond the maximum: the old time again, no signal, and 10 ms later the
  // error box "Exceed the file length.\n".
  UserSets(box, CModifyPosTime::kHour, 2);
  EXPECT_EQ(ShownTime(box), "0:13:00,000");
  EXPECT_EQ(box.TimeMs(), 780000);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(box.ErrorCode(), 0);
  EXPECT_FALSE(box.ErrorBox());  // not yet: the box is redrawn first
  const QString text = ErrorShown(box);
  EXPECT_EQ(text, "Exceed the file length.\n");
}

// Squeezed to its minimum (as in a narrow main window) every field still has
// room for its widest value: 500 ms must not read "50".
TEST(TModifyPosWidget, FieldsKeepTheirDigitsAtMinimumWidth) {
  TModifyPosWidget box;
  box.resize(box.minimumSize());
  box.show();
  box.layout()->activate();
  for (int f = 0; f < 4; ++f)
    EXPECT_GE(box.Box(f)->width(), box.Box(f)->minimumSizeHint().width()) << "field " << f;
}

class ModiWidgets : public testing::Test {
 protected:
  static void SetUpTestSuite() { NmApp::CHotkeyTable::Build(); }
};

TEST_F(ModiWidgets, CurrentDialogueTimes) {
  CMtrl m(5, 1);  // audio 6000 ms
  ASSERT_TRUE(m.ok);
  NmPlayMtrlModi::NmDilg::FModiCurDilgTime cur;
  SRecorder<int> changed(&cur, &NmPlayMtrlModi::NmDilg::FModiCurDilgTime::sigCurTimeChanged);
  cur.SetMtrl(m.mtrl.get());
  cur.OpenMtrl();
  cur.ShowPos(NmGlblDef::NmModiDilg::ActvModiDilgPosAt(6800, m.fixed()));  // a time
  EXPECT_FALSE(cur.isEnabled());
  EXPECT_TRUE(cur.Label()->text().isEmpty());
  cur.ShowPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(4, m.fixed()));
  EXPECT_TRUE(cur.isEnabled());
  EXPECT_EQ(cur.Label()->text(), "Current Dialogue No.4");
  EXPECT_EQ(cur.BeginBox()->TimeMs(), 5000);

  // Keeping the length, a begin of 5,500 would end at 6,100, past the
  // material: refused on the end box, nothing changes.
  cur.KeepLength()->setChecked(true);
  UserSets(*cur.BeginBox(), CModifyPosTime::kMiniSec, 500);
  EXPECT_EQ(m.Dilg(4), std::make_pair(5000, 5600));
  EXPECT_EQ(cur.BeginBox()->TimeMs(), 5000);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(ErrorShown(*cur.EndBox()), "The end time of selected dialogue exceed the file length.\n");

  UserSets(*cur.BeginBox(), CModifyPosTime::kMiniSec, 300);
  EXPECT_EQ(m.Dilg(4), std::make_pair(5300, 5900));
  EXPECT_EQ(cur.EndBox()->TimeMs(), 5900);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(std::get<0>(changed.takeFirst()), 4);

  // Keeping the length, an end that pulls the begin below 0.
  cur.ShowPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(0, m.fixed()));
  UserSets(*cur.EndBox(), CModifyPosTime::kSecond, 0);  // end 600: begin 0 still fine
  EXPECT_EQ(m.Dilg(0), std::make_pair(0, 600));
  UserSets(*cur.EndBox(), CModifyPosTime::kMiniSec, 550);  // begin would be -50
  EXPECT_EQ(m.Dilg(0), std::make_pair(0, 600));
  EXPECT_EQ(cur.EndBox()->TimeMs(), 600);
  EXPECT_EQ(ErrorShown(*cur.BeginBox()), "The begin time of selected dialogue less than zero.\n");

  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(0), std::make_pair(1000, 1600));
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(4), std::make_pair(5000, 5600));
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(4), std::make_pair(5300, 5900));
}

TEST_F(ModiWidgets, BatchShift) {
  CMtrl m(8, 1);  // audio 9000 ms
  ASSERT_TRUE(m.ok);
  NmPlayMtrlModi::NmDilg::FModiGroupDilgTime group;
  SRecorder<int, int> shifted(&group, &NmPlayMtrlModi::NmDilg::FModiGroupDilgTime::sigRangeTimeChanged);
  group.SetMtrl(m.mtrl.get());
  group.OpenMtrl();
  EXPECT_EQ(group.To()->value(), 7);
  EXPECT_EQ(group.To()->maximum(), 7);
  group.From()->setValue(3);
  EXPECT_EQ(group.BeginLabel()->text(), "No.3 Begin Time");
  EXPECT_EQ(group.TimeBox()->TimeMs(), 4000);
  group.To()->setValue(5);

  UserSets(*group.TimeBox(), CModifyPosTime::kSecond, 2);  // 3 to 5 move 2 s earlier
  ASSERT_EQ(shifted.count(), 1);
  EXPECT_EQ(shifted.takeFirst(), std::make_tuple(3, 5));
  EXPECT_EQ(m.Dilg(3).first, 2000);
  EXPECT_EQ(m.Dilg(5).first, 4000);
  EXPECT_EQ(m.Dilg(6).first, 7000);

  // To the last dialogue: 7 would end at 9,100, past the material.
  group.EndButton()->click();
  EXPECT_EQ(group.To()->value(), 7);
  UserSets(*group.TimeBox(), CModifyPosTime::kMiniSec, 500);
  EXPECT_EQ(shifted.count(), 0);
  EXPECT_EQ(m.Dilg(3).first, 2000);
  EXPECT_EQ(ErrorShown(*group.TimeBox()), "The end time of selected dialogue exceed the file length.\n");

  group.BeginButton()->click();
  EXPECT_EQ(group.From()->value(), 0);
  EXPECT_EQ(group.TimeBox()->TimeMs(), 1000);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(3).first, 4000);
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(3).first, 2000);
}

TEST_F(ModiWidgets, ParagraphListMergesAndShows) {
  CMtrl m(12, 4);
  ASSERT_TRUE(m.ok);
  const std::vector<int> dlmts = m.Dlmts();
  NmPlayMtrlModi::NmChpt::FModiPrgpInfo info;
  using Info = NmPlayMtrlModi::NmChpt::FModiPrgpInfo;
  SRecorder<NmGlblDef::NmModiPrgp::SActvPrgpDlmt> pos(&info, &Info::sigPrgpPosChanged);
  SRecorder<> merged(&info, &Info::sigPrgpInfoChanged);
  info.SetMtrl(m.mtrl.get());
  info.OpenMtrl();
  ASSERT_EQ(info.Model()->rowCount(), 4);
  EXPECT_EQ(info.Model()->item(1, 0)->text(), "#2");
  EXPECT_EQ(info.Model()->item(1, 1)->text(), QString::number(dlmts[0]));
  EXPECT_EQ(info.Model()->item(1, 2)->text(), QString::number(dlmts[1]));

  // An existing delimiter shows the paragraph after it.
  NmGlblDef::NmModiPrgp::SActvPrgpDlmt d;
  d.type = 1;
  d.prgpIndx = 1;
  d.ms = dlmts[1];
  info.ShowDlmt(d);
  EXPECT_EQ(info.ShownRow(), 2);
  EXPECT_EQ(info.CurLabel()->text(), "Current Paragraph No.3");
  EXPECT_EQ(info.BeginBox()->TimeMs(), dlmts[1]);

  // A double click on row 2 selects the delimiter that opens it.
  info.mPrgpView_doubleClicked(info.Model()->index(2, 0));
  ASSERT_EQ(pos.count(), 1);
  const auto got = std::get<0>(pos.takeFirst());
  EXPECT_EQ(got.type, 1);
  EXPECT_EQ(got.prgpIndx, 1);
  EXPECT_EQ(got.ms, dlmts[1]);
  info.mPrgpView_doubleClicked(info.Model()->index(0, 0));
  EXPECT_EQ(std::get<0>(pos.takeFirst()).type, 0);

  // Rows 1 to 3 selected: Merge makes them one paragraph.
  EXPECT_FALSE(info.MergeButton()->isEnabled());
  auto* sel = info.View()->selectionModel();
  sel->select(info.Model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  sel->select(info.Model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(info.MergeButton()->isEnabled());
  info.MergeButton()->click();
  EXPECT_EQ(merged.count(), 1);
  EXPECT_EQ(m.fixed().GetPrgpCount(), 2);
  EXPECT_EQ(info.Model()->rowCount(), 2);
  EXPECT_FALSE(info.MergeButton()->isEnabled());
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dlmts(), dlmts);
}

TEST_F(ModiWidgets, AutomaticParagraphingDialog) {
  CMtrl m(100, 1);
  ASSERT_TRUE(m.ok);
  NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgpAutoPrgp dlg(m.mtrl.get());
  ASSERT_EQ(dlg.Combo()->count(), 7);
  EXPECT_EQ(dlg.Combo()->currentText(), "22");
  dlg.Combo()->setCurrentIndex(0);
  QTimer::singleShot(0, dlg.StartButton(), &QPushButton::click);
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_EQ(dlg.Times(), NmPlayMtrlModi::NmChpt::CAutoPrgp::CalcDlmtTimes(m.fixed(), 10));
  EXPECT_FALSE(dlg.Times().empty());
  QTimer::singleShot(0, dlg.CancelButton(), &QPushButton::click);
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
}

}  // namespace
