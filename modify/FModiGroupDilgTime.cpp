/*
 * A row for shifting a range of dialogues at once: From and To spin boxes, the begin time of the
 * From dialogue, buttons setting the range ends, and an offset estimate. Typing a begin time
 * shifts From..To through CModiDilgEdit::GroupShift. The estimate button hands every dialogue's
 * begin and end to COffsetEstimateJob with the audio file; a 250 ms timer shows its progress, and
 * sigDone either tells why nothing is proposed or, once m_Ask agrees, shifts all dialogues the
 * same way. SetMtrl precedes OpenMtrl, and OpenMtrl first runs CloseMtrl.
 */
#include "modify/FModiGroupDilgTime.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include "material/facade/IMtrlInfo.h"
#include "modify/TModifyPosWidget.h"
#include "modify/calc/CModiDilgEdit.h"

namespace NmPlayMtrlModi::NmDilg {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FModiGroupDilgTime", text); }

// The question's default button is Yes.
bool AskBox(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QCoreApplication::translate("QtAppBase", "Question"), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void TellBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QCoreApplication::translate("QtAppBase", "Information"), text);
}

}  // namespace

// Questions and notices go through m_Ask and m_Tell, which start as the two message-box helpers.
FModiGroupDilgTime::FModiGroupDilgTime(QWidget* parent) : QWidget(parent), m_Ask(AskBox), m_Tell(TellBox) {
  setMinimumHeight(24);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto label = [this](const char* text) {
    return new QLabel(QCoreApplication::translate("TLrnModeModifyClass", text), this);
  };
  layout->addWidget(label(QT_TRANSLATE_NOOP("TLrnModeModifyClass", "Batch timestamp shifting")));
  layout->addWidget(label(QT_TRANSLATE_NOOP("TLrnModeModifyClass", "From:")));
  mSpinBoxRangeFrom = new QSpinBox(this);
  mSpinBoxRangeTo = new QSpinBox(this);
  // 0 to 9999 holds until OpenMtrl narrows the maximum to the last dialogue index.
  for (QSpinBox* box : {mSpinBoxRangeFrom, mSpinBoxRangeTo}) {
    box->setMaximumWidth(50);
    box->setRange(0, 9999);
  }
  layout->addWidget(mSpinBoxRangeFrom);
  layout->addWidget(label(QT_TRANSLATE_NOOP("TLrnModeModifyClass", "To:")));
  layout->addWidget(mSpinBoxRangeTo);
  mLabelBegin = new QLabel(QCoreApplication::translate("TLrnModeModify", "No.1 Begin Time"), this);
  mLabelBegin->setMinimumWidth(102);
  layout->addWidget(mLabelBegin);
  mPosRangeBegin = new NmComm::TModifyPosWidget(this);
  layout->addWidget(mPosRangeBegin);
  mBttnRangeFromBegin = new QPushButton(QCoreApplication::translate("TLrnModeModify", "Begin"), this);
  mBttnRangeToEnd = new QPushButton(QCoreApplication::translate("TLrnModeModify", "End"), this);
  for (QPushButton* b : {mBttnRangeFromBegin, mBttnRangeToEnd}) {
    b->setFixedHeight(24);
    layout->addWidget(b);
  }
  mBttnEstimate = new QPushButton(Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime", "Estimate offset")), this);
  mBttnEstimate->setFixedHeight(24);
  mBttnEstimate->setToolTip(Tr(QT_TRANSLATE_NOOP(
      "FModiGroupDilgTime", "Find the shift that puts all dialogues onto the speech in the sound")));
  layout->addWidget(mBttnEstimate);
  // The job is parented to the widget and destroyed with it.
  mEstimateJob = new COffsetEstimateJob(this);
  connect(mBttnEstimate, &QPushButton::clicked, this, &FModiGroupDilgTime::mBttnEstimate_clicked);
  connect(mEstimateJob, &COffsetEstimateJob::sigDone, this, &FModiGroupDilgTime::mEstimateJob_sigDone);
  mTimerEstimate = new QTimer(this);
  mTimerEstimate->setInterval(250);
  connect(mTimerEstimate, &QTimer::timeout, this, &FModiGroupDilgTime::mTimerEstimate_timeout);
  connect(mSpinBoxRangeFrom, qOverload<int>(&QSpinBox::valueChanged), this,
          &FModiGroupDilgTime::mSpinBoxRangeFrom_valueChanged);
  connect(mPosRangeBegin, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiGroupDilgTime::mPosRangeBegin_TimeModified);
  connect(mBttnRangeFromBegin, &QPushButton::clicked, this, &FModiGroupDilgTime::mBttnRangeFromBegin_clicked);
  connect(mBttnRangeToEnd, &QPushButton::clicked, this, &FModiGroupDilgTime::mBttnRangeToEnd_clicked);
}

void FModiGroupDilgTime::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  m_Mtrl = mtrl;
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
}

