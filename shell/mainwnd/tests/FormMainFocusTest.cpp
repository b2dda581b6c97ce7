// The learner keeps the keyboard: after a choice in a combo box, a move of a
// slider or a click on a material in the explorer, the next hotkey reaches the
// learning mode (play, marks) in the whole main window with real sound on
// SDL's dummy driver. The explorer keeps its own keys while it is browsed with
// the keyboard, even while the playing mode moves its track bar.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "lrnmode/FPlayMtrlTimeBase.h"
#include "lrnmode/LrnBoxes.h"
#include "lrnmode/TLrnModeDilgBase.h"
#include "lrnmode/TLrnModeTimeBase.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "playback/testsupport/SoundTestEnv.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/FormMain.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"
#include "widgets/QVrkSlider.h"
#include "widgets/TSoundVolume.h"
#include "widgets/TVrkSlider.h"

namespace {

using NmPlayMtrl::FPlayMtrlBase;
using UIMain::TFormMain;

// Questions at a paragraph's or the material's end are answered at once.
class CQuietBoxes : public NmPlayMtrl::ILrnBoxes {
 public:
  CQuietBoxes() { NmPlayMtrl::SetLrnBoxes(this); }
  ~CQuietBoxes() override { NmPlayMtrl::SetLrnBoxes(nullptr); }
  int AskPrgpEnd(QWidget*) override { return NmPlayMtrl::kPrgpAnswer_Stop; }
  bool AskMtrlEnd(QWidget*) override { return false; }
};

QWidget* Focus() { return QApplication::focusWidget(); }

// A key as the learner presses it: to the focused widget, passed on to its
// parents while nobody takes it.
void Press(int key) {
  QWidget* to = Focus();
  ASSERT_NE(to, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(Focus(), &release);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent ev(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}

void Click(QWidget* w, QPoint at) {
  Mouse(w, QEvent::MouseButtonPress, at);
  Mouse(w, QEvent::MouseButtonRelease, at);
}

class FormMainFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NmPlaySoundTest::LoadSoundLibrary());
    ASSERT_TRUE(m_Tmp.isValid());
    m_App = m_Tmp.path() + "/";
    NmApp::SetAppFolders(m_App);
    NmApp::CHotkeyTable::Build();
    {
      std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
      setting->LoadFromSettingFile(m_App + "Setting.sta");
      setting->GetGlbl()->SetShowTips(false);
      // The paragraph combo boxes are in use.
      setting->GetExtn()->GetPlayCtrl()->SetPrgpMode(true);
      setting->GetListen()->GetPlayCtrl()->SetPrgpMode(true);
      setting->GetImitate()->GetPlayCtrl()->SetPrgpMode(true);
      ASSERT_EQ(setting->UpdateToSettingFile(), 0);
    }
    m_A = MakeSpokenMtrl("Travel/At the station");
    m_B = MakeSpokenMtrl("Shopping");
    ASSERT_FALSE(m_A.isEmpty());
    ASSERT_FALSE(m_B.isEmpty());
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(m_App + "UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(m_A);
    usr->GetHist()->SetLastLrnMode(1);
    ASSERT_EQ(usr->Save(), 0);

    m_Win = std::make_unique<TFormMain>();
    m_Win->resize(1200, 800);
    m_Win->show();
    m_Win->activateWindow();
    ASSERT_TRUE(NmTest::WaitFor([this] { return m_Win->isActiveWindow(); }));
    m_Win->OpenButton()->click();  // the explorer
    ASSERT_FALSE(m_Win->Explorer()->isHidden());
    m_Win->Explorer()->ExpandAll();
  }
  void TearDown() override {
    if (m_Win) {
      m_Win->CloseUsr();
      m_Win.reset();
    }
  }

  // Four dialogues over the speech, in two paragraphs.
  QString MakeSpokenMtrl(const QString& rel) {
    const QString path = m_App + "materials/" + rel;
    QDir().mkpath(QFileInfo(path).path());
    const int audioMs = static_cast<int>(NmPlaySoundTest::SpeechPcm().size() * 1000 / 22050);
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    if (create->CreateMtrl(path, QFile::encodeName(path), 2, 4, "ogg", "mha", NmMtrlInfo::kDilgType_Txt) != 0)
      return QString();
    auto* fixed = create->GetFixedCreate();
    for (int i = 0; i < 4; ++i) {
      fixed->setDilgBeginMs(i, audioMs * i / 4);
      fixed->setDilgEndMs(i, audioMs * i / 4 + audioMs / 5);
      fixed->setDilgOrigTxt(i, QString("Line %1").arg(i));
      fixed->setDilgTranTxt(i, QString("Zeile %1").arg(i));
    }
    fixed->setPrgpTimeRange(0, 0, audioMs / 2);
    fixed->setPrgpTimeRange(1, audioMs / 2, audioMs);
    if (create->WriteMtrl() != 0) return QString();
    if (!QFile::copy(NmPlaySoundTest::SpeechPath(), path + ".ogg")) return QString();
    return QDir::toNativeSeparators(path);
  }

  // The explorer's row of the material named name.
  QModelIndex ExplorerRow(const QString& name) {
    QAbstractItemModel* model = m_Win->Explorer()->View()->model();
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found[0];
  }
  void ClickExplorer(const QString& name, bool twice) {
    QTreeView* view = m_Win->Explorer()->View();
    const QModelIndex row = ExplorerRow(name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    view->scrollTo(row);
    const QPoint at = view->visualRect(row).center();
    Click(view->viewport(), at);
    if (twice) {
      Mouse(view->viewport(), QEvent::MouseButtonDblClick, at);
      Mouse(view->viewport(), QEvent::MouseButtonRelease, at);
    }
  }
  // A combo box chosen from as the learner does: a click opens its list (and
  // leaves the keyboard where it was), then a choice made with the keyboard
  // once the box was reached by Tab.
  void ChooseInCombo(QComboBox* combo) {
    Click(combo, combo->rect().center());
    combo->hidePopup();
    m_Win->activateWindow();  // the offscreen platform leaves that to us after a popup
    ASSERT_TRUE(NmTest::WaitFor([this] { return m_Win->isActiveWindow(); }));
    EXPECT_NE(Focus(), combo);
    combo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), combo);
    const int before = combo->currentIndex();
    Press(before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(combo->currentIndex(), before);
  }
  void MoveSlider(UIBase::QVrkSlider* slider) {
    Click(slider, QPoint(slider->width() * 2 / 3, slider->height() / 2));
  }
  // The play key plays and the stop key stops.
  void ExpectPlayKey(FPlayMtrlBase* frame, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(NmTest::WaitFor([frame] { return Focus() == frame; }));
    ASSERT_EQ(frame->FrameState(), NmPlayMtrl::kFrame_Stopped);
    Press(Qt::Key_X);
    EXPECT_EQ(frame->FrameState(), NmPlayMtrl::kFrame_Playing);
    Press(Qt::Key_V);
    EXPECT_EQ(frame->FrameState(), NmPlayMtrl::kFrame_Stopped);
  }
  // ... and Up and Down move the current dialogue's mark.
  void ExpectMarkKeys(NmPlayMtrl::FPlayMtrlDilgBase* frame, int markKey, const char* what) {
    ExpectPlayKey(frame, what);
    SCOPED_TRACE(what);
    NmMtrlInfo::IMtrlInfoHist* hist = m_Win->Mtrl()->GetHist();
    const int d = frame->GetCurDilgIndx();
    const int m = hist->GetDilgHist(markKey, d);
    Press(Qt::Key_Up);
    EXPECT_EQ(hist->GetDilgHist(markKey, d), m + 1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(hist->GetDilgHist(markKey, d), m > 0 ? m - 1 : 0);
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), frame);
  }

