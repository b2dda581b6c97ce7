#pragma once
// Ends the program's event loops cleanly on SIGTERM and SIGINT: the signal
// handler only writes to a socket pair; a notifier on the event thread reads it,
// logs the signal and exits every running event loop, so start-up's shut-down
// steps run as after a closed window.
// Threads: create on the event thread after the application object; one instance.

#include <QObject>

class QSocketNotifier;

namespace UIMain {

class CQuitOnSignal : public QObject {
  Q_OBJECT

 public:
  explicit CQuitOnSignal(QObject* parent = nullptr);
  ~CQuitOnSignal() override;

  // Whether a signal asked the program to end (an event loop started after that
  // would never be ended, so start-up does not start it).
  static bool QuitRequested();

 private:
  void mNotifier_activated();

  QSocketNotifier* mNotifier = nullptr;
};

}  // namespace UIMain
