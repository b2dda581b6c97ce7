/*
 * Holds the material roots in the order they were added and passes each path request through them.
 * Rescans, additions and lookups try the roots one after another and stop at the first one that
 * answers. The free helpers walk any item tree through the public interface only: they count
 * materials, or find one by its path while passing over libraries that only share its name.
 */
#include "mtrlmgr/internal/CMtrlMgr.h"

#include <QDir>

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMgr {

std::unique_ptr<IMtrlMgr> CreateMtrlMgr() { return std::make_unique<CMtrlMgr>(); }

// Only roots added after this call get the suffix, because AddRoot hands the current value to each
// new root.
int CMtrlMgr::SetMtrlSuffix(const QString& suffix) {
  m_MtrlSuffix = suffix;
  return 0;
}

int CMtrlMgr::AddRoot(const QString& path) {
  m_RootPath = path;
  auto root = std::make_unique<CMtrlMgrItem>(kItem_Root, nullptr);
  // The root is kept even when its scan fails, so GetRoot still returns it and a later Refresh can
  // scan it again.
  int result = root->Init(path, m_MtrlSuffix);
  m_Roots.push_back(std::move(root));
  return result;
}

int CMtrlMgr::Refresh() {
  for (const auto& root : m_Roots) {
    if (root->Scan() == 0) return 0;
  }
  return -1;
}

int CMtrlMgr::RefreshLib(const QString& path) {
  // Each item compares this against its own lowercased path, so the path is lowered once here.
  const QString lower = QDir::toNativeSeparators(path).toLower();
  for (const auto& root : m_Roots) {
    if (root->RefreshLib(lower) == 0) return 0;
  }
  return -1;
}

int CMtrlMgr::AddMtrl(const QString& fixedFilePath) {
  for (const auto& root : m_Roots) {
    if (root->AddMtrl(fixedFilePath) == 0) return 0;
  }
  return -1;
}

IMtrlMgrItem* CMtrlMgr::GetRoot(int i) const {
  return i >= 0 && i < GetRootCount() ? m_Roots[i].get() : nullptr;
}

IMtrlMgrItem* CMtrlMgr::FindItem(const QString& path) const {
  const QString p = QDir::toNativeSeparators(path);
  for (const auto& root : m_Roots) {
    if (CMtrlMgrItem* found = root->FindItem(p)) return found;
  }
  return nullptr;
}

namespace {

const IMtrlMgrItem* FindMtrlUnder(const IMtrlMgrItem* item, const QString& path) {
  if (item->GetType() == kItem_Mtrl)
    return item->GetPath().compare(path, Qt::CaseInsensitive) == 0 ? item : nullptr;
  // Skips subtrees the path cannot lie under. Take a library and a material that both have the
  // path a\b (folder b beside b.mf2): the library returns null here, since a\b does not start with
  // a\b\, and the search goes on to the material.
  if (!path.startsWith(item->GetPath() + QDir::separator(), Qt::CaseInsensitive)) return nullptr;
  for (int i = 0; i < item->GetChildCount(); ++i)
    if (const IMtrlMgrItem* found = FindMtrlUnder(item->GetChild(i), path)) return found;
  return nullptr;
}

}  // namespace

const IMtrlMgrItem* CMtrlMgrUtils::FindMtrl(const IMtrlMgr* mgr, const QString& path) {
  const QString p = QDir::toNativeSeparators(path);
  for (int i = 0; mgr && i < mgr->GetRootCount(); ++i)
    if (const IMtrlMgrItem* found = FindMtrlUnder(mgr->GetRoot(i), p)) return found;
  return nullptr;
}

int CMtrlMgrUtils::GetTotalMtrlCount(const IMtrlMgrItem* item, const IMtrlMgrItem** first) {
  if (!item) return 0;
  if (item->GetType() == kItem_Mtrl) {
    // Only the first material reached is stored; later materials leave *first as it is.
    if (first && !*first) *first = item;
    return 1;
  }
  int count = 0;
  for (int i = 0; i < item->GetChildCount(); ++i) {
    const IMtrlMgrItem* child = item->GetChild(i);
    switch (child->GetType()) {
      case kItem_Root:
      case kItem_Lib:
      case kItem_Mtrl:
        count += GetTotalMtrlCount(child, first);
        break;
      default:
        NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, "GetTotalMtrlCount",
                                "Prog error: uncorrect itemType: %d\n", child->GetType());
        break;
    }
  }
  return count;
}

int CMtrlMgrUtils::GetTotalMtrlCount(const IMtrlMgr* mgr, const IMtrlMgrItem** first) {
  int count = 0;
  for (int i = 0; i < mgr->GetRootCount(); ++i) count += GetTotalMtrlCount(mgr->GetRoot(i), first);
  return count;
}

}  // namespace NmMtrlMgr
