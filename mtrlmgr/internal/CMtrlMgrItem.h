#pragma once
// One node of the library tree (see IMtrlMgr.h for the contracts).

#include <QSet>
#include <memory>
#include <vector>

#include "mtrlmgr/IMtrlMgr.h"

namespace NmMtrlMgr {

class CMtrlMgrItem : public IMtrlMgrItem {
 public:
  CMtrlMgrItem(int type, CMtrlMgrItem* parent);

  // Sets folder, name and path from the given path. A material succeeds when its
  // suffix equals the material suffix (ignoring case); a root or library scans
  // its folder and returns the scan's result.
  int Init(const QString& path, const QString& mtrlSuffix);
  // Deletes the children and lists the folder again: libraries first, then
  // materials. -1 when a folder of the subtree could not be listed.
  int Scan();
  // Adds the material to this node or to the library below it that holds its
  // folder. 0 when the material is now listed here, -1 otherwise.
  int AddMtrl(const QString& fixedFilePath);
  // Rescans the node with that path in this subtree; 0 when found.
  int RefreshLib(const QString& lowerPath);
  CMtrlMgrItem* FindItem(const QString& path);

  int GetType() const override { return m_Type; }
  QString GetName() const override { return m_Name; }
  QString GetPath() const override { return m_Path; }
  int GetChildCount() const override { return static_cast<int>(m_Children.size()); }
  IMtrlMgrItem* GetChild(int i) const override;
  IMtrlMgrItem* GetParent() const override { return m_Parent; }

 private:
  // linked: the real folders that links in this scan already led to. A link
  // to one of them, or to a folder above, is not followed again.
  int Init(const QString& path, const QString& mtrlSuffix, QSet<QString>& linked);
  int Scan(QSet<QString>& linked);
  bool IsAncestorFolder(const QString& canonicalPath) const;
  QString ChildPath(const QString& name) const;

  int m_Type;
  CMtrlMgrItem* m_Parent;
  QString m_Folder;
  QString m_Name;
  QString m_Path;
  QString m_MtrlSuffix;
  std::vector<std::unique_ptr<CMtrlMgrItem>> m_Children;
};

}  // namespace NmMtrlMgr
