/*
 * Builds a one-column Qt tree model. Rebuild copies the manager's roots and their descendants into
 * TListTreeNode objects that the model owns, and the view's index, parent, rowCount and data calls
 * are answered from those nodes alone. Each QModelIndex carries a raw pointer to its node, so an
 * index stays usable only until the next Rebuild, which runs inside a model reset. Every node
 * records its row and its parent, so parent() builds an index without searching. FindIndex walks
 * the copy depth first by path, and SetOpen flips a node's open flag and redraws only its icon.
 */
#include "mtrlmgr/views/internal/ListTreeModel.h"

#include <QCoreApplication>

#include "foundation/base/AppFolders.h"
#include "mtrlmgr/IMtrlMgr.h"

namespace NmMtrlMgr::UiListTree {

QIcon ImageIcon(const QString& name) { return QIcon(NmApp::DataFolder() + "images/" + name); }

TListTreeModelBase::TListTreeModelBase(const QString& title, bool withMtrls, QObject* parent)
    : QAbstractItemModel(parent),
      m_Title(title),
      m_WithMtrls(withMtrls),
      m_IconLib(ImageIcon("list_lib.png")),
      m_IconLibOpen(ImageIcon("list_libopen.png")),
      m_IconBook(ImageIcon("list_book.png")),
      m_IconBookOpen(ImageIcon("list_bookopen.png")) {}

TListTreeModelBase::~TListTreeModelBase() = default;

void TListTreeModelBase::Rebuild() {
  // The reset must begin before the nodes are freed, because every index the view holds points at
  // one of them.
  beginResetModel();
  m_Top.m_Children.clear();
  // Without a manager the loop never runs, so only the empty invisible top remains and the view
  // shows nothing.
  for (int i = 0; m_Mgr && i < m_Mgr->GetRootCount(); ++i) {
    const IMtrlMgrItem* root = m_Mgr->GetRoot(i);
    auto node = std::make_unique<TListTreeNode>();
    node->m_Kind = root->GetType();
    node->m_Name = root->GetName();
    node->m_Path = root->GetPath();
    // No root is ever skipped, so the manager's root index i is also the node's position in
    // m_Top.m_Children.
    node->m_Row = i;
    node->m_Parent = &m_Top;
    // The subtree is filled before the node is moved into m_Top. node.get() stays valid afterwards
    // because moving a unique_ptr moves the pointer, not the node.
    AddChildren(node.get(), root);
    m_Top.m_Children.push_back(std::move(node));
  }
  endResetModel();
}

void TListTreeModelBase::AddChildren(TListTreeNode* node, const IMtrlMgrItem* item) {
  for (int i = 0; i < item->GetChildCount(); ++i) {
    const IMtrlMgrItem* child = item->GetChild(i);
    const int kind = child->GetType();
    // In the library-only model, materials are dropped with all their data. Row numbers therefore
    // come from the nodes actually kept, not from the manager's index i.
    if (kind == kItem_Mtrl && !m_WithMtrls) continue;
    auto sub = std::make_unique<TListTreeNode>();
    sub->m_Kind = kind;
    sub->m_Name = child->GetName();
    sub->m_Path = child->GetPath();
    if (kind == kItem_Mtrl)
      sub->m_ToolTip = QCoreApplication::translate("TListTreeNode", "Double click to open this stuff");
    // For example, children library, material, library with m_WithMtrls false get rows 0 and 1,
    // not 0 and 2.
    sub->m_Row = static_cast<int>(node->m_Children.size());
    sub->m_Parent = node;
    // Materials are leaves here: their children are never copied.
    if (kind != kItem_Mtrl) AddChildren(sub.get(), child);
    node->m_Children.push_back(std::move(sub));
  }
}

TListTreeNode* TListTreeModelBase::Node(const QModelIndex& index) const {
  // An invalid index, which stands for the view's root, maps to null. Callers then use m_Top in
  // its place.
  return index.isValid() ? static_cast<TListTreeNode*>(index.internalPointer()) : nullptr;
}

// The search is pre-order: a node's own path is checked before its subtree. When two paths are
// equal ignoring case, the first one in row order wins.
QModelIndex TListTreeModelBase::FindIn(const TListTreeNode* node, const QString& path) const {
  for (const auto& child : node->m_Children) {
    if (child->m_Path.compare(path, Qt::CaseInsensitive) == 0)
      return createIndex(child->m_Row, 0, child.get());
    QModelIndex found = FindIn(child.get(), path);
    if (found.isValid()) return found;
  }
  return QModelIndex();
}

QModelIndex TListTreeModelBase::FindIndex(const QString& path) const {
  // An empty path returns the invalid index at once and never reaches a comparison.
  return path.isEmpty() ? QModelIndex() : FindIn(&m_Top, path);
}

void TListTreeModelBase::SetOpen(const QModelIndex& index, bool open) {
  TListTreeNode* node = Node(index);
  // When the state is unchanged, no signal is emitted, so marking the same node again costs no
  // redraw.
  if (!node || node->m_Open == open) return;
  node->m_Open = open;
  emit dataChanged(index, index, {Qt::DecorationRole});
}

QModelIndex TListTreeModelBase::index(int row, int column, const QModelIndex& parent) const {
  const TListTreeNode* node = parent.isValid() ? Node(parent) : &m_Top;
  // Any column other than 0, or a row outside the parent's children, gives an invalid index.
  if (column != 0 || row < 0 || row >= static_cast<int>(node->m_Children.size())) return QModelIndex();
  return createIndex(row, 0, node->m_Children[row].get());
}

QModelIndex TListTreeModelBase::parent(const QModelIndex& child) const {
  const TListTreeNode* node = Node(child);
  // Roots have m_Top as their parent, and m_Top has no index of its own, so a root reports the
  // invisible root.
  if (!node || node->m_Parent == &m_Top) return QModelIndex();
  return createIndex(node->m_Parent->m_Row, 0, node->m_Parent);
}

int TListTreeModelBase::rowCount(const QModelIndex& parent) const {
  // Only column-0 items have children.
  if (parent.column() > 0) return 0;
  const TListTreeNode* node = parent.isValid() ? Node(parent) : &m_Top;
  return static_cast<int>(node->m_Children.size());
}

int TListTreeModelBase::columnCount(const QModelIndex&) const { return 1; }

QVariant TListTreeModelBase::data(const QModelIndex& index, int role) const {
  const TListTreeNode* node = Node(index);
  if (!node) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      // A root shows its path inside the translated label, with a trailing space. Every other node
      // shows its name.
      if (node->m_Parent == &m_Top)
        return QCoreApplication::translate("TListTreeModelBase", "root (%1) ").arg(node->m_Path);
      return node->m_Name;
    case Qt::DecorationRole:
      // Materials get the book images. Every other kind, roots included, gets the library images.
      if (node->m_Kind == kItem_Mtrl) return node->m_Open ? m_IconBookOpen : m_IconBook;
      return node->m_Open ? m_IconLibOpen : m_IconLib;
    case Qt::ToolTipRole:
      // An empty tool tip becomes an invalid QVariant, so the view shows none. Only materials are
      // given a tool tip.
      return node->m_ToolTip.isEmpty() ? QVariant() : QVariant(node->m_ToolTip);
    default:
      return QVariant();
  }
}

QVariant TListTreeModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_Title;
  return QVariant();
}

// The all-materials model passes true, so materials are copied. The library model below passes
// false.
TListAllTreeModel::TListAllTreeModel(QObject* parent)
    : TListTreeModelBase(QCoreApplication::translate("TListAllWidget", "List all learning materials"), true,
                         parent) {}

TListLibTreeModel::TListLibTreeModel(QObject* parent)
    : TListTreeModelBase(QCoreApplication::translate("TListLibWidget", "List all libs"), false, parent) {}

}  // namespace NmMtrlMgr::UiListTree
