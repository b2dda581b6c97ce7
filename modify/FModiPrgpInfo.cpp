/*
 * Fills a three-column item model from the material's fixed part, one row per paragraph, and keeps
 * one row as the shown paragraph whose times and dialogue range fill the side boxes. Rebuild
 * clears and refills every row and then selects and shows the row for a delimiter record, while
 * RefreshDlmt refills only the two rows beside a moved delimiter. The selection drives the rest:
 * one selected row is shown, and two or more distinct rows enable Merge, which merges through
 * CModiPrgpEdit and rebuilds. m_ShownRow caches the shown row so ShowRow skips repeats, and
 * m_Selecting keeps the code's own selection from re-entering ShowRow. SetMtrl must come before
 * OpenMtrl, since the readers return early without the fixed part.
 */
#include "modify/FModiPrgpInfo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <set>

#include "material/facade/IMtrlInfo.h"
#include "modify/TModifyPosWidget.h"
#include "modify/calc/CModiPrgpEdit.h"

namespace NmPlayMtrlModi::NmChpt {

namespace {
// The shared strings live in the TLrnModeModify context and the list's title in this class's own
// context, so each text must go through the helper whose context matches its QT_TRANSLATE_NOOP.
QString TrModify(const char* text) { return QCoreApplication::translate("TLrnModeModify", text); }
QString TrInfo(const char* text) { return QCoreApplication::translate("FModiPrgpInfo", text); }
}  // namespace

FModiPrgpInfo::FModiPrgpInfo(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(
      new QLabel(TrInfo(QT_TRANSLATE_NOOP("FModiPrgpInfo", "List All Existent Paragraphs")), this));

  auto* row = new QHBoxLayout;
  // The model starts with no rows; Rebuild sets the row count and FillRow creates the items on
  // demand.
  mModel = new QStandardItemModel(0, 3, this);
  mModel->setHorizontalHeaderLabels({TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Index")),
                                     TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Begin Ms")),
                                     TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "End Ms"))});
  mPrgpView = new QTreeView(this);
  mPrgpView->setModel(mModel);
  mPrgpView->setRootIsDecorated(false);
  mPrgpView->setItemsExpandable(false);
  mPrgpView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mPrgpView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Extended selection lets several rows be picked at once, and that is what enables Merge.
  mPrgpView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  row->addWidget(mPrgpView, 1);

  auto* side = new QGridLayout;
  mBttnMerge = new QPushButton(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Merge")), this);
  mBttnMerge->setEnabled(false);
  mLabelCurPrgp = new QLabel(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Current Paragraph No.1")), this);
  mPosCurPrgpBegin = new NmComm::TModifyPosWidget(this);
  mPosCurPrgpEnd = new NmComm::TModifyPosWidget(this);
  mSpinFirstDilg = new QSpinBox(this);
  mSpinLastDilg = new QSpinBox(this);
  for (QSpinBox* box : {mSpinFirstDilg, mSpinLastDilg}) {
    // These limits hold only until OpenMtrl narrows both maxima to the material's last dialogue
    // index.
    box->setRange(0, 9999);
    box->setMaximumWidth(50);
  }
  side->addWidget(mLabelCurPrgp, 0, 0, 1, 3);
  side->addWidget(new QLabel(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Begin Time")), this), 1, 0);
  side->addWidget(new QLabel(QStringLiteral("-->"), this), 1, 1);
  side->addWidget(new QLabel(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "End Time")), this), 1, 2);
  side->addWidget(mPosCurPrgpBegin, 2, 0);
  side->addWidget(mPosCurPrgpEnd, 2, 2);
  side->addWidget(new QLabel(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Begin Dialogue Index")), this), 3,
                  0);
  side->addWidget(new QLabel(QStringLiteral("-->"), this), 3, 1);
  side->addWidget(new QLabel(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "End Dialogue Index")), this), 3,
                  2);
  side->addWidget(mSpinFirstDilg, 4, 0);
  side->addWidget(mSpinLastDilg, 4, 2);
  side->addWidget(mBttnMerge, 5, 0);
  side->setRowStretch(6, 1);
  row->addLayout(side);
  layout->addLayout(row, 1);

  connect(mPrgpView, &QTreeView::doubleClicked, this, &FModiPrgpInfo::mPrgpView_doubleClicked);
  // The view's selection model exists only after setModel, so this connection has to come after
  // it.
  connect(mPrgpView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &FModiPrgpInfo::mSelectionModel_selectionChanged);
  connect(mBttnMerge, &QPushButton::clicked, this, &FModiPrgpInfo::mBttnMerge_clicked);
  connect(mPosCurPrgpBegin, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiPrgpInfo::mPosCurPrgpBegin_sigTimeModified);
  connect(mPosCurPrgpEnd, &NmComm::TModifyPosWidget::sigTimeChanged, this,
          &FModiPrgpInfo::mPosCurPrgpEnd_sigTimeModified);
}

