/*
 * A row showing the current dialogue's number, a keep-length check box and begin and end boxes.
 * SetMtrl stores the material's fixed and modification parts, OpenMtrl limits the boxes, and
 * ShowPos stores the position and fills the boxes through Reread. A typed time goes to
 * CModiDilgEdit::TypedBegin or TypedEnd; a refusal puts the stored time back and flags the other
 * box, while an accepted change rereads both times and emits sigCurTimeChanged. Without a material
 * the slots return at once.
 */
#include "modify/FModiCurDilgTime.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "material/facade/IMtrlInfo.h"
#include "modify/TModifyPosWidget.h"
#include "modify/calc/CModiDilgEdit.h"

namespace NmPlayMtrlModi::NmDilg {

using namespace NmGlblDef::NmModiDilg;

namespace {
// The context matches that of the QT_TRANSLATE_NOOP markers, so the marked strings are found in
// the translation.
QString Tr(const char* text) { return QCoreApplication::translate("TLrnModeModify", text); }
}  // namespace

FModiCurDilgTime::FModiCurDilgTime(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(24);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // This placeholder text is replaced by ShowPos.
  mLabelCurSent = new QLabel(Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Current Dialogue No.1")), this);
  mCheckKeepLength = new QCheckBox(Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Keep Dialogue Length")), this);
  mCheckKeepLength->setToolTip(Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "keep dialogue length unnchanged")));
  mPosCurSentBegin = new NmComm::TModifyPosWidget(this);
  mPosCurSentEnd = new NmComm::TModifyPosWidget(this);
  layout->addWidget(mLabelCurSent);
  layout->addSpacing(10);
  layout->addWidget(mCheckKeepLength);
  layout->addSpacing(10);
  layout->addWidget(mPosCurSentBegin);
  layout->addWidget(new QLabel(QStringLiteral("->"), this));
  layout->addWidget(mPosCurSentEnd);
  layout->addStretch(1);
  connect(mPosCurSentBegin, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiCurDilgTime::mPosCurSentBegin_TimeModified);
  connect(mPosCurSentEnd, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiCurDilgTime::mPosCurSentEnd_TimeModified);
}

void FModiCurDilgTime::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
}

void FModiCurDilgTime::OpenMtrl() {
  // No material gives a maximum of 0.
  const int length = m_Fixed ? m_Fixed->GetAudioDurMs() : 0;
  mPosCurSentBegin->SetMaxMs(length);
  mPosCurSentEnd->SetMaxMs(length);
}

void FModiCurDilgTime::ShowPos(const SActvModiDilgPos& pos) {
  // The position is stored before the boxes are set, so any signal from SetTimeMs reaches slots
  // that already see the new kind and return early for a non-dialogue.
  m_Pos = pos;
  if (pos.type == ModiDilgExist) {
    setEnabled(true);
    mLabelCurSent->setText(
        Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Current Dialogue No.%1")).arg(pos.dilgIndx));
    Reread();
  } else {
    setEnabled(false);
    mLabelCurSent->clear();
    mPosCurSentBegin->SetTimeMs(0);
    mPosCurSentEnd->SetTimeMs(0);
  }
}

void FModiCurDilgTime::Reread() {
  if (m_Pos.type != ModiDilgExist || !m_Fixed) return;
  // Both times are read back from the fixed part, since a typed time with the length kept moves
  // both ends.
  m_Pos.beginMs = m_Fixed->getDilgBeginMs(m_Pos.dilgIndx);
  m_Pos.endMs = m_Fixed->getDilgEndMs(m_Pos.dilgIndx);
  mPosCurSentBegin->SetTimeMs(m_Pos.beginMs);
  mPosCurSentEnd->SetTimeMs(m_Pos.endMs);
}

void FModiCurDilgTime::mPosCurSentBegin_TimeModified(int aTimeMs) {
  if (m_Pos.type != ModiDilgExist || !m_Fixed || !m_Modify) return;
  const int a = m_Pos.dilgIndx;
  bool changed = false;
  // A value of 0 or more is a refusal code; a negative one means the edit went through or changed
  // nothing.
  const int error = CModiDilgEdit::TypedBegin(a, aTimeMs, mCheckKeepLength->isChecked(),
                                              m_Fixed->GetAudioDurMs(), *m_Fixed, *m_Modify, &changed);
  if (error >= 0) {
    mPosCurSentBegin->SetTimeMs(m_Fixed->getDilgBeginMs(a));
    mPosCurSentEnd->RaiseError(error);
    return;
  }
  // A typed time equal to the stored one changes nothing and sends no signal.
  if (!changed) return;
  Reread();
  emit sigCurTimeChanged(a);
}

void FModiCurDilgTime::mPosCurSentEnd_TimeModified(int aTimeMs) {
  if (m_Pos.type != ModiDilgExist || !m_Fixed || !m_Modify) return;
  const int a = m_Pos.dilgIndx;
  bool changed = false;
  // Unlike TypedBegin, this call takes no material length.
  const int error =
      CModiDilgEdit::TypedEnd(a, aTimeMs, mCheckKeepLength->isChecked(), *m_Fixed, *m_Modify, &changed);
  if (error >= 0) {
    mPosCurSentEnd->SetTimeMs(m_Fixed->getDilgEndMs(a));
    mPosCurSentBegin->RaiseError(error);
    return;
  }
  if (!changed) return;
  Reread();
  emit sigCurTimeChanged(a);
}

}  // namespace NmPlayMtrlModi::NmDilg
