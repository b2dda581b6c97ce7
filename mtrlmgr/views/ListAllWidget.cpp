/*
 * Shows the whole library tree in a QTreeView over a TListAllTreeModel and turns clicks and double
 * clicks on materials into path signals. It also keeps the open-material mark: MarkOpenMtrl
 * remembers which paths it marked so the next call can unmark them, and Reload rebuilds the model
 * and marks the remembered path again.
 */
#include "mtrlmgr/views/ListAllWidget.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/views/internal/ListTreeModel.h"

namespace NmMtrlMgr::UiListTree {

TListAllWidget::TListAllWidget(QWidget* parent)
    : QFrame(parent), m_View(new QTreeView(this)), m_Model(new TListAllTreeModel(this)) {
  m_View->setModel(m_Model);
  m_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_View->setExpandsOnDoubleClick(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_View);
  connect(m_View, &QTreeView::doubleClicked, this, &TListAllWidget::mView_doubleClicked);
  connect(m_View, &QTreeView::clicked, this, &TListAllWidget::mView_clicked);
}

void TListAllWidget::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { m_Model->SetMtrlMgr(mgr); }

void TListAllWidget::Reload() {
  m_Model->Rebuild();
  // Emptied before marking, so the unmarking pass has nothing to undo in the rebuilt model.
  m_MarkedPaths.clear();
  MarkOpenMtrl(m_MarkPath);
  m_View->resizeColumnToContents(0);
}

void TListAllWidget::MarkOpenMtrl(const QString& path) {
  // Paths, not indexes, are kept; an entry no longer in the tree gives an invalid index and is
  // skipped.
  for (const QString& marked : m_MarkedPaths) {
    QModelIndex index = m_Model->FindIndex(marked);
    if (!index.isValid()) continue;
    m_Model->SetOpen(index, false);
    if (m_Model->Node(index)->m_Kind != kItem_Mtrl) m_View->collapse(index);
  }
  m_MarkedPaths.clear();
  m_MarkPath = path;
  // Climbs from the material through its parents until the index is invalid; if FindIndex finds
  // nothing, the loop does not run and nothing is marked.
  for (QModelIndex index = m_Model->FindIndex(path); index.isValid(); index = index.parent()) {
    m_MarkedPaths << m_Model->Node(index)->m_Path;
    m_Model->SetOpen(index, true);
    if (m_Model->Node(index)->m_Kind != kItem_Mtrl) m_View->expand(index);
  }
}

void TListAllWidget::ExpandAll() { m_View->expandAll(); }

void TListAllWidget::mView_doubleClicked(const QModelIndex& index) {
  const TListTreeNode* node = m_Model->Node(index);
  if (node && node->m_Kind == kItem_Mtrl) emit sigOpenNewMtrl(node->m_Path);
}

void TListAllWidget::mView_clicked(const QModelIndex& index) {
  const TListTreeNode* node = m_Model->Node(index);
  if (node && node->m_Kind == kItem_Mtrl) emit sigMtrlClicked(node->m_Path);
}

}  // namespace NmMtrlMgr::UiListTree
