#pragma once
// Item models of the library tree (see mtrlmgr/IMtrlMgr.h), one column wide.
//
// TListTreeModelBase copies the library manager's tree into TListTreeNode objects
// when Rebuild() runs; it keeps no pointer into the manager's items, so the tree
// may be rescanned freely between rebuilds. TListAllTreeModel lists libraries
// and materials, TListLibTreeModel libraries only.
// Threads: event thread only. Ownership: the model owns its nodes; the manager
// is not owned.

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>
#include <vector>

namespace NmMtrlMgr {
class IMtrlMgr;
class IMtrlMgrItem;
}  // namespace NmMtrlMgr

namespace NmMtrlMgr::UiListTree {

class TListTreeNode {
 public:
  int m_Kind = 0;  // 0 root, 1 library, 2 material
  QString m_Name;
  QString m_Path;
  QString m_ToolTip;
  bool m_Open = false;  // shown with the "open" image
  int m_Row = 0;
  TListTreeNode* m_Parent = nullptr;
  std::vector<std::unique_ptr<TListTreeNode>> m_Children;
};

class TListTreeModelBase : public QAbstractItemModel {
  Q_OBJECT

 public:
  TListTreeModelBase(const QString& title, bool withMtrls, QObject* parent);
  ~TListTreeModelBase() override;

  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { m_Mgr = mgr; }
  // Copies the manager's tree again (an empty model without a manager).
  void Rebuild();
  // The index of the node with that path (compared without regard to case).
  QModelIndex FindIndex(const QString& path) const;
  TListTreeNode* Node(const QModelIndex& index) const;
  // Switches the node between its normal and its "open" image.
  void SetOpen(const QModelIndex& index, bool open);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void AddChildren(TListTreeNode* node, const NmMtrlMgr::IMtrlMgrItem* item);
  QModelIndex FindIn(const TListTreeNode* node, const QString& path) const;

  QString m_Title;
  bool m_WithMtrls;
  NmMtrlMgr::IMtrlMgr* m_Mgr = nullptr;
  TListTreeNode m_Top;  // invisible parent of the roots
  QIcon m_IconLib, m_IconLibOpen, m_IconBook, m_IconBookOpen;
};

class TListAllTreeModel : public TListTreeModelBase {
  Q_OBJECT

 public:
  explicit TListAllTreeModel(QObject* parent = nullptr);
};

class TListLibTreeModel : public TListTreeModelBase {
  Q_OBJECT

 public:
  explicit TListLibTreeModel(QObject* parent = nullptr);
};

// The program's images folder (data folder + "images/") + name.
QIcon ImageIcon(const QString& name);

}  // namespace NmMtrlMgr::UiListTree
