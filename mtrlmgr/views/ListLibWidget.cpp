/*
 * Wraps a QTreeView over a TListLibTreeModel; Reload copies the tree again and expands it, and
 * GetSelLibDir reads the selection back as a library path.
 */
#include "mtrlmgr/views/ListLibWidget.h"

#include <QTreeView>
#include <QVBoxLayout>

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/views/internal/ListTreeModel.h"

namespace NmMtrlMgr::UiListTree {

TListLibWidget::TListLibWidget(QWidget* parent)
    : QFrame(parent), m_View(new QTreeView(this)), m_Model(new TListLibTreeModel(this)) {
  m_View->setModel(m_Model);
  m_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Single selection keeps selectedIndexes to one entry, the one GetSelLibDir reads.
  m_View->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_View);
  connect(m_View, &QTreeView::clicked, this, &TListLibWidget::mView_clicked);
}

void TListLibWidget::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  m_Mgr = mgr;
  m_Model->SetMtrlMgr(mgr);
}

void TListLibWidget::Reload() {
  m_Model->Rebuild();
  m_View->resizeColumnToContents(0);
  m_View->expandAll();
}

bool TListLibWidget::SelectLib(const QString& path) {
  QModelIndex index = m_Model->FindIndex(path);
  if (!index.isValid()) return false;
  m_View->setCurrentIndex(index);
  m_View->scrollTo(index);
  return true;
}

QString TListLibWidget::GetSelLibDir() const {
  // Without a manager there is no root path to fall back on.
  if (!m_Mgr) return QString();
  const QModelIndexList selected = m_View->selectionModel()->selectedIndexes();
  // With nothing selected, the root path stands for the whole library.
  if (selected.isEmpty()) return m_Mgr->GetRootPath();
  return m_Model->Node(selected.first())->m_Path;
}

// Emits on any click, whatever the index.
void TListLibWidget::mView_clicked(const QModelIndex&) { emit sigSelValid(); }

}  // namespace NmMtrlMgr::UiListTree
