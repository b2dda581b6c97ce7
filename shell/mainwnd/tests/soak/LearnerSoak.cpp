/*
 * Drives the running main window as a careless learner would. A zero-delay or short timer calls
 * Tick again and again. Each Tick finds which window wants attention (Context), takes the next
 * action from a replay list or from a weighted random choice (Choose and its helpers), runs it
 * through Execute, and between steps checks that mode buttons, pages, play buttons and positions
 * agree (CheckInvariants, CheckMode). Each action is written to the step file as a "do ctx verb
 * args" line that SAction::Parse reads back, so a failing seed can be replayed step by step.
 * Widgets are named by class-and-index paths from their window (PathOf, FromPath). A watchdog
 * thread aborts when ticks stop, Fail ends the process at once, and Start must be called before
 * Run.
 */
#include "shell/mainwnd/tests/soak/LearnerSoak.h"

#include <sys/resource.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWizard>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "lrnmode/FPlayBttnBase.h"
#include "lrnmode/FPlayMtrlBase.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "lrnmode/FPlayMtrlTimeBase.h"
#include "lrnmode/TLrnModeDilgBase.h"
#include "lrnmode/TLrnModeTimeBase.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "shell/mainwnd/FormMain.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"
#include "widgets/QVrkSlider.h"
#include "widgets/TVrkSlider.h"

