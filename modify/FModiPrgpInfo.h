#pragma once
// The paragraph list of the paragraph editor: one row per paragraph (number,
// begin and end in ms), the shown paragraph's times and dialogue range, and
// "Merge", which merges the selected paragraphs through the modification
// part. A double click selects the delimiter that opens the row's paragraph.
// The time and index boxes only show values.
// Threads: event thread only. The material's parts are the caller's.

#include <QItemSelection>
#include <QModelIndex>
#include <QWidget>

#include "material/facade/ActvPrgpDlmt.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTreeView;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmComm {
class TModifyPosWidget;
}

namespace NmPlayMtrlModi::NmChpt {

class FModiPrgpInfo : public QWidget {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

  explicit FModiPrgpInfo(QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // Limits the boxes to the material and builds the rows.
  void OpenMtrl();
  void CloseMtrl();
  // Builds the rows again and shows the record.
  void Rebuild(const SActvPrgpDlmt& d);
  // Selects and shows the row of the record (the paragraph after an existing
  // delimiter, else the paragraph holding its time).
  void ShowDlmt(const SActvPrgpDlmt& d);
  // Delimiter i moved: the rows around it are read again.
  void RefreshDlmt(int i);

  int ShownRow() const { return m_ShownRow; }
  QTreeView* View() const { return mPrgpView; }
  QStandardItemModel* Model() const { return mModel; }
  QPushButton* MergeButton() const { return mBttnMerge; }
  QLabel* CurLabel() const { return mLabelCurPrgp; }
  NmComm::TModifyPosWidget* BeginBox() const { return mPosCurPrgpBegin; }
  NmComm::TModifyPosWidget* EndBox() const { return mPosCurPrgpEnd; }
  QSpinBox* FirstDilgBox() const { return mSpinFirstDilg; }
  QSpinBox* LastDilgBox() const { return mSpinLastDilg; }

 signals:
  void sigPrgpPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
  void sigPrgpInfoChanged();
  void sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx);

 public slots:
  void mPrgpView_doubleClicked(QModelIndex index);
  void mSelectionModel_selectionChanged(QItemSelection selected, QItemSelection deselected);
  void mBttnMerge_clicked();
  void mPosCurPrgpBegin_sigTimeModified(int aTimeMs);
  void mPosCurPrgpEnd_sigTimeModified(int aTimeMs);

 private:
  void FillRow(int r);
  void ShowRow(int r);
  void SelectRow(int r);
  // The smallest and largest selected rows; false when fewer than two
  // different rows are selected.
  bool SelectedSpan(int* r1, int* r2) const;

  QTreeView* mPrgpView;
  QStandardItemModel* mModel;
  QPushButton* mBttnMerge;
  NmComm::TModifyPosWidget* mPosCurPrgpBegin;
  NmComm::TModifyPosWidget* mPosCurPrgpEnd;
  QSpinBox* mSpinFirstDilg;
  QSpinBox* mSpinLastDilg;
  QLabel* mLabelCurPrgp;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  int m_ShownRow = -1;
  bool m_Selecting = false;
};

}  // namespace NmPlayMtrlModi::NmChpt