void FModiGroupDilgTime::CloseMtrl() {
  // Run on every close and at the start of OpenMtrl, so the timer is stopped and the button idle
  // whether or not a job was running.
  mEstimateJob->Cancel();
  mTimerEstimate->stop();
  mBttnEstimate->setEnabled(true);
  mBttnEstimate->setText(Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime", "Estimate offset")));
}

void FModiGroupDilgTime::OpenMtrl() {
  CloseMtrl();
  m_Count = m_Fixed ? m_Fixed->GetDilgCount() : 0;
  // qMax keeps an empty material at a range of 0..0 instead of -1; the maxima are set before the
  // value because QSpinBox clamps a value to its maximum.
  const int last = qMax(m_Count - 1, 0);
  mSpinBoxRangeFrom->setMaximum(last);
  mSpinBoxRangeTo->setMaximum(last);
  mSpinBoxRangeTo->setValue(last);
  mPosRangeBegin->SetMaxMs(m_Fixed ? m_Fixed->GetAudioDurMs() : 0);
  ShowFromBegin();
}

void FModiGroupDilgTime::ShowFromBegin() {
  if (!m_Fixed) return;
  const int from = mSpinBoxRangeFrom->value();
  // Two translated pieces joined, e.g. "No.3 " and "Begin Time".
  mLabelBegin->setText(QCoreApplication::translate("TLrnModeModify", "No.%1 ").arg(from) +
                       QCoreApplication::translate("TLrnModeModify", "Begin Time"));
  const int begin = m_Fixed->getDilgBeginMs(from);
  // A negative begin is not shown; the box keeps its previous time.
  if (begin >= 0) mPosRangeBegin->SetTimeMs(begin);
}

// Only the dialogue shown as From affects this row.
void FModiGroupDilgTime::RefreshIndx(int i) {
  if (i == mSpinBoxRangeFrom->value()) ShowFromBegin();
}

void FModiGroupDilgTime::AdaptRanges() {
  if (!m_Fixed) return;
  const int count = m_Fixed->GetDilgCount();
  // To follows the end only when it stood on the old last index: with 10 dialogues growing to 12,
  // To 9 becomes 11; any other To is kept, and the maxima then stay as they were.
  if (mSpinBoxRangeTo->value() == qMax(m_Count - 1, 0)) {
    const int last = qMax(count - 1, 0);
    mSpinBoxRangeFrom->setMaximum(last);
    mSpinBoxRangeTo->setMaximum(last);
    mSpinBoxRangeTo->setValue(last);
  }
  m_Count = count;
  ShowFromBegin();
}

void FModiGroupDilgTime::mSpinBoxRangeFrom_valueChanged(int aValue) {
  const int to = mSpinBoxRangeTo->value();
  // A From above To pushes To up (From 5, To 3 gives To 5); a To of 0 is left as it is.
  if (to != 0 && to < aValue) mSpinBoxRangeTo->setValue(aValue);
  ShowFromBegin();
}

void FModiGroupDilgTime::mPosRangeBegin_TimeModified(int aTimeMs) {
  if (!m_Fixed || !m_Modify) return;
  const int from = mSpinBoxRangeFrom->value();
  const int to = mSpinBoxRangeTo->value();
  // Answer 1 is flagged on the box; any other non-zero answer is dropped with no signal.
  const int rc = CModiDilgEdit::GroupShift(from, to, aTimeMs, m_Fixed->GetAudioDurMs(), *m_Fixed, *m_Modify);
  if (rc == 1) {
    mPosRangeBegin->RaiseError(rc);
    return;
  }
  if (rc != 0) return;
  // To is held to the last existing index in the signal.
  emit sigRangeTimeChanged(from, qMin(to, m_Fixed->GetDilgCount() - 1));
}

void FModiGroupDilgTime::mBttnRangeFromBegin_clicked() {
  mSpinBoxRangeFrom->setValue(0);
  ShowFromBegin();
}

void FModiGroupDilgTime::mBttnRangeToEnd_clicked() {
  if (m_Fixed) mSpinBoxRangeTo->setValue(qMax(m_Fixed->GetDilgCount() - 1, 0));
}

void FModiGroupDilgTime::mBttnEstimate_clicked() {
  // A second click while a job runs does nothing.
  if (!m_Mtrl || !m_Mtrl->IsOpened() || !m_Fixed || mEstimateJob->IsRunning()) return;
  std::vector<SOffsetDilg> dilgs;
  for (int i = 0; i < m_Fixed->GetDilgCount(); ++i)
    dilgs.push_back({m_Fixed->getDilgBeginMs(i), m_Fixed->getDilgEndMs(i)});
  // If the job does not start, the button and timer stay as they are.
  if (!mEstimateJob->Start(m_Mtrl->GetAudioFilePath(), std::move(dilgs))) return;
  mBttnEstimate->setEnabled(false);
  // Called once by hand so the progress text shows at once instead of after the first 250 ms.
  mTimerEstimate_timeout();
  mTimerEstimate->start();
}

void FModiGroupDilgTime::mTimerEstimate_timeout() {
  mBttnEstimate->setText(
      Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime", "Estimating... %1%")).arg(mEstimateJob->Progress()));
}

QString FModiGroupDilgTime::ResultText(int result, int shiftMs) {
  switch (result) {
    case COffsetEstimate::kFound:
      return Tr(QT_TRANSLATE_NOOP(
                    "FModiGroupDilgTime",
                    "The dialogues lie %1 ms off the speech in the sound.\nShift all dialogues by %1 ms?"))
          .arg(shiftMs > 0 ? QStringLiteral("+%1").arg(shiftMs) : QString::number(shiftMs));
    case COffsetEstimate::kTooFewDilgs:
      return Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime",
                                  "No offset is proposed: too few dialogues lie inside the sound."));
    case COffsetEstimate::kNoContrast:
      return Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime",
                                  "No offset is proposed: the sound has no clear pauses to tell speech by."));
    case COffsetEstimate::kWeakMatch:
      return Tr(
          QT_TRANSLATE_NOOP("FModiGroupDilgTime",
                            "No offset is proposed: the dialogues match the speech poorly at every shift."));
    case COffsetEstimate::kAmbiguous:
      return Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime",
                                  "No offset is proposed: several shifts match the speech about as well."));
    // Any other result code, a failed read among them, lands here.
    default:
      return Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime",
                                  "No offset is proposed: the sound file could not be read."));
  }
}