namespace NmSoak {

namespace {

// Delay between ticks in milliseconds; also the poll interval while there is no main window.
constexpr int kTickMs = 4;
// Once finishing starts, the windows have this long (three minutes) to close before the run is
// failed.
constexpr int kFinishLimitMs = 180000;

// Percent-encoding keeps spaces and other separators out of an argument, so a logged line splits
// back into the same words; for example "New material" is written as "New%20material".
QString Enc(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }
QString Dec(const QString& s) { return QUrl::fromPercentEncoding(s.toLatin1()); }

QString ClassOf(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

// Only visible, enabled widgets with a nonzero size are ever chosen or acted on, so hidden or
// collapsed widgets are never clicked.
bool Usable(const QWidget* w) {
  return w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0;
}

// Texts a careless learner types into a field.
QStringList Typings(const QStringList& raw) {
  // A fixed set of awkward inputs (empty, blanks, path pieces, a 300-character run, non-ASCII
  // text), followed by the raw file paths from the options.
  QStringList t = {"",    "a",   "New material", "Ünïcödé 材料", "../outside",
                   "a/b", "   ", "con",          ".hidden",      QString(300, QChar('x'))};
  t << raw;
  return t;
}

}  // namespace

// The ctx word is empty for actions built by ChooseInWindow until Choose fills it in.
QString SAction::Line() const {
  QStringList parts = {"do", ctx, verb};
  for (const QString& a : args) parts << Enc(a);
  return parts.join(' ');
}

bool SAction::Parse(const QString& line, SAction* action) {
  // Anything before " do " is skipped, so whole logged step lines can be fed back: "step 3 t=1.250
  // depth=1 do main key 32 0" gives ctx main, verb key and args 32 and 0. Lines with fewer than
  // three words, or whose first word is not "do", are refused.
  const int at = line.indexOf(QLatin1String(" do "));
  const QStringList parts = line.mid(at < 0 ? 0 : at + 1).split(' ', Qt::SkipEmptyParts);
  if (parts.size() < 3 || parts[0] != "do") return false;
  action->ctx = parts[1];
  action->verb = parts[2];
  action->args.clear();
  for (int i = 3; i < parts.size(); ++i) action->args << Dec(parts[i]);
  return true;
}

// The generator is seeded from the options, so the same seed repeats the same choices. The step
// file is truncated. Replay lines that fail to parse are dropped without notice. Links opened
// through the desktop services for the four schemes are routed to OpenUrl, so they are only
// logged.
CLearnerSoak::CLearnerSoak(const SSoakOptions& options)
    : m_Opt(options), m_Rng(options.seed), m_StepFile(options.stepFile) {
  if (!m_StepFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    fprintf(stderr, "soak: cannot write the step file %s\n", qPrintable(options.stepFile));
  SAction a;
  for (const QString& line : options.replay)
    if (SAction::Parse(line, &a)) m_Replay.push_back(a);
  if (!options.replay.isEmpty()) fprintf(stderr, "soak: replaying %zu steps\n", m_Replay.size());
  for (const char* scheme : {"http", "https", "file", "mailto"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "OpenUrl");
  Log(QStringLiteral("seed %1").arg(options.seed));
}

// Stops and joins the watchdog if Run has not already done so, then gives the four URL schemes
// back to the desktop services.
CLearnerSoak::~CLearnerSoak() {
  m_StopWatchdog = true;
  if (m_Watchdog.joinable()) m_Watchdog.join();
  for (const char* scheme : {"http", "https", "file", "mailto"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Each line is flushed at once, so the step file is complete even when the run ends through abort
// or _Exit.
void CLearnerSoak::Log(const QString& line, bool loud) {
  const QByteArray bytes = line.toUtf8() + '\n';
  m_StepFile.write(bytes);
  m_StepFile.flush();
  if (loud) fputs(bytes.constData(), stderr);
}

void CLearnerSoak::OpenUrl(const QUrl& url) { Log("url " + url.toString()); }

// The watchdog wakes every 200 ms and aborts once no Tick has started for stallSeconds. Tick
// writes m_LastStepMs on the GUI thread while this thread reads it. The first tick is queued with
// zero delay, so it runs as soon as Run enters the event loop.
void CLearnerSoak::Start() {
  m_Clock.start();
  m_Watchdog = std::thread([this] {
    while (!m_StopWatchdog) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const qint64 last = m_LastStepMs;
      if (m_Clock.elapsed() - last > m_Opt.stallSeconds * 1000LL) {
        fprintf(stderr,
                "soak: FAILED: no step for %d s after step %lld (a hang)\nsoak: seed %llu, steps in %s\n"
                "soak: replay with --replay %s or --seed %llu\n",
                m_Opt.stallSeconds, static_cast<long long>(m_Steps),
                static_cast<unsigned long long>(m_Opt.seed), qPrintable(m_Opt.stepFile),
                qPrintable(m_Opt.stepFile), static_cast<unsigned long long>(m_Opt.seed));
        abort();
      }
    }
  });
  QTimer::singleShot(0, this, &CLearnerSoak::Tick);
}

// Start must have run first, since the watchdog is joined here without checking. The event loop
// returns when Execute's close quits the application.
int CLearnerSoak::Run() {
  const int rc = QApplication::exec();
  m_StopWatchdog = true;
  m_Watchdog.join();
  Log(QStringLiteral("end after %1 steps, %2 boxes answered").arg(m_Steps).arg(m_Boxes));
  return rc;
}

// Chooses the window the next step addresses, in this order: an open popup, the active modal
// widget, a visible message box shown without blocking, then the main window. It returns the
// context name and sets *top; the result is "none" only when no main window is set.
QString CLearnerSoak::Context(QWidget** top) const {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    *top = popup;
    return "popup";
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) {
    // A message box shown without blocking (the empty library's) is answered too.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) modal = w;
  }
  *top = modal ? modal : m_Win;
  if (!modal) return m_Win ? "main" : "none";
  if (qobject_cast<QMessageBox*>(modal)) return "box";
  if (qobject_cast<QFileDialog*>(modal)) return "file";
  if (qobject_cast<QWizard*>(modal)) return "wizard";
  return "dialog";
}

// m_LastStepMs is stamped on every entry, including ticks that only wait, so the watchdog fires
// only when the event loop stops calling Tick.
void CLearnerSoak::Tick() {
  if (m_Done) return;
  m_LastStepMs = m_Clock.elapsed();
  const qint64 now = m_Clock.elapsed();
  // Finishing is entered once, when the time is up or a non-empty replay list is used up; from
  // then on the choosers steer toward closing every window.
  if (!m_Finishing &&
      (now >= m_Opt.seconds * 1000LL || (!m_Replay.empty() && m_ReplayAt >= m_Replay.size()))) {
    m_Finishing = true;
    m_FinishStart = now;
    Log(QStringLiteral("finishing after %1 steps").arg(m_Steps));
  }
  // Fails once finishing has taken longer than kFinishLimitMs.
  if (m_Finishing && now - m_FinishStart > kFinishLimitMs) Fail("the windows could not be closed");
  QWidget* top = nullptr;
  const QString ctx = Context(&top);
  // No main window yet: poll again without counting a step.
  if (ctx == "none") {
    QTimer::singleShot(kTickMs, this, &CLearnerSoak::Tick);
    return;
  }
  // A pause lasts until its time unless something asks the learner.
  if (now < m_WaitUntil && (ctx == "main" || ctx == "dialog" || ctx == "wizard")) {
    // Sleeps exactly until the wait ends; boxes, popups and file dialogs are still answered during
    // a wait because they skip this branch.
    QTimer::singleShot(static_cast<int>(m_WaitUntil - now), this, &CLearnerSoak::Tick);
    return;
  }
  // The next step is due even while this one waits in a modal window.
  QTimer::singleShot(kTickMs, this, &CLearnerSoak::Tick);

  // Counts nested ticks. An action that opens a modal window runs that window's event loop inside
  // Execute, and the timer queued just above then calls Tick there at depth 2.
  ++m_Depth;
  SAction action;
  bool replayed = false;
  // Replay entries for another context are logged as skipped and dropped. When a box, popup or
  // file dialog is open and the next entry is not for it, the entry is kept for later and a fresh
  // random choice answers the question.
  while (m_ReplayAt < m_Replay.size()) {
    const SAction& next = m_Replay[m_ReplayAt];
    if (next.ctx == ctx) {
      action = next;
      ++m_ReplayAt;
      replayed = true;
      break;
    }
    // What asks the learner is answered anew; anything else out of place is passed over.
    if (ctx == "box" || ctx == "popup" || ctx == "file") break;
    Log("skip " + next.Line());
    ++m_ReplayAt;
  }
  // A random choice is made when there is no replay list, it is used up, or nothing matched.
  if (!replayed) action = Choose();
  if (!action.verb.isEmpty()) {
    ++m_Steps;
    Log(QStringLiteral("step %1 t=%2 depth=%3 %4")
            .arg(m_Steps)
            .arg(m_Clock.elapsed() / 1000.0, 0, 'f', 3)
            .arg(m_Depth)
            .arg(action.Line()));
    // Execute returns false when its target is missing or unusable; the step is still counted and
    // logged.
    if (!Execute(action)) Log("  (target gone)");
  }
  // The invariants hold between the learner's steps, not while a step still
  // waits for a modal window or a question is open below this one.
  if (m_Depth == 1 && QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget() &&
      !QApplication::activePopupWidget() && m_Win && m_Win->isVisible())
    CheckInvariants();
  // Closes the nesting count opened for this tick.
  --m_Depth;
}

// The context is set after the helper returns, so actions built with an empty ctx by
// ChooseInWindow carry the current window's name.
SAction CLearnerSoak::Choose() {
  QWidget* top = nullptr;
  const QString ctx = Context(&top);
  SAction a;
  if (ctx == "popup") {
    // Return, Down or Escape by random draws; while finishing only Escape, so menus close.
    a = {ctx,
         "key",
         {QString::number(Rand(3) == 0 ? Qt::Key_Return
                          : Rand(2)    ? Qt::Key_Down
                                       : Qt::Key_Escape),
          "0"}};
    if (m_Finishing) a.args[0] = QString::number(Qt::Key_Escape);
  } else if (ctx == "box") {
    a = ChooseBox(static_cast<QMessageBox*>(top));
  } else if (ctx == "file") {
    a = ChooseFileDialog(top);
  } else if (ctx == "wizard") {
    a = ChooseWizard(top);
  } else if (ctx == "dialog") {
    a = ChooseDialog(top);
  } else {
    a = ChooseMain();
  }
  a.ctx = ctx;
  return a;
}

// Answers with the text of a random button of the box. A box with no buttons gives an empty text,
// which Execute then cannot match.
SAction CLearnerSoak::ChooseBox(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  return {"box", "answer", {texts.isEmpty() ? QString() : texts[Rand(static_cast<int>(texts.size()))]}};
}

// Cancels while finishing, and otherwise when Rand(5) is below 3. Else it picks a folder for a
// directory dialog or a raw file for any other; it cancels when that list is empty.
SAction CLearnerSoak::ChooseFileDialog(QWidget* dialog) {
  auto* fd = static_cast<QFileDialog*>(dialog);
  if (m_Finishing || Rand(5) < 3) return {"file", "cancel", {}};
  const QStringList& from = fd->fileMode() == QFileDialog::Directory ? m_Opt.folders : m_Opt.rawFiles;
  if (from.isEmpty()) return {"file", "cancel", {}};
  return {"file", "choose", {from[Rand(static_cast<int>(from.size()))]}};
}

// From Rand(100): 0–29 next, 30–39 back, 40–51 cancel. The remaining 48 act inside the wizard with
// weights of 20 buttons, 8 combos, 12 edits, 3 keys and 6 waits, and no seeks.
SAction CLearnerSoak::ChooseWizard(QWidget* wizard) {
  if (m_Finishing) return {"wizard", "cancel", {}};
  const int r = Rand(100);
  if (r < 30) return {"wizard", "next", {}};
  if (r < 40) return {"wizard", "back", {}};
  if (r < 52) return {"wizard", "cancel", {}};
  return ChooseInWindow(wizard, 20, 0, 8, 12, 3, 6);
}

// While finishing, one draw in three clicks a random button (only the button weight is nonzero);
// otherwise Escape is pressed.
SAction CLearnerSoak::ChooseDialog(QWidget* dialog) {
  if (m_Finishing) {
    // Stop what runs (an export), then leave.
    return Rand(3) == 0 ? ChooseInWindow(dialog, 1, 0, 0, 0, 0, 0) : SAction{"dialog", "escape", {}};
  }
  if (Rand(100) < 20) return {"dialog", "escape", {}};
  return ChooseInWindow(dialog, 45, 5, 10, 5, 8, 12);
}

// Weighted choice by subtraction: r starts in 0..sum-1, and each weight is taken off in turn until
// r goes negative. With 45,5,10,5,8,12 and r=52: 52-45=7, 7-5=2, 2-10<0, so combos are picked. A
// category with no candidates falls through to a wait of 20..419 ms.
SAction CLearnerSoak::ChooseInWindow(QWidget* top, int buttons, int seeks, int combos, int edits, int keys,
                                     int waits) {
  int r = Rand(buttons + seeks + combos + edits + keys + waits);
  auto pick = [this](const std::vector<QWidget*>& from) {
    return from[static_cast<size_t>(Rand(static_cast<int>(from.size())))];
  };
  if ((r -= buttons) < 0) {
    const auto c = Candidates(top, "button");
    if (!c.empty()) return {"", "click", {PathOf(pick(c)), "0.5", "0.5"}};
  } else if ((r -= seeks) < 0) {
    const auto c = Candidates(top, "seek");
    if (!c.empty()) return {"", "click", {PathOf(pick(c)), QString::number(Frac()), QString::number(Frac())}};
  } else if ((r -= combos) < 0) {
    const auto c = Candidates(top, "combo");
    if (!c.empty()) {
      auto* combo = static_cast<QComboBox*>(pick(c));
      // The index runs from -1 to count-1; -1 sends Execute's Up loop to the first item.
      return {"", "combo", {PathOf(combo), QString::number(Rand(combo->count() + 1) - 1)}};
    }
  } else if ((r -= edits) < 0) {
    const auto c = Candidates(top, "edit");
    const QStringList t = Typings(m_Opt.rawFiles);
    if (!c.empty()) return {"", "type", {PathOf(pick(c)), t[Rand(static_cast<int>(t.size()))]}};
  } else if ((r -= keys) < 0) {
    const int keysList[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                            Qt::Key_Space,  Qt::Key_Up,     Qt::Key_Down};
    return {"", "key", {QString::number(keysList[Rand(6)]), "0"}};
  }
  return {"", "wait", {QString::number(20 + Rand(400))}};
}

// Rand(100) bands: 0–23 keys, 24–43 buttons, 44–59 seek widgets of the current page, 60–65 mode
// buttons, 66–76 explorer, 77–81 combos, 82–84 export, 85–86 library hotkey, 87–90 resize. The
// rest, and any band with nothing to act on, waits 30..929 ms.
SAction CLearnerSoak::ChooseMain() {
  if (m_Finishing) return {"main", "close", {}};
  QWidget* page = m_Win->ModeWidget(m_Win->CurMode());
  const int r = Rand(100);
  if (r < 24) {
    // A hotkey of the table, or any key the learner's fingers find.
    int code = NmApp::CHotkeyTable::kNoKey;
    // Three draws in five take a table hotkey. If the table gives kNoKey, a listed key with a
    // random modifier is used instead (plain in half the draws).
    if (Rand(5) < 3) code = NmApp::CHotkeyTable::KeyCode(Rand(NmApp::CHotkeyTable::kCount));
    if (code == NmApp::CHotkeyTable::kNoKey) {
      const int keys[] = {Qt::Key_X,      Qt::Key_V,      Qt::Key_C,      Qt::Key_Z,        Qt::Key_Space,
                          Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Return,
                          Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                          Qt::Key_End,    Qt::Key_Delete, Qt::Key_F1,     Qt::Key_B,        Qt::Key_N,
                          Qt::Key_1,      Qt::Key_5};
      code = keys[Rand(static_cast<int>(sizeof keys / sizeof keys[0]))];
      const int mods[] = {0, 0, 0, Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};
      code |= mods[Rand(6)];
    }
    // The key and its modifier bits travel as two separate arguments, which Execute joins again
    // for the key click.
    return {"main",
            "key",
            {QString::number(code & ~Qt::KeyboardModifierMask),
             QString::number(code & Qt::KeyboardModifierMask)}};
  }
  if (r < 44) {
    const auto c = Candidates(m_Win, "button");
    if (!c.empty())
      return {
          "main", "click", {PathOf(c[static_cast<size_t>(Rand(static_cast<int>(c.size())))]), "0.5", "0.5"}};
  } else if (r < 60) {
    const auto c = Candidates(page ? page : m_Win, "seek");
    if (!c.empty()) {
      QWidget* w = c[static_cast<size_t>(Rand(static_cast<int>(c.size())))];
      // A double-click in one draw of six, otherwise a drag in one of five, otherwise a click. The
      // third fraction is used only by a drag, as its end x.
      const char* verb = Rand(6) == 0 ? "dclick" : Rand(5) == 0 ? "drag" : "click";
      return {"main",
              verb,
              {PathOf(w), QString::number(Frac()), QString::number(Frac()), QString::number(Frac())}};
    }
  } else if (r < 66) {
    QToolButton* b = m_Win->ModeButton(Rand(4));
    if (b) return {"main", "click", {PathOf(b), "0.5", "0.5"}};
  } else if (r < 77) {
    // Opens the explorer when it is hidden, and now and then (1 in 12) toggles it anyway.
    if (m_Win->Explorer()->isHidden() || Rand(12) == 0)
      return {"main", "click", {PathOf(m_Win->OpenButton()), "0.5", "0.5"}};
    QAbstractItemModel* model = m_Win->Explorer()->View()->model();
    int rows = 0;
    // Counts every row at every depth, collapsed ones included, in the same pre-order walk Execute
    // uses to find row n again.
    std::function<void(const QModelIndex&)> count = [&](const QModelIndex& parent) {
      for (int i = 0; i < model->rowCount(parent); ++i) {
        ++rows;
        count(model->index(i, 0, parent));
      }
    };
    count(QModelIndex());
    // Two draws in three double-click the row.
    if (rows > 0) return {"main", "explorer", {QString::number(Rand(rows)), Rand(3) ? "dclick" : "click"}};
  } else if (r < 82) {
    const auto c = Candidates(page ? page : m_Win, "combo");
    if (!c.empty()) {
      auto* combo = static_cast<QComboBox*>(c[static_cast<size_t>(Rand(static_cast<int>(c.size())))]);
      // Unlike ChooseInWindow, the index here stays within 0..count-1.
      return {"main", "combo", {PathOf(combo), QString::number(Rand(combo->count()))}};
    }
  } else if (r < 85) {
    // The export dialog of a dialogue mode.
    if (auto* dilg = qobject_cast<NmLrnMode::TLrnModeDilgBase*>(page))
      if (Usable(dilg->BttnExportMp3()))
        return {"main", "click", {PathOf(dilg->BttnExportMp3()), "0.5", "0.5"}};
  } else if (r < 87) {
    // The library dialog with its wizards.
    return {"main",
            "key",
            {QString::number(NmApp::CHotkeyTable::KeyCode(0) & ~Qt::KeyboardModifierMask),
             QString::number(NmApp::CHotkeyTable::KeyCode(0) & Qt::KeyboardModifierMask)}};
  } else if (r < 91) {
    // Sizes range over 300..1999 by 200..1299 pixels.
    return {"main", "resize", {QString::number(300 + Rand(1700)), QString::number(200 + Rand(1100))}};
  }
  return {"main", "wait", {QString::number(30 + Rand(900))}};
}

// Only usable widgets in the same window as root count. Any kind other than button, combo or edit
// gathers sliders, item views and widgets whose class name contains one of three fragments. Edits
// exclude read-only ones and the line edit inside a combo box.
std::vector<QWidget*> CLearnerSoak::Candidates(QWidget* root, const char* kind) const {
  std::vector<QWidget*> out;
  const QString k = QString::fromLatin1(kind);
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!Usable(w) || w->window() != root->window()) continue;
    if (k == "button") {
      auto* group = qobject_cast<QGroupBox*>(w);
      if (qobject_cast<QAbstractButton*>(w) || (group && group->isCheckable())) out.push_back(w);
    } else if (k == "combo") {
      if (qobject_cast<QComboBox*>(w)) out.push_back(w);
    } else if (k == "edit") {
      if (auto* e = qobject_cast<QLineEdit*>(w);
          e && !e->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()))
        out.push_back(w);
    } else {
      const QString cls = ClassOf(w);
      if (qobject_cast<QAbstractSlider*>(w) || cls.contains("Thumbnail") || cls.contains("WDrawMtrl") ||
          cls.contains("Waveform") || qobject_cast<QAbstractItemView*>(w))
        out.push_back(w);
    }
  }
  return out;
}

// Each step is the class name plus the number of earlier widget siblings of that class; for
// example, the second QPushButton child of a frame is "QPushButton.1". The root word is "main" for
// the main window, else the window's class name. A path finds the same widget only while the
// sibling order is unchanged.
QString CLearnerSoak::PathOf(QWidget* w) const {
  QStringList parts;
  QWidget* top = w->window();
  for (QWidget* at = w; at && at != top; at = at->parentWidget()) {
    QWidget* parent = at->parentWidget();
    int index = 0;
    for (QObject* sibling : parent->children()) {
      if (sibling == at) break;
      if (sibling->isWidgetType() && ClassOf(sibling) == ClassOf(at)) ++index;
    }
    parts.prepend(ClassOf(at) + "." + QString::number(index));
  }
  parts.prepend(top == m_Win ? QStringLiteral("main") : ClassOf(top));
  return parts.join('/');
}

// The root is the main window; otherwise the active modal widget if its class matches, else the
// first visible top-level window of that class. Each later step takes the index-th child widget of
// the named class, and null is returned as soon as a step finds nothing.
QWidget* CLearnerSoak::FromPath(const QString& path) const {
  const QStringList parts = path.split('/');
  QWidget* at = nullptr;
  if (parts[0] == "main") {
    at = m_Win;
  } else {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && ClassOf(modal) == parts[0]) at = modal;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!at && w->isVisible() && ClassOf(w) == parts[0]) at = w;
  }
  for (int i = 1; at && i < parts.size(); ++i) {
    const int dot = parts[i].lastIndexOf('.');
    const QString cls = parts[i].left(dot);
    int index = parts[i].mid(dot + 1).toInt();
    QWidget* found = nullptr;
    for (QObject* child : at->children()) {
      if (!child->isWidgetType() || ClassOf(child) != cls) continue;
      if (index-- == 0) {
        found = static_cast<QWidget*>(child);
        break;
      }
    }
    at = found;
  }
  return at;
}

