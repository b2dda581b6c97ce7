#pragma once
// A careless learner at the real main window: every step is one action taken
// at random (a key, a click on any enabled button, a seek on a strip or a
// slider, a mode or material switch, a choice in a combo box, the window
// resized, a pause) in whatever has the learner's attention: the main window,
// a popup list, or the modal window on top of it (message boxes are answered
// with a random button and logged with their text, file dialogs cancelled or
// given a raw file, wizards walked forwards and backwards and cancelled, the
// export dialog started and stopped). After every step taken at the main
// window the invariants are checked: the mode buttons and the explorer button
// show what is shown, the playing frame's buttons match its state, and its
// position lies inside the material.
//
// Every step is written (and flushed) to the step file as it is taken, as a
// line that --replay plays back. A broken invariant or a hang prints the seed
// and the step file and ends the process with code 2.
// Modes the soak does not know (the modification page) get the generic steps
// and checks only; a mode's own checks go into CheckMode.
// Threads: the event thread; a watchdog thread only reads the time of the
// last step.

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

class QWidget;
class QMessageBox;

namespace UIMain {
class TFormMain;
}

namespace NmSoak {

struct SSoakOptions {
  quint64 seed = 0;
  int seconds = 60;
  QString stepFile;        // every step, as it is taken
  QStringList replay;      // the lines of a step file to play back in place of random steps
  QStringList rawFiles;    // what a file dialog may be given
  QStringList folders;     // what a folder dialog may be given
  int stallSeconds = 180;  // no step for that long: a hang
};

// One action, as the step file writes it: "do VERB ARG...".
struct SAction {
  QString ctx;  // main, box, popup, file, wizard, dialog
  QString verb;
  QStringList args;
  QString Line() const;
  static bool Parse(const QString& line, SAction* action);
};

class CLearnerSoak : public QObject {
  Q_OBJECT

 public:
  explicit CLearnerSoak(const SSoakOptions& options);
  ~CLearnerSoak() override;

  // Starts taking steps with the next event loop: before the main window is
  // made, so that the boxes its start-up shows are answered too.
  void Start();
  // The main window, once made.
  void SetWindow(UIMain::TFormMain* win) { m_Win = win; }
  // Runs the application's event loop until the time is up (or the replay
  // ended) and the window was closed. 0, or 2 after a failure (which also
  // ends the process).
  int Run();
  qint64 Steps() const { return m_Steps; }
  int BoxesAnswered() const { return m_Boxes; }
  // Writes a line to the step file (and to stderr when loud).
  void Log(const QString& line, bool loud = false);

 public slots:
  // The desktop's URL handler: links are logged, never opened.
  void OpenUrl(const QUrl& url);

 private:
  void Tick();
  // The action the learner takes now, in the window that has the attention.
  SAction Choose();
  SAction ChooseMain();
  SAction ChooseBox(QMessageBox* box);
  SAction ChooseFileDialog(QWidget* dialog);
  SAction ChooseWizard(QWidget* wizard);
  SAction ChooseDialog(QWidget* dialog);
  SAction ChooseInWindow(QWidget* top, int buttons, int seeks, int combos, int edits, int keys, int waits);
  // Carries out action; false when its target is gone.
  bool Execute(const SAction& action);
  QString Context(QWidget** top) const;
  void CheckInvariants();
  void CheckMode(int mode, QWidget* page);
  [[noreturn]] void Fail(const QString& what);

  int Rand(int n) { return n <= 0 ? 0 : static_cast<int>(m_Rng() % static_cast<quint64>(n)); }
  double Frac() { return (m_Rng() % 1000) / 1000.0; }
  QString PathOf(QWidget* w) const;
  QWidget* FromPath(const QString& path) const;
  std::vector<QWidget*> Candidates(QWidget* root, const char* kind) const;

  UIMain::TFormMain* m_Win = nullptr;
  SSoakOptions m_Opt;
  std::mt19937_64 m_Rng;
  QFile m_StepFile;
  QElapsedTimer m_Clock;
  std::vector<SAction> m_Replay;
  size_t m_ReplayAt = 0;
  qint64 m_Steps = 0;
  int m_Boxes = 0;
  int m_Depth = 0;
  qint64 m_WaitUntil = 0;
  qint64 m_FinishStart = -1;
  bool m_Finishing = false;
  bool m_Done = false;
  std::atomic<qint64> m_LastStepMs{0};
  std::atomic<bool> m_StopWatchdog{false};
  std::thread m_Watchdog;
};

}  // namespace NmSoak
