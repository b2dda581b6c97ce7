#pragma once
// Shows the program's error boxes as modal warning message boxes with one OK
// button, over the active window. Installed by start-up for the whole run.
// Threads: event thread only.

#include "foundation/base/ErrorBox.h"

namespace UIMain {

class CMsgBoxErrorSink : public NmApp::IErrorBoxSink {
 public:
  void ShowWarning(const QString& title, const QString& text) override;
};

}  // namespace UIMain
