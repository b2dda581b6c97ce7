#include "modify/FModiGroupDilgTime.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "material/facade/IMtrlInfo.h"
#include "modify/TModifyPosWidget.h"
#include "modify/calc/CModiDilgEdit.h"

namespace NmPlayMtrlModi::NmDilg {

FModiGroupDilgTime::FModiGroupDilgTime(QWidget* parent) : QWidget(parent) {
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
  connect(mSpinBoxRangeFrom, qOverload<int>(&QSpinBox::valueChanged), this,
          &FModiGroupDilgTime::mSpinBoxRangeFrom_valueChanged);
  connect(mPosRangeBegin, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiGroupDilgTime::mPosRangeBegin_TimeModified);
  connect(mBttnRangeFromBegin, &QPushButton::clicked, this, &FModiGroupDilgTime::mBttnRangeFromBegin_clicked);
  connect(mBttnRangeToEnd, &QPushButton::clicked, this, &FModiGroupDilgTime::mBttnRangeToEnd_clicked);
}

void FModiGroupDilgTime::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
}

void FModiGroupDilgTime::OpenMtrl() {
  m_Count = m_Fixed ? m_Fixed->GetDilgCount() : 0;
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
  mLabelBegin->setText(QCoreApplication::translate("TLrnModeModify", "No.%1 ").arg(from) +
                       QCoreApplication::translate("TLrnModeModify", "Begin Time"));
  const int begin = m_Fixed->getDilgBeginMs(from);
  if (begin >= 0) mPosRangeBegin->SetTimeMs(begin);
}

void FModiGroupDilgTime::RefreshIndx(int i) {
  if (i == mSpinBoxRangeFrom->value()) ShowFromBegin();
}

void FModiGroupDilgTime::AdaptRanges() {
  if (!m_Fixed) return;
  const int count = m_Fixed->GetDilgCount();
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
  if (to != 0 && to < aValue) mSpinBoxRangeTo->setValue(aValue);
  ShowFromBegin();
}

void FModiGroupDilgTime::mPosRangeBegin_TimeModified(int aTimeMs) {
  if (!m_Fixed || !m_Modify) return;
  const int from = mSpinBoxRangeFrom->value();
  const int to = mSpinBoxRangeTo->value();
  const int rc = CModiDilgEdit::GroupShift(from, to, aTimeMs, m_Fixed->GetAudioDurMs(), *m_Fixed, *m_Modify);
  if (rc == 1) {
    mPosRangeBegin->RaiseError(rc);
    return;
  }
  if (rc != 0) return;
  emit sigRangeTimeChanged(from, qMin(to, m_Fixed->GetDilgCount() - 1));
}

void FModiGroupDilgTime::mBttnRangeFromBegin_clicked() {
  mSpinBoxRangeFrom->setValue(0);
  ShowFromBegin();
}

void FModiGroupDilgTime::mBttnRangeToEnd_clicked() {
  if (m_Fixed) mSpinBoxRangeTo->setValue(qMax(m_Fixed->GetDilgCount() - 1, 0));
}

}  // namespace NmPlayMtrlModi::NmDilg