// Context is read again, so top is the window open now rather than when the action was chosen, as
// for replayed actions. Verbs that need no widget are handled first; only after them is arg(0)
// taken as a widget path.
bool CLearnerSoak::Execute(const SAction& a) {
  auto arg = [&a](int i) { return i < a.args.size() ? a.args[i] : QString(); };
  QWidget* top = nullptr;
  Context(&top);
  if (a.verb == "wait") {
    m_WaitUntil = m_Clock.elapsed() + arg(0).toInt();
    return true;
  }
  if (a.verb == "close") {
    // Closing may open a confirmation box that blocks in its own loop. The application quits only
    // once the window is really hidden; otherwise later ticks answer the box and choose close
    // again.
    if (!m_Win->isVisible()) {
      m_Done = true;
      QApplication::exit(0);
      return true;
    }
    m_Win->close();
    if (!m_Win->isVisible()) {
      m_Done = true;
      QApplication::exit(0);
    }
    return true;
  }
  if (a.verb == "resize") {
    m_Win->resize(arg(0).toInt(), arg(1).toInt());
    return true;
  }
  if (a.verb == "key") {
    QWidget* to = QApplication::focusWidget();
    // Keys go to the focused widget when it belongs to the current window, else to the window
    // itself.
    if (!to || to->window() != top) to = top;
    QTest::keyClick(to, static_cast<Qt::Key>(arg(0).toInt()), Qt::KeyboardModifiers(arg(1).toInt()));
    return true;
  }
  if (a.verb == "escape") {
    QTest::keyClick(top, Qt::Key_Escape);
    return true;
  }
  // Logs the box's title, text and button texts, then clicks the button with the chosen text;
  // returns false when no button has it.
  if (a.verb == "answer") {
    auto* box = qobject_cast<QMessageBox*>(top);
    if (!box) return false;
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    ++m_Boxes;
    Log(QStringLiteral("  box \"%1\": \"%2\" [%3]").arg(box->windowTitle(), box->text(), texts.join('|')));
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == arg(0)) {
        b->click();
        return true;
      }
    }
    return false;
  }
  // "cancel" is shared by file dialogs and wizards: a file dialog is tried first, otherwise
  // control falls through to the wizard branch below.
  if (a.verb == "cancel" || a.verb == "choose") {
    if (auto* fd = qobject_cast<QFileDialog*>(top)) {
      if (a.verb == "cancel") {
        fd->reject();
      } else {
        fd->selectFile(arg(0));
        static_cast<QDialog*>(fd)->accept();
      }
      return true;
    }
  }
  if (a.verb == "next" || a.verb == "back" || a.verb == "cancel") {
    auto* wiz = qobject_cast<QWizard*>(top);
    if (!wiz) return false;
    QAbstractButton* b = wiz->button(a.verb == "next"   ? QWizard::NextButton
                                     : a.verb == "back" ? QWizard::BackButton
                                                        : QWizard::CancelButton);
    // When Next is not usable, as on a wizard's last page, Finish is pressed instead.
    if (a.verb == "next" && !Usable(b)) b = wiz->button(QWizard::FinishButton);
    if (!Usable(b)) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }
  // Finds the n-th row in the same pre-order as ChooseMain's count, expands its ancestors and
  // scrolls it into view, so its visual rect is valid before its center is clicked.
  if (a.verb == "explorer") {
    QTreeView* view = m_Win->Explorer()->View();
    QAbstractItemModel* model = view->model();
    int want = arg(0).toInt();
    QModelIndex found;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
      for (int i = 0; i < model->rowCount(parent) && !found.isValid(); ++i) {
        const QModelIndex idx = model->index(i, 0, parent);
        if (want-- == 0) {
          found = idx;
          return;
        }
        walk(idx);
      }
    };
    walk(QModelIndex());
    if (!found.isValid() || !Usable(view)) return false;
    for (QModelIndex p = found.parent(); p.isValid(); p = p.parent()) view->expand(p);
    view->scrollTo(found);
    const QPoint at = view->visualRect(found).center();
    if (arg(1) == "dclick") {
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    return true;
  }
  QWidget* w = FromPath(arg(0));
  if (!w || !Usable(w)) return false;
  if (a.verb == "combo") {
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo) return false;
    // Reached by Tab and chosen with the arrow keys, as the learner does.
    combo->setFocus(Qt::TabFocusReason);
    // Moves one arrow press at a time toward the wanted index, stopping at either end of the list
    // or after 100 presses.
    const int want = arg(1).toInt();
    for (int guard = 0;
         guard < 100 && combo->currentIndex() < want && combo->currentIndex() + 1 < combo->count(); ++guard)
      QTest::keyClick(combo, Qt::Key_Down);
    for (int guard = 0; guard < 100 && combo->currentIndex() > want && combo->currentIndex() > 0; ++guard)
      QTest::keyClick(combo, Qt::Key_Up);
    return true;
  }
  if (a.verb == "type") {
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) return false;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Typed one character at a time; the test library's own typing knows only ASCII.
    QPointer<QLineEdit> guard(edit);
    for (const QChar c : arg(1)) {
      if (!guard) break;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
      if (!guard) break;
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &release);
    }
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(w); group && a.verb == "click") {
    // Its check box, reached by Tab.
    group->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group, Qt::Key_Space);
    return true;
  }
  // The fractions map onto pixels 0..size-1: 0.5 on a 101-pixel-wide widget gives x=50, and 1.0
  // gives the last pixel.
  const QPoint at(static_cast<int>(arg(1).toDouble() * (w->width() - 1)),
                  static_cast<int>(arg(2).toDouble() * (w->height() - 1)));
  if (a.verb == "click") {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  } else if (a.verb == "dclick") {
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  } else if (a.verb == "drag") {
    // Press, move through the midpoint to the end x on the same row, then release. The widget is
    // checked before each step, since a press or move may delete it.
    QPointer<QWidget> guard(w);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    const QPoint to(static_cast<int>(arg(3).toDouble() * (w->width() - 1)), at.y());
    if (guard) QTest::mouseMove(w, (at + to) / 2);
    if (guard) QTest::mouseMove(w, to);
    if (guard) QTest::mouseRelease(w, Qt::LeftButton, {}, to);
  } else {
    return false;
  }
  return true;
}

