#include "shell/MsgBoxErrorSink.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/QuitOnSignal.h"

namespace UIMain {

void CMsgBoxErrorSink::ShowWarning(const QString& title, const QString& text) {
  // Once the program is ending nobody is there to answer a box.
  if (CQuitOnSignal::QuitRequested()) return;
  QMessageBox::warning(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

}  // namespace UIMain
