#pragma once
// The material explorer of the main window: libraries and materials of the
// library tree. A double click on a material emits sigOpenNewMtrl with its path
// (without suffix); double clicks on libraries do nothing. A mouse click on a
// material emits sigMtrlClicked, so that its owner can hand the keyboard back
// to the learning mode; the keyboard browses the tree as usual.
// The open material is marked: it shows the "open book" image, its libraries
// the "open folder" image and are expanded; a reload keeps the mark.
// Threads: event thread only. The manager is not owned and must outlive the
// widget or be replaced.

#include <QFrame>
#include <QStringList>

class QModelIndex;
class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListTree {

class TListAllTreeModel;

class TListAllWidget : public QFrame {
  Q_OBJECT

 public:
  explicit TListAllWidget(QWidget* parent = nullptr);

  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr);
  // Copies the library tree again, restores the mark and fits the column.
  void Reload();
  // Marks the material with that path as the open one (empty: no mark).
  void MarkOpenMtrl(const QString& path);
  void ExpandAll();

  QTreeView* View() const { return m_View; }

 signals:
  void sigOpenNewMtrl(const QString& path);
  void sigMtrlClicked(const QString& path);

 private slots:
  void mView_doubleClicked(const QModelIndex& index);
  void mView_clicked(const QModelIndex& index);

 private:
  QTreeView* m_View;
  TListAllTreeModel* m_Model;
  QString m_MarkPath;
  QStringList m_MarkedPaths;  // the marked material and its ancestors
};

}  // namespace NmMtrlMgr::UiListTree