void FModiGroupDilgTime::mEstimateJob_sigDone(int a_Result, int a_ShiftMs) {
  // The button is reset before any answer, so it is usable again even when nothing is shifted.
  mTimerEstimate->stop();
  mBttnEstimate->setEnabled(true);
  mBttnEstimate->setText(Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime", "Estimate offset")));
  if (a_Result != COffsetEstimate::kFound) {
    m_Tell(this, ResultText(a_Result, a_ShiftMs));
    return;
  }
  // A shift of 0 is told; a found shift with no material or no dialogues ends silently.
  if (a_ShiftMs == 0 || !m_Fixed || !m_Modify || m_Fixed->GetDilgCount() == 0) {
    if (a_ShiftMs == 0)
      m_Tell(this, Tr(QT_TRANSLATE_NOOP("FModiGroupDilgTime", "The dialogues already lie on the speech.")));
    return;
  }
  if (!m_Ask(this, ResultText(a_Result, a_ShiftMs))) return;
  // A batch shift of all dialogues, held to the material as a typed one is.
  const int last = m_Fixed->GetDilgCount() - 1;
  {
    // Blocking signals keeps mSpinBoxRangeFrom_valueChanged from running on this change; To is set
    // next and ShowFromBegin runs once after both.
    const QSignalBlocker block(mSpinBoxRangeFrom);
    mSpinBoxRangeFrom->setValue(0);
  }
  mSpinBoxRangeTo->setValue(last);
  ShowFromBegin();
  // GroupShift takes the From dialogue's new begin time, not a shift: a begin of 1500 ms with a
  // shift of -300 gives 1200.
  const int begin = m_Fixed->getDilgBeginMs(0) + a_ShiftMs;
  // A begin before the start of the sound is flagged on the box without calling GroupShift.
  if (begin < 0) {
    mPosRangeBegin->RaiseError(2);
    return;
  }
  const int rc = CModiDilgEdit::GroupShift(0, last, begin, m_Fixed->GetAudioDurMs(), *m_Fixed, *m_Modify);
  if (rc == 1) {
    mPosRangeBegin->RaiseError(rc);
    return;
  }
  if (rc != 0) return;
  // Shows dialogue 0's new begin time after the shift.
  ShowFromBegin();
  emit sigRangeTimeChanged(0, last);
}

}  // namespace NmPlayMtrlModi::NmDilg
