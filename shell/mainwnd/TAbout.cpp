/*
 * Builds the about dialog: a picture from the data folder beside the product name, version and two
 * clickable links, with an OK button that accepts it. Both links go through WWWLink_clicked to
 * OpenLink.
 */
#include "shell/mainwnd/internal/TAbout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/base/AppFolders.h"
#include "shell/mainwnd/internal/WebLinks.h"

namespace UIMain {

TAbout::TAbout(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setWindowTitle(QCoreApplication::translate("TAbout", "About ") + "VantreloPro");
  setMinimumWidth(400);

  auto* picture = new QLabel(this);
  picture->setObjectName("picture");
  picture->setPixmap(QPixmap(NmApp::DataFolder() + "images/platform.png"));
  // Top alignment keeps the picture level with the name when the text column is taller.
  picture->setAlignment(Qt::AlignTop);

  auto* name = new QLabel("VantreloPro", this);
  QFont nameFont = name->font();
  nameFont.setPointSize(16);
  name->setFont(nameFont);
  auto* version = new QLabel(QCoreApplication::translate("TAbout", "  Version:4.0"), this);

  auto* home = new QLabel(QString("<a href=\"%1\">%1</a>").arg(HomePageUrl()), this);
  // The shown text is section(':', 1), the field after the first colon up to any second one, so
  // the scheme is dropped from view.
  auto* support = new QLabel(
      QString("<a href=\"%1\">%2</a>").arg(kSupportMailUrl, QString(kSupportMailUrl).section(':', 1)), this);
  for (QLabel* link : {home, support}) {
    // Rich text renders the anchor as a link, and its clicks reach linkActivated.
    link->setTextFormat(Qt::RichText);
    connect(link, &QLabel::linkActivated, this, &TAbout::WWWLink_clicked);
  }

  auto* ok = new QPushButton(QCoreApplication::translate("QtAppBase", "OK"), this);
  // As default button, OK is pressed by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addSpacing(10);
  texts->addWidget(home);
  texts->addWidget(support);
  texts->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addSpacing(10);
  // Stretch factor 1 gives the text column the extra width.
  top->addLayout(texts, 1);
  auto* bttnRow = new QHBoxLayout;
  bttnRow->addStretch();
  bttnRow->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bttnRow);
}

void TAbout::WWWLink_clicked(const QString& url) { OpenLink(url); }

}  // namespace UIMain
