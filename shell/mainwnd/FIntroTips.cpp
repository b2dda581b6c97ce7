/*
 * Shows a modal dialog of tips that pages through a fixed table of introductory texts with << and
 * >>. It also offers a quick-help button and a "never show" check box, which can be ticked only on
 * the last page. The texts are kept untranslated in the table and translated each time a page is
 * shown, so the translators installed at start-up apply. ShowPage alone sets the texts, the
 * current page and which controls are enabled; the navigation buttons only call it. The caller
 * reads IsNeverShow after exec returns.
 */
#include "shell/mainwnd/internal/FIntroTips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/mainwnd/internal/WebLinks.h"

namespace UIMain {

namespace {

// The source texts of one page, translated in the "FIntroTips" context when the page is shown.
struct SPage {
  const char* title;
  const char* text;
};

// QT_TRANSLATE_NOOP only marks these texts for the translation tools. The translate calls in
// ShowPage must use the same context, or the texts stay in English.
const SPage kPages[FIntroTips::kPageCount] = {
    {QT_TRANSLATE_NOOP("FIntroTips", "Welcome to Vantrelo"),
     QT_TRANSLATE_NOOP(
         "FIntroTips",
         "Thanks for trying Vantrelo, a brand new and unique tool to improve your foreign language "
         "skills using movies, especially for <b>listening and speaking skills</b>. <br><br>Before "
         "starting, you may spend some time to get acquaint with Vantrelo. Considering Vantrelo can "
         "improve your study efficiency greatly, it is worthy.<br><br>Based on its two key features "
         "(assigning difficulty level and creating MP3 file), This software can maximize the "
         "efficiency of your learning process. <br>Vantrelo is not just one software, it is a brand "
         "new and unique method. <br><br><b>Wanna never show this window when start up? Please read "
         "each page of this wizard. At the end of this wizard, you will get the option. </b>")},
    {QT_TRANSLATE_NOOP("FIntroTips", "Create Learning Material"),
     QT_TRANSLATE_NOOP(
         "FIntroTips",
         "To start the studying, you need create the learning materials at first. <br>But, do not "
         "feel frustrated, Vantrelo provides four wizards that make material creating a piece of "
         "cake and full of fun. <br><br>Vantrelo supports following media types: "
         "<UL><LI>DVD-Video<LI>Multimedia files with subtitles. File formats supported include: "
         "audio file (mp3, wma, ogg, mp2, ra), video file (avi, mpg, mkv, asf, rm), subtitle file "
         "(srt, ssa, ass, idx/sub)</UL>Thinking about you may study one movie for dozens of hours, "
         "your time spent on material making is very rewarding.<br>")},
    {QT_TRANSLATE_NOOP("FIntroTips", "Difficuty Level"),
     QT_TRANSLATE_NOOP(
         "FIntroTips",
         "To improve your listening skill, you may use portable mp3 player to listen materials you "
         "collected. For each material, you may listen several times. The more you listen, the more "
         "sentences you can understand. But, using the mp3 player you can not skip those you already "
         "comprehend. <b>A lot of time will be wasted on sentences you already picked up. "
         "</b><br><br>Vantrelo can solve this problem for you. <br>Using Vantrelo you can assign each "
         "sentence a difficulty level, through which you can choose to study sentences with specific "
         "difficulty level. <b>Time will be saved, learning efficiency will be increased. </b>")},
    {QT_TRANSLATE_NOOP("FIntroTips", "Create Mp3 File"),
     QT_TRANSLATE_NOOP(
         "FIntroTips",
         "If you are busy, only have small piece of time to study language. <br>Vantrelo can help "
         "you. <br><br>Vantrelo can create Mp3 file. Copy them into your portable Mp3 player and "
         "listen to them whilst you're lying on the beach, going for a run, trying to get to sleep at "
         "night, on the bus, in the car or waiting in line in the supermarket... <br>Considering of "
         "the difficulty level, Vantrelo provides you a brand new and unique method to improve your "
         "language learning efficiency. ")},
    {QT_TRANSLATE_NOOP("FIntroTips", "Using Hotkey"),
     QT_TRANSLATE_NOOP(
         "FIntroTips",
         "To increase efficiency, we highly recommend you to use hotkeys. Remember them, and use them "
         "during study process. <br><br>Hotkeys in Vantrelo are well selected. To remember them, you "
         "should take consideration of the keyboard layout. They are very easy to remember. <br>You "
         "can get the hotkey of one button by putting mouse on the button for a while, the tooltips "
         "shown will tell you its hotkey.")},
};

// The buttons never take keyboard focus. Their texts are marked and looked up in the shared
// "QtAppBase" context.
QPushButton* MakeButton(const char* text, QWidget* parent) {
  auto* bttn = new QPushButton(QCoreApplication::translate("QtAppBase", text), parent);
  bttn->setFocusPolicy(Qt::NoFocus);
  return bttn;
}

}  // namespace

FIntroTips::FIntroTips(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  // Only the first part of the title is translated; the product name is appended as it is.
  setWindowTitle(QCoreApplication::translate("FIntroTips", "How to Use ") + "VantreloPro");
  setMinimumSize(600, 360);

  m_LabelTitle = new QLabel(this);
  QFont titleFont = m_LabelTitle->font();
  titleFont.setPointSize(12);
  m_LabelTitle->setFont(titleFont);
  m_LabelTitle->setAlignment(Qt::AlignHCenter);
  m_LabelTitle->setWordWrap(true);

  m_LabelText = new QLabel(this);
  m_LabelText->setFont(QFont("Times New Roman", 10));
  // Rich text, because the pages use <b>, <br> and list tags.
  m_LabelText->setTextFormat(Qt::RichText);
  m_LabelText->setWordWrap(true);
  m_LabelText->setMargin(10);
  // The label does not open links in the page texts itself; linkActivated passes them to OpenLink.
  connect(m_LabelText, &QLabel::linkActivated, this, &FIntroTips::WWWLink_clicked);

  m_CheckNeverShow =
      new QCheckBox(QCoreApplication::translate("FIntroTips", "Never show this window when start up."), this);
  m_CheckNeverShow->setFocusPolicy(Qt::NoFocus);
  // Starts unticked and disabled. ShowPage enables it only on the last page, so the learner must
  // reach the end to turn the tips off.
  m_CheckNeverShow->setChecked(false);
  auto* checkRow = new QHBoxLayout;
  checkRow->addSpacing(20);
  checkRow->addWidget(m_CheckNeverShow);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  m_BttnQuickHelp = MakeButton(QT_TRANSLATE_NOOP("QtAppBase", "Quick Help"), this);
  m_BttnPrev = MakeButton(QT_TRANSLATE_NOOP("QtAppBase", "<<"), this);
  m_BttnNext = MakeButton(QT_TRANSLATE_NOOP("QtAppBase", ">>"), this);
  m_BttnCancel = MakeButton(QT_TRANSLATE_NOOP("QtAppBase", "Cancel"), this);
  auto* bttnRow = new QHBoxLayout;
  // A stretch before each button, and one after the last, spread the buttons evenly across the
  // row.
  for (QPushButton* bttn : {m_BttnQuickHelp, m_BttnPrev, m_BttnNext, m_BttnCancel}) {
    bttnRow->addStretch();
    bttnRow->addWidget(bttn);
  }
  bttnRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_LabelTitle);
  layout->addWidget(m_LabelText);
  layout->addStretch();
  layout->addLayout(checkRow);
  layout->addWidget(line);
  layout->addLayout(bttnRow);