  QTemporaryDir m_Tmp;
  QString m_App, m_A, m_B;
  NmTest::CRecordingErrorSink m_Sink;
  CQuietBoxes m_Boxes;
  std::unique_ptr<TFormMain> m_Win;
};

TEST_F(FormMainFocusTest, HotkeysReachTheDialogueModesAfterCombosSlidersAndTheExplorer) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "Listen" : "Imitate");
    const int markKey = mode == 1 ? NmMtrlInfo::kHist_Ls : NmMtrlInfo::kHist_Pr;
    m_Win->ModeButton(mode)->click();
    auto* lrn = static_cast<NmLrnMode::TLrnModeDilgBase*>(m_Win->ModeWidget(mode));
    NmPlayMtrl::FPlayMtrlDilgBase* frame = lrn->PlayMtrl();
    ExpectMarkKeys(frame, markKey, "after switching modes");

    for (QComboBox* combo :
         {frame->ComboRepeatTime(), frame->ComboInterval(), frame->ComboPrgpRepeatTime()}) {
      ChooseInCombo(combo);
      ExpectMarkKeys(frame, markKey, "after a combo box");
    }

    MoveSlider(frame->TrackBar()->Slider());
    ExpectMarkKeys(frame, markKey, "after the track bar");
    MoveSlider(frame->SoundVolume()->Slider());
    ExpectMarkKeys(frame, markKey, "after the volume");

    ClickExplorer("At the station", false);
    ExpectMarkKeys(frame, markKey, "after a click on the open material");
  }
  // A double click opens another material and hands the keyboard to the mode.
  ClickExplorer("Shopping", true);
  ASSERT_EQ(m_Win->Mtrl()->GetMtrlPath(), m_B);
  auto* imit = static_cast<NmLrnMode::TLrnModeDilgBase*>(m_Win->ModeWidget(2));
  ExpectMarkKeys(imit->PlayMtrl(), NmMtrlInfo::kHist_Pr, "after opening another material");
}

