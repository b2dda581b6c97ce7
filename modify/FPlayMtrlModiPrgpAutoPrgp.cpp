/*
 * Builds a modal dialog that asks how many dialogues a paragraph should hold and, on Start, turns
 * that choice into delimiter times for the open material. The combo lists CAutoPrgp::kChoices in
 * order, so its index maps back to a count through CAutoPrgp::CountOfChoice. The result waits in
 * m_Times for the caller to read through Times() after the dialog is accepted. Cancel rejects and
 * leaves m_Times untouched.
 */
#include "modify/FPlayMtrlModiPrgpAutoPrgp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "material/facade/IMtrlInfo.h"
#include "modify/calc/CAutoPrgp.h"

namespace NmPlayMtrlModi::NmChpt {

FPlayMtrlModiPrgpAutoPrgp::FPlayMtrlModiPrgpAutoPrgp(NmMtrlInfo::IMtrlInfo* mtrl, QWidget* parent)
    : QDialog(parent), m_Mtrl(mtrl) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QCoreApplication::translate("PlayMtrlModiPrgp",
                                             "Select the approximate count of dialogues in each paragraph"),
                 this));
  mComboCount = new QComboBox(this);
  // The item index equals the position in kChoices, and Start hands that index to CountOfChoice,
  // so items must stay in kChoices order.
  for (const int count : CAutoPrgp::kChoices) mComboCount->addItem(QString::number(count));
  mComboCount->setCurrentIndex(CAutoPrgp::kDefaultChoice);
  mComboCount->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(mComboCount);
  auto* row = new QHBoxLayout;
  mBttnStart = new QPushButton(QCoreApplication::translate("ModiPrgp", "Start"), this);
  mBttnCancel = new QPushButton(QCoreApplication::translate("ModiPrgp", "Cancel"), this);
  for (QPushButton* b : {mBttnStart, mBttnCancel}) {
    b->setFixedHeight(24);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  layout->addLayout(row);
  connect(mBttnStart, &QPushButton::clicked, this, &FPlayMtrlModiPrgpAutoPrgp::mBttnStart_clicked);
  connect(mBttnCancel, &QPushButton::clicked, this, &FPlayMtrlModiPrgpAutoPrgp::bttnCancel_clicked);
}

void FPlayMtrlModiPrgpAutoPrgp::mBttnStart_clicked() {
  // Cleared first so that a Start without open material accepts with an empty list, not with times
  // from an earlier run.
  m_Times.clear();
  if (m_Mtrl && m_Mtrl->IsOpened()) {
    m_Times =
        CAutoPrgp::CalcDlmtTimes(*m_Mtrl->GetFixed(), CAutoPrgp::CountOfChoice(mComboCount->currentIndex()));
  }
  accept();
}

void FPlayMtrlModiPrgpAutoPrgp::bttnCancel_clicked() { reject(); }

}  // namespace NmPlayMtrlModi::NmChpt
