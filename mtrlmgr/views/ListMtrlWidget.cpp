/*
 * Lists the children of one library in a flat three-column view. ShowLib copies each child's kind,
 * name and path from the manager and, for materials, the fixed file's times. data and headerData
 * then serve these rows to the QTreeView of TListMtrlWidget.
 */
#include "mtrlmgr/views/ListMtrlWidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/views/internal/ListTreeModel.h"

namespace NmMtrlMgr::UiListMtrl {

namespace {

const char* const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
// Item paths have no suffix; this is appended to reach the file whose times are shown.
const char* const kFixedFileSuffix = ".mf2";

}  // namespace

TListMtrlListModel::TListMtrlListModel(QObject* parent)
    : QAbstractListModel(parent),
      m_IconLib(UiListTree::ImageIcon("list_lib.png")),
      m_IconBook(UiListTree::ImageIcon("list_book.png")) {}

void TListMtrlListModel::ShowLib(NmMtrlMgr::IMtrlMgr* mgr, const QString& path) {
  beginResetModel();
  m_Rows.clear();
  // A null manager or an unknown path leaves the model empty.
  const IMtrlMgrItem* lib = mgr ? mgr->FindItem(path) : nullptr;
  // A material's path also gives no rows, since only libraries and roots list children here.
  if (lib && lib->GetType() != kItem_Mtrl) {
    for (int i = 0; i < lib->GetChildCount(); ++i) {
      const IMtrlMgrItem* child = lib->GetChild(i);
      // Times start empty, and a library row keeps them that way.
      SRow row{child->GetType(), child->GetName(), child->GetPath(), QString(), QString()};
      if (row.kind == kItem_Mtrl) {
        // The fixed file stands for the material. File systems that keep no
        // creation time report the last change as both times.
        QFileInfo fi(row.path + kFixedFileSuffix);
        // If the fixed file is missing, the material is still listed, with empty times.
        if (fi.exists()) {
          QDateTime created = fi.birthTime().isValid() ? fi.birthTime() : fi.lastModified();
          row.created = created.toString(kTimeFormat);
          row.modified = fi.lastModified().toString(kTimeFormat);
        }
      }
      m_Rows.push_back(row);
    }
  }
  endResetModel();
}

int TListMtrlListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(m_Rows.size());
}

int TListMtrlListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TListMtrlListModel::data(const QModelIndex& index, int role) const {
  // Rejects rows past the copied list.
  if (!index.isValid() || index.row() >= static_cast<int>(m_Rows.size())) return QVariant();
  const SRow& row = m_Rows[index.row()];
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (index.column()) {
      case 0:
        return row.name;
      case 1:
        return row.created;
      case 2:
        return row.modified;
    }
  }
  // Only the name column gets an icon: m_IconBook for materials, m_IconLib otherwise.
  if (role == Qt::DecorationRole && index.column() == 0)
    return row.kind == kItem_Mtrl ? m_IconBook : m_IconLib;
  return QVariant();
}

QVariant TListMtrlListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case 0:
      return QCoreApplication::translate("TListMtrlListModel", "Name");
    case 1:
      return QCoreApplication::translate("TListMtrlListModel", "Time Created");
    case 2:
      return QCoreApplication::translate("TListMtrlListModel", "Time Last Modified");
  }
  return QVariant();
}

TListMtrlWidget::TListMtrlWidget(QWidget* parent)
    : QFrame(parent), m_View(new QTreeView(this)), m_Model(new TListMtrlListModel(this)) {
  m_View->setModel(m_Model);
  m_View->setRootIsDecorated(false);
  m_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_View);
}

void TListMtrlWidget::ShowLib(const QString& path) {
  m_Model->ShowLib(m_Mgr, path);
  m_View->resizeColumnToContents(0);
  // resizeColumnToContents can make the column narrower than 150 for short names or an empty list;
  // the minimum restores it.
  if (m_View->columnWidth(0) < kMinNameWidth) m_View->setColumnWidth(0, kMinNameWidth);
}

}  // namespace NmMtrlMgr::UiListMtrl