TEST_F(FormMainFocusTest, PlayKeyReachesExtensiveListening) {
  m_Win->ModeButton(0)->click();
  auto* lrn = static_cast<NmLrnMode::TLrnModeTimeBase*>(m_Win->ModeWidget(0));
  NmPlayMtrl::FPlayMtrlTimeBase* frame = lrn->PlayMtrl();
  ExpectPlayKey(frame, "after switching modes");
  for (QComboBox* combo : {frame->ComboPrgpEndedOper(), frame->ComboPrgpRepeatTime()}) {
    ChooseInCombo(combo);
    ExpectPlayKey(frame, "after a combo box");
  }
  MoveSlider(frame->TrackBar()->Slider());
  ExpectPlayKey(frame, "after the track bar");
  ClickExplorer("At the station", false);
  ExpectPlayKey(frame, "after a click on the open material");
}

TEST_F(FormMainFocusTest, ExplorerBrowsedWithTheKeyboardKeepsItsKeys) {
  auto* lrn = static_cast<NmLrnMode::TLrnModeDilgBase*>(m_Win->ModeWidget(1));
  NmPlayMtrl::FPlayMtrlDilgBase* frame = lrn->PlayMtrl();
  ASSERT_TRUE(NmTest::WaitFor([frame] { return Focus() == frame; }));
  Press(Qt::Key_X);
  ASSERT_EQ(frame->FrameState(), NmPlayMtrl::kFrame_Playing);

  QTreeView* view = m_Win->Explorer()->View();
  view->setFocus(Qt::TabFocusReason);
  view->setCurrentIndex(ExplorerRow("Shopping"));
  const int mark = m_Win->Mtrl()->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, frame->GetCurDilgIndx());
  Press(Qt::Key_Up);
  EXPECT_NE(view->currentIndex(), ExplorerRow("Shopping"));
  Press(Qt::Key_Down);
  EXPECT_EQ(view->currentIndex(), ExplorerRow("Shopping"));
  EXPECT_EQ(m_Win->Mtrl()->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, frame->GetCurDilgIndx()), mark);
  // The playing mode moves its track bar to the next dialogue: the keyboard
  // stays with the explorer.
  lrn->mDrawDilg_sigSynchSeek(2);
  EXPECT_EQ(frame->TrackBar()->GetValue(), 2);
  QApplication::processEvents();
  EXPECT_EQ(Focus(), view);
  EXPECT_EQ(m_Win->Mtrl()->GetMtrlPath(), m_A);
}

}  // namespace