// Exactly the current mode's button must be down and only its page shown, and the explorer button
// must be down exactly when the explorer is shown.
void CLearnerSoak::CheckInvariants() {
  const int mode = m_Win->CurMode();
  for (int m = 0; m < 4; ++m) {
    QToolButton* b = m_Win->ModeButton(m);
    if (b && b->isDown() != (m == mode))
      Fail(QStringLiteral("mode %1 is shown, but the button of mode %2 is %3")
               .arg(mode)
               .arg(m)
               .arg(b->isDown() ? "down" : "up"));
    if (QWidget* page = m_Win->ModeWidget(m); page && page->isHidden() == (m == mode))
      Fail(QStringLiteral("mode %1 is current, but the page of mode %2 is %3")
               .arg(mode)
               .arg(m)
               .arg(page->isHidden() ? "hidden" : "shown"));
  }
  if (m_Win->OpenButton()->isDown() == m_Win->Explorer()->isHidden())
    Fail("the explorer button does not show whether the explorer is shown");
  CheckMode(mode, m_Win->ModeWidget(mode));
}

// A dialogue page gives the position as a dialogue index, and a time page as milliseconds; any
// other page returns before any check.
void CLearnerSoak::CheckMode(int mode, QWidget* page) {
  NmPlayMtrl::FPlayMtrlBase* frame = nullptr;
  int place = 0;
  int placeMax = 0;
  NmMtrlInfo::IMtrlInfo* mtrl = m_Win->Mtrl();
  const bool open = mtrl->IsOpened();
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mtrl->GetFixed();
  if (auto* dilg = qobject_cast<NmLrnMode::TLrnModeDilgBase*>(page)) {
    frame = dilg->PlayMtrl();
    place = dilg->PlayMtrl()->GetCurDilgIndx();
    placeMax = fixed->GetDilgCount() - 1;
  } else if (auto* time = qobject_cast<NmLrnMode::TLrnModeTimeBase*>(page)) {
    frame = time->PlayMtrl();
    place = time->PlayMtrl()->GetCurPosMs();
    // A sound file that cannot be read leaves the length unknown (-1): only its start then.
    placeMax = std::max(fixed->GetAudioDurMs(), 0);
  }
  if (!frame) return;  // a mode without a playing frame
  const int state = frame->FrameState();
  const QString where = QStringLiteral("mode %1, state %2: ").arg(mode).arg(state);
  if (open != (state != NmPlayMtrl::kFrame_NoMtrl))
    Fail(where + (open ? "a material is open" : "no material is open"));

  // The buttons by the frame state (the previous/next steps keep their state in 1 and 4).
  using B = NmPlayMtrl::FPlayBttnBase;
  // Each expect compares one button's enabled state with the state the frame state calls for.
  NmPlayMtrl::FPlayBttnBase* bar = frame->PlayBttn();
  auto expect = [&](B::EPos pos, bool on, const char* name) {
    if (bar->ButtonAt(pos)->isEnabled() != on)
      Fail(where + QStringLiteral("button %1 is %2").arg(name, on ? "disabled" : "enabled"));
  };
  switch (state) {
    case NmPlayMtrl::kFrame_NoMtrl:
      for (int p = 0; p < B::kPosCount; ++p) expect(static_cast<B::EPos>(p), false, "any");
      break;
    case NmPlayMtrl::kFrame_NoAudio:
      expect(B::kB, true, "B");
      expect(B::kPl, false, "Play");
      expect(B::kPs, false, "Pause");
      expect(B::kSt, false, "Stop");
      break;
    case NmPlayMtrl::kFrame_Stopped:
      expect(B::kB, true, "B");
      expect(B::kPl, true, "Play");
      expect(B::kPs, false, "Pause");
      expect(B::kSt, false, "Stop");
      expect(B::kPrev, true, "previous");
      expect(B::kNext, true, "next");
      break;
    case NmPlayMtrl::kFrame_Playing:
    case NmPlayMtrl::kFrame_Paused:
      expect(B::kPl, true, "Play");
      expect(B::kPs, true, "Pause");
      expect(B::kSt, true, "Stop");
      expect(B::kPrev, true, "previous");
      expect(B::kNext, true, "next");
      break;
    default:
      Fail(where + "unknown state");
  }
  // Paragraph buttons work only with the paragraph group checked, a material loaded and at least
  // two paragraphs. With 3 paragraphs at paragraph 2, previous-paragraph is on and next-paragraph
  // is off.
  const int prgps = open ? fixed->GetPrgpCount() : 0;
  const bool prgpOn = frame->GroupPrgp()->isChecked() && state != NmPlayMtrl::kFrame_NoMtrl && prgps > 1;
  expect(B::kPB, prgpOn, "paragraph begin");
  expect(B::kFB, prgpOn && bar->CurPrgp() != 0, "previous paragraph");
  expect(B::kFF, prgpOn && bar->CurPrgp() != prgps - 1, "next paragraph");
  // The paragraph must lie in 0..prgps-1, or be 0 when there are no paragraphs, through the max
  // with 1.
  if (open && (bar->CurPrgp() < 0 || bar->CurPrgp() >= std::max(prgps, 1)))
    Fail(where + QStringLiteral("paragraph %1 of %2").arg(bar->CurPrgp()).arg(prgps));

  // The position lies inside the material.
  if (state >= NmPlayMtrl::kFrame_NoAudio && (place < 0 || place > placeMax))
    Fail(where + QStringLiteral("position %1 outside 0..%2").arg(place).arg(placeMax));
  // The track bar's value must stay within its slider's range.
  UIBase::TVrkSlider* track = frame->TrackBar();
  if (track->GetValue() < 0 || track->GetValue() > track->Slider()->maximum())
    Fail(where + QStringLiteral("track bar at %1 outside 0..%2")
                     .arg(track->GetValue())
                     .arg(track->Slider()->maximum()));
  // The marks stay inside the difficulty levels.
  if (open && mode >= 1 && place >= 0 && place <= placeMax) {
    // Both history kinds at the current place must be levels 0..kLevelCount-1.
    for (int key : {NmMtrlInfo::kHist_Ls, NmMtrlInfo::kHist_Pr}) {
      const int mark = mtrl->GetHist()->GetDilgHist(key, place);
      if (mark < 0 || mark >= NmApp::kLevelCount)
        Fail(where + QStringLiteral("mark %1 of dialogue %2").arg(mark).arg(place));
    }
  }
}

// Logs the failure and prints the seed, replay hints and peak memory (ru_maxrss is in kilobytes on
// Linux, so /1024 gives MB). It then ends with code 2 through _Exit, which runs no destructors or
// exit handlers, so the watchdog is never joined.
void CLearnerSoak::Fail(const QString& what) {
  Log("FAILED: " + what);
  fprintf(stderr,
          "soak: FAILED at step %lld: %s\nsoak: seed %llu, steps in %s\n"
          "soak: replay with --replay %s or --seed %llu\n",
          static_cast<long long>(m_Steps), qPrintable(what), static_cast<unsigned long long>(m_Opt.seed),
          qPrintable(m_Opt.stepFile), qPrintable(m_Opt.stepFile),
          static_cast<unsigned long long>(m_Opt.seed));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  fprintf(stderr, "soak: %lld steps in %.1f s, peak memory %ld MB\n", static_cast<long long>(m_Steps),
          m_Clock.elapsed() / 1000.0, usage.ru_maxrss / 1024);
  fflush(stderr);
  m_StepFile.close();
  std::_Exit(2);
}

}  // namespace NmSoak
