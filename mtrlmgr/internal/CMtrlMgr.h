/*
 * Implements IMtrlMgr by owning one CMtrlMgrItem tree per root and answering lookups, refreshes
 * and material additions from those trees, with the suffix set by SetMtrlSuffix and the path
 * GetRootPath returns kept beside them.
 */
#pragma once
// The library manager: the roots of the library tree (see IMtrlMgr.h).

#include <memory>
#include <vector>

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/internal/CMtrlMgrItem.h"

namespace NmMtrlMgr {

class CMtrlMgr : public IMtrlMgr {
 public:
  int SetMtrlSuffix(const QString& suffix) override;
  int AddRoot(const QString& path) override;
  QString GetRootPath() const override { return m_RootPath; }
  int Refresh() override;
  int RefreshLib(const QString& path) override;
  int AddMtrl(const QString& fixedFilePath) override;
  int GetRootCount() const override { return static_cast<int>(m_Roots.size()); }
  IMtrlMgrItem* GetRoot(int i) const override;
  IMtrlMgrItem* FindItem(const QString& path) const override;

 private:
  // Owned root trees, indexed by GetRoot.
  std::vector<std::unique_ptr<CMtrlMgrItem>> m_Roots;
  QString m_MtrlSuffix;
  QString m_RootPath;
};

}  // namespace NmMtrlMgr
