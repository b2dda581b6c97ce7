#pragma once
// The About box: the program's name, version, picture and links to the maker's
// home page and support. Threads: event thread only.

#include <QDialog>

namespace UIMain {

class TAbout : public QDialog {
  Q_OBJECT

 public:
  TAbout(QWidget* parent, Qt::WindowFlags flags);

 public slots:
  void WWWLink_clicked(const QString& url);
};

}  // namespace UIMain