void FModiPrgpInfo::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  // With no material both parts become null, and the readers below then return early.
  m_Fixed = mtrl ? mtrl->GetFixed() : nullptr;
  m_Modify = mtrl ? mtrl->GetModify() : nullptr;
}

void FModiPrgpInfo::OpenMtrl() {
  if (!m_Fixed) return;
  const int length = m_Fixed->GetAudioDurMs();
  mPosCurPrgpBegin->SetMaxMs(length);
  mPosCurPrgpEnd->SetMaxMs(length);
  // qMax keeps the maximum at 0 for a material with no dialogues, whose count minus one would be
  // -1.
  const int last = qMax(m_Fixed->GetDilgCount() - 1, 0);
  mSpinFirstDilg->setMaximum(last);
  mSpinLastDilg->setMaximum(last);
  // The rows are built with a default-constructed record; whether any row is then selected is up
  // to RowOf.
  SActvPrgpDlmt none;
  Rebuild(none);
}

void FModiPrgpInfo::CloseMtrl() {
  // Only the rows are removed; the side boxes keep their last values, and resetting m_ShownRow
  // keeps the next ShowRow from skipping.
  mModel->removeRows(0, mModel->rowCount());
  m_ShownRow = -1;
  mBttnMerge->setEnabled(false);
}

// Writes paragraph r's number (1-based, so row 0 shows #1) and its begin and end in ms; items are
// created only where missing, so refilling a row only changes its text.
void FModiPrgpInfo::FillRow(int r) {
  int begin = 0, end = 0;
  m_Fixed->GetPrgpTimeRange(r, &begin, &end);
  const QString texts[3] = {QStringLiteral("#%1").arg(r + 1), QString::number(begin), QString::number(end)};
  for (int c = 0; c < 3; ++c) {
    QStandardItem* item = mModel->item(r, c);
    if (!item) {
      item = new QStandardItem;
      item->setEditable(false);
      mModel->setItem(r, c, item);
    }
    item->setText(texts[c]);
  }
}

void FModiPrgpInfo::Rebuild(const SActvPrgpDlmt& d) {
  if (!m_Fixed) return;
  {
    // The blocker keeps the clearing and row removal from reaching
    // mSelectionModel_selectionChanged while the model is half built; its scope ends before
    // ShowDlmt, so the selection made there does notify.
    const QSignalBlocker block(mPrgpView->selectionModel());
    mPrgpView->clearSelection();
    mModel->removeRows(0, mModel->rowCount());
    const int count = m_Fixed->GetPrgpCount();
    mModel->setRowCount(count);
    for (int r = 0; r < count; ++r) FillRow(r);
  }
  // Reset after the rebuild so that ShowRow does not skip the previously shown row, whose contents
  // may have changed.
  m_ShownRow = -1;
  mBttnMerge->setEnabled(false);
  ShowDlmt(d);
}

void FModiPrgpInfo::ShowDlmt(const SActvPrgpDlmt& d) {
  if (!m_Fixed) return;
  const int r = CModiPrgpEdit::RowOf(d, *m_Fixed);
  // No row for the record: the selection stays cleared and the side boxes keep their values.
  if (r < 0) return;
  SelectRow(r);
  ShowRow(r);
}

void FModiPrgpInfo::RefreshDlmt(int i) {
  if (!m_Fixed) return;
  // Only rows i and i+1, the two around delimiter i, are refilled; a row outside the model is
  // skipped, e.g. with 3 rows and i = 2 only row 2 is refilled.
  for (int r : {i, i + 1}) {
    if (r >= 0 && r < mModel->rowCount()) FillRow(r);
  }
  // When the shown row is one of them, the cache is cleared first so that ShowRow does not skip it
  // and the side boxes take the new times.
  if (m_ShownRow == i || m_ShownRow == i + 1) {
    const int r = m_ShownRow;
    m_ShownRow = -1;
    ShowRow(r);
  }
}