  connect(m_BttnQuickHelp, &QPushButton::clicked, this, &FIntroTips::mBttnQuickHelp_clicked);
  connect(m_BttnPrev, &QPushButton::clicked, this, &FIntroTips::mBttnPrevTips_clicked);
  connect(m_BttnNext, &QPushButton::clicked, this, &FIntroTips::mBttnNextTips_clicked);
  // Cancel only closes the dialog. The caller still reads the check box state after exec.
  connect(m_BttnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Called last, because ShowPage touches the labels, buttons and check box made above.
  ShowPage(0);
}

// Still valid after exec returns, whichever button closed the dialog.
bool FIntroTips::IsNeverShow() const { return m_CheckNeverShow->isChecked(); }

void FIntroTips::ShowPage(int page) {
  // Any page outside 1..kPageCount-1 becomes 0. So -1, or a page past the end, shows the first
  // page instead of reading outside kPages.
  if (page < 1 || page >= kPageCount) page = 0;
  m_CurPage = page;
  // On the first page << is disabled. On the last page >> is disabled and the check box is
  // enabled. Going back disables the check box but keeps its tick.
  m_BttnPrev->setEnabled(page != 0);
  m_BttnNext->setEnabled(page != kPageCount - 1);
  m_CheckNeverShow->setEnabled(page == kPageCount - 1);
  m_LabelTitle->setText(QCoreApplication::translate("FIntroTips", kPages[page].title));
  m_LabelText->setText(QCoreApplication::translate("FIntroTips", kPages[page].text));
}

void FIntroTips::mBttnPrevTips_clicked() {
  // Guarded as well as disabled, so a call on the first page does nothing.
  if (m_CurPage > 0) ShowPage(m_CurPage - 1);
}

void FIntroTips::mBttnNextTips_clicked() {
  // Stops at the last page, whose Next button is also disabled.
  if (m_CurPage < kPageCount - 1) ShowPage(m_CurPage + 1);
}

// Opens the quick-start help page through the shared web-link helpers.
void FIntroTips::mBttnQuickHelp_clicked() { OpenHelpPage(kHelpQuickStartPage); }

void FIntroTips::WWWLink_clicked(const QString& url) { OpenLink(url); }

}  // namespace UIMain
