/*
 * Turns SIGTERM and SIGINT into a normal end of the Qt event loop. The handler only writes the
 * signal number as one byte into a socket pair, which write permits inside a handler. A socket
 * notifier on the other end wakes the event thread, which logs the signal, sets the flag that
 * QuitRequested reports and calls QCoreApplication::exit(0).
 */
#include "shell/QuitOnSignal.h"

#include <errno.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>

#include "foundation/dbglog/DbgLog.h"

namespace UIMain {

namespace {

int sFds[2] = {-1, -1};  // [0] written by the handler, [1] read on the event thread
std::atomic<bool> sQuitRequested{false};

void OnSignal(int sig) {
  const unsigned char byte = static_cast<unsigned char>(sig);
  // The handler can run between a failing call and the read of its errno, so errno is put back.
  const int savedErrno = errno;
  [[maybe_unused]] ssize_t n = ::write(sFds[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

CQuitOnSignal::CQuitOnSignal(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sFds) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, "UIMain::CQuitOnSignal::CQuitOnSignal",
                            "socketpair error %d.\n", errno);
    return;
  }
  mNotifier = new QSocketNotifier(sFds[1], QSocketNotifier::Read, this);
  connect(mNotifier, &QSocketNotifier::activated, this, &CQuitOnSignal::mNotifier_activated);

  struct sigaction sa = {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

CQuitOnSignal::~CQuitOnSignal() {
  if (!mNotifier) return;
  // Handlers return to the default before the sockets close, so a late signal cannot write to a
  // closed descriptor.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  delete mNotifier;
  ::close(sFds[0]);
  ::close(sFds[1]);
  sFds[0] = sFds[1] = -1;
}

bool CQuitOnSignal::QuitRequested() { return sQuitRequested.load(); }

void CQuitOnSignal::mNotifier_activated() {
  unsigned char sig = 0;
  if (::read(sFds[1], &sig, 1) != 1) return;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, "UIMain::CQuitOnSignal",
                          "quit on signal %d\n", static_cast<int>(sig));
  sQuitRequested = true;
  QCoreApplication::exit(0);
}

}  // namespace UIMain
