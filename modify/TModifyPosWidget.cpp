/*
 * Edits a time in four spin boxes (hours, minutes, seconds, milliseconds) and reports each
 * accepted change through sigTimeChanged. UserAct hands the edited field and its new value to
 * CModifyPosTime::UserChange, which accepts, refuses or ignores the change against m_MaxMs.
 * m_TimeMs holds the shown time and m_PrevMs the time before the last change, which RaiseError
 * puts back. Each error is shown by a short single-shot timer that opens a non-modal message box.
 */
#include "modify/TModifyPosWidget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>

#include "modify/calc/CModifyPosTime.h"
#include "widgets/QVrkSpinBox.h"

namespace NmPlayMtrlModi::NmComm {

namespace {

// Indexed by error code; ErrorText accepts only 0 to 2, so this list and that check must grow
// together.
const char* const kErrorTexts[] = {
    QT_TRANSLATE_NOOP("TModifyPosWidget", "Exceed the file length.\n"),
    QT_TRANSLATE_NOOP("TModifyPosWidget", "The end time of selected dialogue exceed the file length.\n"),
    QT_TRANSLATE_NOOP("TModifyPosWidget", "The begin time of selected dialogue less than zero.\n"),
};

}  // namespace

TModifyPosWidget::TModifyPosWidget(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(24);
  setMinimumWidth(164);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  struct SField {
    int min, max, step;
    const char* after;
  };
  // Minutes and seconds reach -1 and 60, and milliseconds -50 and 1049, so a step can leave a
  // field's range and UserChange can carry it. The loop fills mBoxes in hour, minute, second,
  // millisecond order, and the connections below index it with CModifyPosTime's field constants,
  // so both orders must match.
  const SField fields[4] = {{0, 99, 1, ":"}, {-1, 60, 1, ":"}, {-1, 60, 1, ","}, {-50, 1049, 50, nullptr}};
  for (int f = 0; f < 4; ++f) {
    auto* box = new UIBase::QVrkSpinBox(this);
    box->setRange(fields[f].min, fields[f].max);
    box->setSingleStep(fields[f].step);
    box->setValue(0);
    mBoxes[f] = box;
    layout->addWidget(box);
    if (fields[f].after) layout->addWidget(new QLabel(QString::fromLatin1(fields[f].after), this));
  }
  // 164 pixels are too few for four fields at some font sizes: a squeezed
  // row would cut "500" to "50", so the fields' own minimum counts as well.
  setMinimumWidth(std::max(minimumWidth(), layout->minimumSize().width()));
  connect(mBoxes[CModifyPosTime::kHour], &UIBase::QVrkSpinBox::sigUserAct, this,
          &TModifyPosWidget::mBoxHour_sigUserAct);
  connect(mBoxes[CModifyPosTime::kMinute], &UIBase::QVrkSpinBox::sigUserAct, this,
          &TModifyPosWidget::mBoxMinute_sigUserAct);
  connect(mBoxes[CModifyPosTime::kSecond], &UIBase::QVrkSpinBox::sigUserAct, this,
          &TModifyPosWidget::mBoxSecond_sigUserAct);
  connect(mBoxes[CModifyPosTime::kMiniSec], &UIBase::QVrkSpinBox::sigUserAct, this,
          &TModifyPosWidget::mBoxMiniSec_sigUserAct);
  mTimerChangeTime = new QTimer(this);
  mTimerChangeTime->setObjectName(QStringLiteral("mTimerChangeTime"));
  mTimerChangeTime->setSingleShot(true);
  mTimerChangeTime->setInterval(10);
  connect(mTimerChangeTime, &QTimer::timeout, this, &TModifyPosWidget::mTimerChangeTime_timeout);
}

void TModifyPosWidget::Show(int t) {
  const CModifyPosTime::SFields f = CModifyPosTime::FieldsOf(t);
  for (int i = 0; i < 4; ++i) {
    // Each box's signals are blocked while the program, not the learner, sets its value.
    const QSignalBlocker block(mBoxes[i]);
    mBoxes[i]->setValue(f[i]);
  }
}

void TModifyPosWidget::SetTimeMs(int t) {
  // Negative times are shown as 0; -20 gives 0. Setting m_PrevMs too means a later RaiseError goes
  // back to this time.
  m_TimeMs = m_PrevMs = qMax(t, 0);
  Show(m_TimeMs);
}

void TModifyPosWidget::RaiseError(int k) {
  m_TimeMs = m_PrevMs;
  Show(m_TimeMs);
  m_ErrorCode = k;
  // Restarting a running timer merges errors raised within 10 ms into one box showing the last
  // code.
  mTimerChangeTime->start();
}

QString TModifyPosWidget::ErrorText(int k) {
  // Out of range, including the initial -1, gives an empty text.
  if (k < 0 || k > 2) return QString();
  return QCoreApplication::translate("TModifyPosWidget", kErrorTexts[k]);
}

void TModifyPosWidget::mBoxHour_sigUserAct() { UserAct(CModifyPosTime::kHour); }
void TModifyPosWidget::mBoxMinute_sigUserAct() { UserAct(CModifyPosTime::kMinute); }
void TModifyPosWidget::mBoxSecond_sigUserAct() { UserAct(CModifyPosTime::kSecond); }
void TModifyPosWidget::mBoxMiniSec_sigUserAct() { UserAct(CModifyPosTime::kMiniSec); }

void TModifyPosWidget::UserAct(int field) {
  const CModifyPosTime::SUserChange r =
      CModifyPosTime::UserChange(m_TimeMs, field, mBoxes[field]->value(), m_MaxMs);
  switch (r.result) {
    case CModifyPosTime::kUser_Unchanged:
      return;
    case CModifyPosTime::kUser_Refused:
      // The boxes hold the refused value while m_TimeMs is unchanged, so making it the previous
      // time lets RaiseError redraw the unchanged time.
      m_PrevMs = m_TimeMs;
      RaiseError(CModifyPosTime::kErr_ExceedFile);
      return;
    case CModifyPosTime::kUser_Changed:
      break;
  }
  // The old time is kept so that the owner's RaiseError can undo this accepted change.
  m_PrevMs = m_TimeMs;
  m_TimeMs = r.newMs;
  // After a carry, the edited box can hold a value outside its field, such as 60 seconds, so all
  // four boxes are redrawn from the new time.
  if (r.normalise) Show(m_TimeMs);
  emit sigTimeChanged(m_TimeMs);
}

void TModifyPosWidget::mTimerChangeTime_timeout() {
  auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("QtAppBase", "Error"),
                              ErrorText(m_ErrorCode), QMessageBox::Ok, this);
  // Each timeout opens a new box that deletes itself on close; m_ErrorBox is a QPointer and
  // becomes null then.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  m_ErrorBox = box;
}

}  // namespace NmPlayMtrlModi::NmComm
