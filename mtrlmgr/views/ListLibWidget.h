#pragma once
// The library list: the libraries of the library tree without their materials,
// for the library dialog and the wizards' output page. Property "selLibDir" is
// the selected library's path, or the manager's root path when nothing is
// selected (empty without a manager). Every click emits sigSelValid.
// Threads: event thread only. The manager is not owned.

#include <QFrame>

class QModelIndex;
class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListTree {

class TListLibTreeModel;

class TListLibWidget : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString selLibDir READ GetSelLibDir)

 public:
  explicit TListLibWidget(QWidget* parent = nullptr);

  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr);
  // Copies the library tree again, fits the column and expands every library.
  void Reload();
  // Selects the library with that path; false when it is not listed.
  bool SelectLib(const QString& path);
  QString GetSelLibDir() const;

  QTreeView* View() const { return m_View; }

 signals:
  void sigSelValid();

 private slots:
  void mView_clicked(const QModelIndex& index);

 private:
  QTreeView* m_View;
  TListLibTreeModel* m_Model;
  NmMtrlMgr::IMtrlMgr* m_Mgr = nullptr;
};

}  // namespace NmMtrlMgr::UiListTree
