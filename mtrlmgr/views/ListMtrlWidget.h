#pragma once
// The material list: the content of one library, its sub-libraries and its
// materials, with the times the material's fixed file was created and last
// modified ("yyyy-MM-dd hh:mm:ss"; a library row has no times).
// Threads: event thread only. The manager is not owned.

#include <QAbstractListModel>
#include <QDateTime>
#include <QFrame>
#include <QIcon>
#include <vector>

class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListMtrl {

class TListMtrlListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TListMtrlListModel(QObject* parent = nullptr);

  // One row per child of the library with that path; no rows when none is found.
  void ShowLib(NmMtrlMgr::IMtrlMgr* mgr, const QString& path);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct SRow {
    int kind;
    QString name;
    QString path;
    QString created;
    QString modified;
  };
  std::vector<SRow> m_Rows;
  QIcon m_IconLib, m_IconBook;
};

class TListMtrlWidget : public QFrame {
  Q_OBJECT

 public:
  explicit TListMtrlWidget(QWidget* parent = nullptr);

  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { m_Mgr = mgr; }
  // Shows the children of the library with that path, then fits the name
  // column to its contents (at least the minimum width).
  void ShowLib(const QString& path);

  QTreeView* View() const { return m_View; }

 private:
  static constexpr int kMinNameWidth = 150;
  QTreeView* m_View;
  TListMtrlListModel* m_Model;
  NmMtrlMgr::IMtrlMgr* m_Mgr = nullptr;
};

}  // namespace NmMtrlMgr::UiListMtrl