// m_Selecting marks this selection as the code's own so the selectionChanged slot does not call
// ShowRow; ShowDlmt calls ShowRow itself right after.
void FModiPrgpInfo::SelectRow(int r) {
  m_Selecting = true;
  mPrgpView->selectionModel()->select(mModel->index(r, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  mPrgpView->scrollTo(mModel->index(r, 0));
  m_Selecting = false;
}

void FModiPrgpInfo::ShowRow(int r) {
  // Rows outside the paragraph count and the row already shown are ignored, so repeated selection
  // signals do not rewrite the boxes.
  if (!m_Fixed || r < 0 || r >= m_Fixed->GetPrgpCount() || r == m_ShownRow) return;
  m_ShownRow = r;
  int begin = 0, end = 0, first = 0, last = 0;
  m_Fixed->GetPrgpTimeRange(r, &begin, &end);
  m_Fixed->GetPrgpDilgRange(r, &first, &last);
  mPosCurPrgpBegin->SetTimeMs(begin);
  mPosCurPrgpEnd->SetTimeMs(end);
  // A negative dialogue index is shown as 0, which is the boxes' minimum.
  mSpinFirstDilg->setValue(qMax(first, 0));
  mSpinLastDilg->setValue(qMax(last, 0));
  mLabelCurPrgp->setText(TrModify(QT_TRANSLATE_NOOP("TLrnModeModify", "Current Paragraph No.%1")).arg(r + 1));
}

bool FModiPrgpInfo::SelectedSpan(int* r1, int* r2) const {
  std::set<int> rows;
  // The set collapses the one index per column into distinct rows, so a single row selected across
  // its three columns counts once; rows 4 and 2 selected give r1 = 2 and r2 = 4.
  for (const QModelIndex& i : mPrgpView->selectionModel()->selectedIndexes()) rows.insert(i.row());
  if (rows.size() < 2) return false;
  *r1 = *rows.begin();
  *r2 = *rows.rbegin();
  return true;
}

void FModiPrgpInfo::mPrgpView_doubleClicked(QModelIndex index) {
  if (!m_Fixed || !m_Modify || !index.isValid()) return;
  const int r = index.row();
  // The record is emitted before the row is shown, so listeners hear of the chosen delimiter even
  // when this row is already the shown one.
  emit sigPrgpPosChanged(CModiPrgpEdit::DlmtOfRow(r, *m_Fixed, *m_Modify));
  ShowRow(r);
}

void FModiPrgpInfo::mSelectionModel_selectionChanged(QItemSelection selected, QItemSelection deselected) {
  Q_UNUSED(selected);
  Q_UNUSED(deselected);
  int r1 = 0, r2 = 0;
  const bool span = SelectedSpan(&r1, &r2);
  mBttnMerge->setEnabled(span);
  // Merge's state follows every selection change, but the side boxes follow only a single
  // selection made by the user; a span of rows leaves the shown row as it was.
  if (m_Selecting || span) return;
  const QModelIndexList rows = mPrgpView->selectionModel()->selectedRows();
  if (rows.size() == 1) ShowRow(rows.first().row());
}

void FModiPrgpInfo::mBttnMerge_clicked() {
  int r1 = 0, r2 = 0;
  if (!m_Fixed || !m_Modify || !SelectedSpan(&r1, &r2)) return;
  // If the merge fails, the rows and the selection stay untouched.
  if (!CModiPrgpEdit::Merge(r1, r2, *m_Fixed, *m_Modify)) return;
  // The rows are read again at once: the merged paragraphs are one row now.
  Rebuild(CModiPrgpEdit::DlmtOfRow(r1, *m_Fixed, *m_Modify));
  // Emitted after the rebuild, so a listener that reads the list already sees the merged row.
  emit sigPrgpInfoChanged();
}

void FModiPrgpInfo::mPosCurPrgpBegin_sigTimeModified(int aTimeMs) { Q_UNUSED(aTimeMs); }
void FModiPrgpInfo::mPosCurPrgpEnd_sigTimeModified(int aTimeMs) { Q_UNUSED(aTimeMs); }

}  // namespace NmPlayMtrlModi::NmChpt
